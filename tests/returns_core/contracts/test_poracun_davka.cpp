#include "contracts/PogodbeNa.h"
#include "contracts/PoracunDavka.h"
#include "db/DbError.h"

#include <gtest/gtest.h>

using namespace pogodbetest;

namespace
{

const QDate prviDan(2008, 12, 15), drugiDan(2008, 12, 31);

class PoracunDavka : public PogodbeJedro
{
protected:
    void SetUp() override
    {
        PogodbeFixture::SetUp();
        cn().execute("INSERT INTO davekna (zg_meja, procent) VALUES (5000, 20), (1500, 10)");
    }
    void vrstica(const QString &delavec, const QDate &datumo, QVariant osnova, QVariant vrednost,
                 const QString &status = "O")
    {
        cn().execute(
            "INSERT INTO prometp (delavec, datumo, sifra, tip, status, tipobracuna, osnova, vrednost, nalog, "
            "ben, sk_za_doh, obcina) VALUES (?, ?, '60', '6', ?, 'P', ?, ?, 'N1', 'B', '02', '061')",
            {delavec, datumo, status, osnova, vrednost});
    }
    // The "P" rows as "delavec osnova procent vrednost neplacano".
    QStringList poracun()
    {
        QStringList out;
        for (const auto &r :
             cn().query("SELECT delavec, osnova, procent, vrednost, neplacano, sifra, nalog, "
                        "tipobracuna, obcina, datumo FROM prometp WHERE status = 'P' ORDER BY delavec")
                 .rows) {
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(r[0].toString(), QString::number(r[1].toDouble()),
                            QString::number(r[2].toDouble()), QString::number(r[3].toDouble()),
                            QString::number(r[4].toDouble()));
            EXPECT_EQ(r[5].toString() + r[6].toString() + r[7].toString() + r[8].toString(), "60N1P061");
            EXPECT_EQ(r[9].toString().left(10), "2008-12-15");
        }
        return out;
    }
    int preracunaj(double delez, int zaokr = 2, const QString &od = {}, const QString &do_ = {})
    {
        returns::VhodPoracuna v;
        v.datumI = prviDan;
        v.datumII = drugiDan;
        v.delez = delez;
        v.zaokrZnesek = zaokr;
        v.zapOd = od;
        v.zapDo = do_;
        return returns::preracunajDavek(cn(), v);
    }
};

} // namespace

TEST_F(PoracunDavka, SharesBasesAndBrackets)
{
    struct Primer {
        double delez;
        QStringList vrstice;
    };
    vrstica("1", prviDan, 800, 80);
    vrstica("1", drugiDan, 1000, 100);
    vrstica("2", drugiDan, 1000, 100); // no I. row: the whole tax is still to pay
    vrstica("3", prviDan, QVariant(), QVariant());
    vrstica("3", drugiDan, 400, 40); // a Null I. base and tax count as 0
    const QList<Primer> primeri = {
        {2, {"1 1300 10 130 50", "2 500 10 50 50", "3 200 10 20 20"}},
        {1, {"1 1800 20 360 280", "2 1000 10 100 100", "3 400 10 40 40"}},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.delez);
        preracunaj(p.delez);
        // A repeated run replaces the rows, and never counts its own "P" rows as the I. base.
        EXPECT_EQ(preracunaj(p.delez), 3);
        EXPECT_EQ(poracun(), p.vrstice);
    }
}

TEST_F(PoracunDavka, TaxRoundsHalfToEven)
{
    const struct {
        double osnova;
        int zaokr;
        double davek;
    } primeri[] = {{121.25, 2, 12.12}, {123.75, 2, 12.38}, {1002.5, 1, 100.2}};
    for (const auto &p : primeri) {
        cn().execute("DELETE FROM prometp");
        vrstica("1", drugiDan, p.osnova, 0);
        preracunaj(1, p.zaokr);
        EXPECT_DOUBLE_EQ(cn().scalar("SELECT vrednost FROM prometp WHERE status = 'P'").toDouble(), p.davek)
            << p.osnova;
    }
}

TEST_F(PoracunDavka, BaseAboveTopLimitTakesTheLastBracket)
{
    vrstica("1", drugiDan, 9000, 0);
    preracunaj(1);
    EXPECT_EQ(poracun(), QStringList{"1 9000 20 1800 1800"});
}

TEST_F(PoracunDavka, RangeAndReversal)
{
    for (const char *d : {"1", "2", "3"})
        vrstica(d, drugiDan, 1000, 100);
    preracunaj(1, 2, "2");
    EXPECT_EQ(poracun(), QStringList{"2 1000 10 100 100"});
    preracunaj(1, 2, "1", "3");
    EXPECT_EQ(poracun().size(), 3);
    EXPECT_EQ(returns::stornirajPoracun(cn(), prviDan, "2", {}), 1);
    EXPECT_EQ(returns::stornirajPoracun(cn(), prviDan, {}, {}), 2);
    EXPECT_TRUE(poracun().isEmpty());
}

TEST_F(PoracunDavka, FailureMidwayLeavesEarlierRows)
{
    for (const char *d : {"1", "2", "3"})
        vrstica(d, drugiDan, 1000, 100);
    preracunaj(1);
    const QStringList prej = poracun();
    cn().execute("UPDATE prometp SET osnova = 2000 WHERE datumo = ?", {drugiDan});
    testsupport::naDatoteki(cn()).execute(
        "CREATE TRIGGER druga BEFORE INSERT ON prometp WHEN NEW.delavec = '2' "
        "BEGIN SELECT RAISE(ABORT, 'druga vrstica'); END");
    EXPECT_THROW(preracunaj(1), db::DbError);
    EXPECT_FALSE(cn().inTransaction());
    EXPECT_EQ(poracun(), prej);
}

TEST_F(PoracunDavka, TwoSecondRowsOfOneEmployeeEachTakeTheFirstBase)
{
    vrstica("1", prviDan, 800, 80);
    vrstica("1", drugiDan, 1000, 100);
    vrstica("1", drugiDan, 500, 50);
    EXPECT_EQ(preracunaj(1), 2);
    auto vrstice = poracun();
    vrstice.sort();
    EXPECT_EQ(vrstice, (QStringList{"1 1300 10 130 50", "1 1800 20 360 280"}));
}
