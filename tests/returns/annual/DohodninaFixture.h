#pragma once
// A company database from the program's template with rows of `dohodnina`
// inserted directly, for the income files and their window.

#include "NacinSqlServer.h"
#include "../../app/AppFixture.h"
#include "Sifrant.h"
#include "SifrantModel.h"
#include "db/Connection.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace dohtest
{

class DohodninaFixture : public testsupport::AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(odpriPraznoPlacno());
        session.uporabnikZapis = QStringLiteral("marko");
        cn().execute("PRAGMA synchronous = OFF");
        // RV_SQLSERVER=1: the payroll database on SQL Server, through the tests' stand-in.
        if (testsupport::nacinSqlServer())
            sqlServer = std::make_unique<testsupport::NacinSqlServer>(session);
    }
    void TearDown() override
    {
        sqlServer.reset();
        AppFixture::TearDown();
    }
    std::unique_ptr<testsupport::NacinSqlServer> sqlServer;
    db::Connection &cn() { return *session.cnRV; }

    // One row; a null variant stands for Null.
    void dohodek(const QString &delavec, const QVariant &vd, const QString &datumo, const QVariant &davcna,
                 const QVariant &rezident, const QVariant &ime, const QVariant &priimek,
                 const QVariant &znesek, const QVariant &norm = 0, const QVariant &prisp = 0,
                 const QVariant &doh = 0, const QVariant &sam = 0)
    {
        cn().execute(
            "INSERT INTO dohodnina (DELAVEC, VD, datumo, davcna, rezident, ime, priimek, znesek, norm, "
            "prisp, doh, sam, uporabnik) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'uvoz')",
            {delavec, vd, QDate::fromString(datumo, Qt::ISODate), davcna, rezident, ime, priimek, znesek,
             norm, prisp, doh, sam});
    }

    // The open cell editor of a list window's grid.
    QLineEdit *urejevalnik(codelists::Sifrant *w)
    {
        for (QLineEdit *e : w->Tabela->viewport()->findChildren<QLineEdit *>())
            if (e->isVisible())
                return e;
        return nullptr;
    }
    // A cell typed into as an operator does, ended with Enter.
    void vnesi(codelists::Sifrant *w, int vrstica, int stolpec, const QString &t)
    {
        const QModelIndex i = w->model()->index(vrstica, stolpec);
        w->Tabela->setFocus();
        w->Tabela->setCurrentIndex(i);
        w->Tabela->edit(i);
        QLineEdit *e = urejevalnik(w);
        ASSERT_NE(e, nullptr);
        e->selectAll();
        QTest::keyClicks(e, t);
        QTest::keyClick(e, Qt::Key_Return);
        QApplication::processEvents();
    }

    QByteArray beri(const QString &pot)
    {
        QFile f(pot);
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray("<ni datoteke>");
        return f.readAll();
    }
    void pisi(const QString &pot, const QByteArray &b)
    {
        QFile f(pot);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
};

} // namespace dohtest
