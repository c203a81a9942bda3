#pragma once
// A company made from the shipped templates in a temporary folder, with the
// message service answering OK, and helpers that type into a list's grid as
// an operator would.

#include "Okna.h"
#include "Paths.h"
#include "Session.h"
#include "Seznami.h"
#include "Sifrant.h"
#include "SifrantModel.h"
#include "db/Connection.h"
#include "ui/Sporocilo.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace testsupport
{

namespace sp = rv::sporocilo;

class SifrantFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir().mkpath(dir.filePath("win"));
        paths::setWindowsFolder(dir.filePath("win"));
        for (const char *ime : {"RV", "ZUBSIF", "PARTNER"}) {
            const QString cilj = dir.filePath(QString::fromLatin1(ime) + ".MDB");
            ASSERT_TRUE(QFile::copy(QStringLiteral(RV_PROGRAM_DIR) + "/RVMDB/" + ime + ".MDB", cilj));
            QFile::setPermissions(cilj, QFile::ReadOwner | QFile::WriteOwner);
        }
        session.cnRV = std::make_shared<db::Connection>();
        session.cnRV->openFile(dir.filePath("RV.MDB"));
        session.cnRVshape = session.cnRV;
        session.cnZub = std::make_shared<db::Connection>();
        session.cnZub->openFile(dir.filePath("ZUBSIF.MDB"));
        session.cnPartner = std::make_shared<db::Connection>();
        session.cnPartner->openFile(dir.filePath("PARTNER.MDB"));
        odgovor(sp::Ok);
        sp::pocistiZgodovino();
    }
    void TearDown() override
    {
        okno.reset();
        app::Okna::zapriVse();
        session.closeConnections();
        sp::ponastaviScenarij();
    }
    void odgovor(int o)
    {
        sp::nastaviScenarij({[o](const sp::Zahteva &) { return o; }, {}});
    }
    db::Connection &cn(const QString &baza = "RV")
    {
        return baza == "Z" ? *session.cnZub : baza == "R" ? *session.cnPartner : *session.cnRV;
    }
    void izvedi(const QString &baza, const QString &sql)
    {
        for (const QString &s : sql.split(';', Qt::SkipEmptyParts))
            if (!s.trimmed().isEmpty())
                cn(baza).execute(s);
    }
    codelists::Sifrant &odpri(const QString &ime)
    {
        okno.reset(codelists::ustvariSeznam(ime));
        okno->setAttribute(Qt::WA_DeleteOnClose, false);
        okno->show();
        QApplication::setActiveWindow(okno.get());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(okno.get()));
        return *okno;
    }
    QLineEdit *urejevalnik()
    {
        for (QLineEdit *e : okno->Tabela->viewport()->findChildren<QLineEdit *>())
            if (e->isVisible())
                return e;
        return nullptr;
    }
    // Puts a value into a cell the way a paste does, then presses Enter; an
    // editor that stays open (a refused change) is left with Esc.
    void vnesi(int vrstica, int stolpec, const QString &vnos)
    {
        codelists::Sifrant &w = *okno;
        const int r = vrstica < 0 ? w.model()->steviloZapisov() : vrstica;
        const QModelIndex i = w.model()->index(r, stolpec);
        w.Tabela->setFocus();
        w.Tabela->setCurrentIndex(i);
        w.Tabela->edit(i);
        QLineEdit *e = urejevalnik();
        ASSERT_NE(e, nullptr);
        e->selectAll();
        if (vnos.isEmpty()) {
            QTest::keyClick(e, Qt::Key_Backspace);
        } else {
            QApplication::clipboard()->setText(vnos);
            QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        }
        QTest::keyClick(e, Qt::Key_Return);
        QApplication::processEvents();
        if (QLineEdit *odprt = urejevalnik())
            QTest::keyClick(odprt, Qt::Key_Escape);
        QApplication::processEvents();
    }
    // Types keys into a cell one by one.
    QString tipkaj(int vrstica, int stolpec, const QString &tipke)
    {
        codelists::Sifrant &w = *okno;
        const int r = vrstica < 0 ? w.model()->steviloZapisov() : vrstica;
        const QModelIndex i = w.model()->index(r, stolpec);
        w.Tabela->setCurrentIndex(i);
        w.Tabela->edit(i);
        QLineEdit *e = urejevalnik();
        if (!e)
            return QStringLiteral("<ni urejevalnika>");
        e->selectAll();
        QTest::keyClicks(e, tipke);
        const QString t = e->text();
        QTest::keyClick(e, Qt::Key_Escape);
        QApplication::processEvents();
        return t;
    }
    QString sporocila() const
    {
        QStringList out;
        for (const auto &z : sp::zgodovina())
            out << z.besedilo + " [" + z.naslov + "]";
        return out.join(" | ");
    }
    void posnetek(const QString &ime)
    {
        QDir().mkpath(QStringLiteral(RV_BUILD_DIR) + "/screenshots");
        QApplication::processEvents();
        EXPECT_TRUE(okno->grab().save(QStringLiteral(RV_BUILD_DIR) + "/screenshots/" + ime + ".png"));
    }

    QTemporaryDir dir;
    rv::Session session;
    rv::Session::Scope scope{session};
    std::unique_ptr<codelists::Sifrant> okno;
};

} // namespace testsupport
