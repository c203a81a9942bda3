#pragma once
// A session with one SQLite payroll file and a caller's recordset, for the
// XML writer's tests.

#include "Podjetje.h"
#include "Session.h"
#include "XmlPisec.h"
#include "db/AdoTypes.h"
#include "db/Connection.h"
#include "db/Recordset.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace testrep
{

inline QString q(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

inline void pisi(const QString &pot, const QByteArray &bajti)
{
    QFile f(pot);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bajti);
}

inline QByteArray beri(const QString &pot)
{
    QFile f(pot);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<ni datoteke>");
    return f.readAll();
}

class XmlFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString pot = dir.filePath("RV.MDB");
        testsupport::createDatabase(
            pot, {
                     "CREATE TABLE DELAVCI (ID INTEGER PRIMARY KEY, PRIIMEK TEXT, IME TEXT, BRUTO REAL, "
                     "ROJEN DATETIME)",
                     "INSERT INTO DELAVCI VALUES (1, 'Novak', 'Janez', 1234.5, '1980-05-17')",
                     "INSERT INTO DELAVCI VALUES (2, 'Kovač', 'Špela', 2000, '1991-12-01')",
                     "INSERT INTO DELAVCI VALUES (3, 'Bric & Co', 'Ana <b>', 0, NULL)",
                     "CREATE TABLE IZPLACILA (DELAVEC INTEGER, VRSTA TEXT, ZNESEK REAL)",
                     "INSERT INTO IZPLACILA VALUES (1, 'R01', 1000.25)",
                     "INSERT INTO IZPLACILA VALUES (1, 'R02', 234.25)",
                     "INSERT INTO IZPLACILA VALUES (2, 'R01', 2000)",
                 });
        seja.cnRV = std::make_shared<db::Connection>();
        seja.cnRV->openFile(pot);
        seja.potIzpisi = dir.path() + "/";

        rs0.appendField("A", ado::adCurrency);
        rs0.appendField("N", ado::adVarWChar, 20);
        rs0.appendField("D", ado::adDate);
        rs0.appendField("T", ado::adBoolean);
        rs0.appendField("X", ado::adVarWChar, 40);
        rs0.openFabricated();
        dodaj(1234.5, QDate(2023, 12, 31), true, "A & B <c>");
        dodaj(10.0, QDate(2024, 1, 5), false, "drugi");
        rs0.moveFirst();
    }

    void dodaj(double a, QDate d, bool t, const char *x)
    {
        rs0.addNew();
        rs0.setValue("A", a);
        rs0.setValue("D", QVariant(d));
        rs0.setValue("T", QVariant(t));
        rs0.setValue("X", QString::fromUtf8(x));
        rs0.update();
    }

    // A definition in the reports folder; returns its path.
    QString definicija(const QString &ime, const QByteArray &besedilo)
    {
        const QString pot = dir.filePath(ime);
        pisi(pot, besedilo);
        return pot;
    }

    std::unique_ptr<reporting::XmlPisec> pisec(const QString &potDefinicije)
    {
        auto p = std::make_unique<reporting::XmlPisec>(seja);
        p->nastaviDefinicijo(potDefinicije);
        p->Rs0 = &rs0;
        p->PAR = PAR;
        p->VAR = VAR;
        p->kraj = "Ljubljana";
        p->ura = [] { return QDateTime(QDate(2024, 2, 29), QTime(8, 5, 9)); };
        return p;
    }

    QTemporaryDir dir;
    rv::Session seja;
    db::Recordset rs0;
    // The parameters and variables a writer made by `pisec` starts with.
    QVariantList PAR = QVariantList(4), VAR = QVariantList(1);
};

} // namespace testrep
