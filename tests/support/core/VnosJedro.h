#pragma once
// A company built from the shipped templates with the code lists and employees
// the data-entry tests use, without a window (the window tests' VnosFixture adds the
// message service over it).

#include "Money.h"
#include "NacinSqlServer.h"
#include "Podjetje.h"
#include "Session.h"
#include "db/Connection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

namespace vnostest
{

inline Money M(const char *t)
{
    Money m;
    Money::parse(QString::fromLatin1(t), &m);
    return m;
}

class VnosJedro : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        mapa = dir.filePath("podjetje");
        ASSERT_TRUE(testsupport::kopirajPredloge(mapa, {"RV.MDB", "ZUBSIF.MDB"}));
        s.cnRV = testsupport::odpriBazo(mapa + "/RV.MDB");
        s.cnRVshape = s.cnRV;
        s.cnZub = testsupport::odpriBazo(mapa + "/ZUBSIF.MDB");
        s.delovniImenik = mapa + "/";
        s.uporabnikZapis = "marko";
        naloziSifrante();
        // RV_SQLSERVER=1: the company's databases on SQL Server, through the tests' stand-in.
        if (testsupport::nacinSqlServer())
            sqlServer = std::make_unique<testsupport::NacinSqlServer>(s);
    }
    void TearDown() override
    {
        sqlServer.reset();
        s.closeConnections();
    }
    std::unique_ptr<testsupport::NacinSqlServer> sqlServer;

    void sql(const QString &stavek, const QVariantList &p = {}) { rv().execute(stavek, p); }
    db::Connection &rv() { return *s.cnRV; }
    db::Connection &zub() { return *s.cnZub; }

    void zaposleni(const QString &oznaka, const QString &priimek, bool aktiven = true,
                   const QVariant &strm = "100", const QString &aop = QString())
    {
        sql("INSERT INTO sifzaposleni (oznaka, priimek, ime, aktiven, strm, oznakaaop, razmerje, izravnava) "
            "VALUES (?,?,?,?,?,?,'D','N')",
            {oznaka, priimek, QStringLiteral("Ana"), aktiven, strm,
             aop.isEmpty() ? QVariant() : QVariant(aop)});
    }

    void naloziSifrante()
    {
        // Pay types: 01 regular (meals, travel), 02 overtime, 04 leave (meals only), 08 holiday, 39/38
        // balancing, 80 a supplement-kind pay type, 31 seniority M, 32 stability S, 33 both L, 61
        // stimulation, 62 split by cost centre.
        const struct {
            const char *sifra, *naziv, *ure_proc, *tip;
            double procent;
            bool prehrana, prevoz;
            const char *aoprek, *aopsp;
        } vps[] = {
            {"01", "Redno delo", "", "P", 100, true, true, "", "R1"},
            {"02", "Nadure", "N", "N", 130, true, true, "", "NA"},
            {"03", "Nočno delo", "", "P", 0, false, false, "", "05"},
            {"04", "Dopust", "", "P", 12.5, true, false, "", ""},
            {"05", "Praznik", "", "P", 100, false, false, "", ""},
            {"07", "Boleznina", "", "P", 80, false, false, "", ""},
            {"08", "Praznik plačan", "", "P", 100, false, false, "", ""},
            {"09", "Službena pot", "", "P", 100, false, false, "", ""},
            {"13", "Izobraževanje", "", "P", 100, false, false, "", ""},
            {"38", "Letna izravnava", "", "P", 90, false, false, "", ""},
            {"39", "Izravnava ur", "", "P", 100, false, false, "", ""},
            {"80", "Regres", "V", "D", 0, false, false, "", ""},
            {"31", "Minulo delo", "M", "P", 0, false, false, "", ""},
            {"32", "Stalnost", "S", "P", 0, false, false, "", ""},
            {"33", "Minulo in stalnost", "L", "P", 0, false, false, "", ""},
            {"61", "Stimulacija", "", "P", 0, false, false, "", ""},
            {"62", "Stimulacija po nosilcih", "", "P", 0, false, false, "STRM", ""},
        };
        for (const auto &v : vps)
            sql("INSERT INTO vp (sifra, Naziv, ure_proc, tip, procent, prehrana, prevoz, aoprek, aopsp) "
                "VALUES (?,?,?,?,?,?,?,?,?)",
                {v.sifra, QString::fromUtf8(v.naziv), v.ure_proc, v.tip, v.procent, v.prehrana, v.prevoz,
                 v.aoprek, QString::fromLatin1(v.aopsp).isEmpty() ? QVariant() : QVariant(v.aopsp)});
        const struct {
            const char *sifra, *naziv, *izracun;
            double na_dan;
        } dod[] = {{"11", "Prehrana", "1", 6.12},        {"12", "Prevoz po dnevih", "2", 3.5},
                   {"13", "Prevoz po relaciji", "3", 0}, {"14", "Prevoz mesečno", "4", 0},
                   {"15", "Terenski dodatek", "", 2.5},  {"55", "Malica po datoteki", "", 0}};
        for (const auto &d : dod)
            sql("INSERT INTO dodatki (sifra, Naziv, izracun, na_dan) VALUES (?,?,?,?)",
                {d.sifra, QString::fromUtf8(d.naziv), d.izracun, d.na_dan});
        sql("INSERT INTO relacije (relacija, opis, znesekdan, znesekmes) VALUES ('R1','Kamnik',4.2,92.4)");
        for (int let = 0; let <= 40; ++let)
            sql("INSERT INTO lestvica (let, min_delo, stalnost) VALUES (?,?,?)",
                {let, let * 0.5, let >= 10 ? 2.0 : 0.0});
        zub().execute("INSERT INTO nalogi (nalog, opis, procentuspeha, status, zaprt) VALUES "
                      "('100','Proizvodnja',110,'',NULL), ('200','Prodaja',0,'',NULL), ('300','Zaprt',0,'',"
                      "'31.12.2020'), ('400','Brez knjiženja',0,'N',NULL), ('500','Zaključen',0,'Z',NULL)");
    }

    QTemporaryDir dir;
    QString mapa;
    rv::Session s;
    rv::Session::Scope scope{s};
};

} // namespace vnostest

inline void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << '[' << l.join(QStringLiteral(" | ")).toStdString() << ']';
}
