// An advance copied into the salary run stands in the pay tables twice, under
// both run dates: the annual income data and M-4 count it once.

#include "IzracunNa.h"
#include "annual/ZbiranjeDohodnine.h"
#include "calc/Obracuni.h"
#include "pension/M4Podatki.h"

namespace
{

class PredujemEnkrat : public calctest::IzracunJedro
{
protected:
    void SetUp() override
    {
        IzracunFixture::SetUp();
        lestvica2012();
        vp("01", "V", "01", "10", 100);
        cn().execute("UPDATE vp SET m4 = 'R'");
        prispevek("01", "1", 15.5);
        prispevek("05", "2", 8.85);
        clan("01", "01");
        clan("01", "05");
        cn().execute("INSERT INTO doh (sifra, Naziv, sifraobr) VALUES ('10', 'Plača', '1001')");
        zaposleni("0001", 0, "100", "01");
        cn().execute("UPDATE sifzaposleni SET davcna = '12345678', razmerje = 'D', emso = '0101980500001'");
        obracun("2012-01-15", "A");
        obracun("2012-01-31", "P", 1, "L", "D", 0, 0, "2012-01-15");
        cn().execute("UPDATE datumobr SET datump = datumo");
        vrstica("0001", "2012-01-15", "01", 0, 100, 400);
        izracunaj("2012-01-15");
        vrstica("0001", "2012-01-31", "01", 0, 100, 600);
        payroll::calc::pripis_akontacije(cn(), QDate(2012, 1, 31));
        izracunaj("2012-01-31");
        ASSERT_TRUE(napake.isEmpty()) << napake.join('\n').toStdString();
        // The advance's line is there twice: under its own date and copied into the salary run.
        ASSERT_EQ(stevilo("SELECT COUNT(*) FROM prometvp WHERE vrednost = 400"), 2);
    }
    Money vsota(const QString &sql) { return Money::fromVariant(cn().scalar(sql)); }
};

TEST_F(PredujemEnkrat, TheAnnualIncomeDataHoldTheMonthsIncomeOnce)
{
    returns::annual::NastavitveZbiranja n;
    n.od = QDate(2012, 1, 1);
    n.doDatuma = QDate(2012, 12, 31);
    n.uporabnik = "marko";
    ASSERT_EQ(returns::annual::sestaviRS(cn(), n).stanje, returns::annual::IzidZbiranja::Stanje::Koncano);
    EXPECT_EQ(vsota("SELECT SUM(znesek) FROM dohodnina"), Money::fromInt(1000));
    // 15.5 % of 400 withheld by the advance, of 600 by the salary run.
    EXPECT_EQ(vsota("SELECT SUM(prisp) FROM dohodnina"), Money::fromInt(155));
    EXPECT_EQ(vsota("SELECT znesek FROM dohodnina WHERE datumo = '2012-01-15'"), Money::fromInt(400));
    EXPECT_EQ(vsota("SELECT SUM(doh) FROM dohodnina"),
              vsota("SELECT SUM(vrednost) FROM prometp WHERE tip = '5' AND tipobracuna <> 'A'") +
                  vsota("SELECT SUM(vrednost) FROM prometp WHERE tip = '5' AND datumo = '2012-01-15'"));
}

TEST_F(PredujemEnkrat, MFourCountsTheAdvancesContributionsOnce)
{
    returns::pension::IzborM4 iz;
    iz.odDatuma = QDate(2012, 1, 1);
    iz.doDatuma = QDate(2012, 12, 31);
    returns::pension::PodatkiM4 p;
    p.regstev = "5012345678";
    p.urTeden = "40";
    p.urLeto = "2088";
    p.iniM4VP = "%";
    returns::pension::KlicM4 k;
    k.vprasaj = [](const QString &, const QString &) { return true; };
    ASSERT_TRUE(returns::pension::sestaviRS_2009(cn(), cn(), iz, p, k).opravljeno());
    // 15.5 % + 8.85 % of 1,000.
    EXPECT_EQ(vsota("SELECT SUM(znesekprispevek) FROM m4 WHERE LETO = 2012"), Money::fromDouble(243.50));
}

} // namespace
