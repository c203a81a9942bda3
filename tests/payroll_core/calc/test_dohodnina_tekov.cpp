// The income-tax advance of runs other than the month's pay: a holiday allowance (R) and another payment
// (D) are taxed at the employee's average rate of the year without a relief, so that a month carries one
// relief, taken by its pay and its advance, whatever other runs it has. Every figure worked out by hand.

#include "IzracunNa.h"
#include "calc/Dohodnina.h"
#include "calc/Obracuni.h"

namespace
{

using calctest::IzracunJedro;

class DohodninaTekov : public IzracunJedro
{
protected:
    void SetUp() override
    {
        IzracunFixture::SetUp();
        lestvica2012();
        prispevek("01", "1", 15.5);
        clan("01", "01");
        vp("30", "V", "01", "10", 100);    // pay and bonuses, with contributions
        vp("40", "V", "", "10", 100);      // a holiday allowance: taxed, no contributions
        zaposleni("0005", 0, "100", "01"); // general relief 3228,45 / 12 = 269,04 a month
    }
    // A run calculated, one amount line on it.
    void tek(const QString &datum, const QString &tip, const QString &nacindoh, const QString &vrsta,
             double znesek, const QString &predobracun = {})
    {
        obracun(datum, tip, 1, nacindoh, "D", 0, 0, predobracun);
        vrstica("0005", datum, vrsta, 0, 100, znesek);
        if (!predobracun.isEmpty() && tip == "P")
            payroll::calc::pripis_akontacije(cn(), QDate::fromString(datum, Qt::ISODate));
        izracunaj(datum);
        ASSERT_TRUE(napake.isEmpty()) << napake.join("\n").toStdString();
    }
    // The run's own income-tax row: base, advance, relief.
    QVector<QVariant> akontacija(const QString &datum, const QString &tip)
    {
        return vrsta("SELECT osnova, vrednost, olajsava FROM prometp WHERE datumo = ? AND sifra = '99' "
                     "AND tipobracuna = ?",
                     {datum, tip});
    }
};

// November's pay, then December: an advance, a holiday allowance, a Christmas bonus and the pay. The
// allowance and the bonus, whatever method their runs hold (L as the list of runs stored it for every
// run until now, the method it stores for them now, none), take no relief and are taxed at the year's
// average rate; the advance and the pay share the one relief of December.
TEST_F(DohodninaTekov, AMonthOfAnAdvanceAHolidayAllowanceABonusAndThePayTakesOneRelief)
{
    for (const QString nacin : {"L", "P", ""}) {
        SCOPED_TRACE(nacin.toStdString());
        // November: 1500 - 232,50 - 269,04 = 998,46; 653,3775 x 16 % + 345,0825 x 27 % = 197,712675.
        tek("2012-11-30", "P", "L", "30", 1500);
        // The advance: 600 - 93,00 - 269,04 = 237,96 x 16 % = 38,0736.
        tek("2012-12-10", "A", "L", "30", 600);
        tek("2012-12-15", "R", nacin, "40", 700);
        tek("2012-12-20", "D", nacin, "30", 300);
        // The pay, with the advance's lines copied: the month 1500 as November, less what the advance
        // withheld.
        tek("2012-12-31", "P", "L", "30", 900, "2012-12-10");

        // The year's average before the allowance: November and the advance's own row,
        // (197,71 + 38,07) / (998,46 + 237,96) = 235,78 / 1236,42; the allowance itself is left out of
        // the bonus's average.
        struct Primer {
            const char *datum, *tip;
            double osnova, vrednost, olajsava;
            const char *racun;
        } primeri[] = {
            {"2012-11-30", "P", 998.46, 197.71, 269.04, "by the scale"},
            {"2012-12-10", "A", 237.96, 38.07, 269.04, "by the scale, the month's relief"},
            {"2012-12-15", "R", 700.00, 133.49, 0, "700 x 235,78 / 1236,42 = 133,487"},
            {"2012-12-20", "D", 253.50, 48.34, 0, "(300 - 46,50) x 235,78 / 1236,42 = 48,341"},
            {"2012-12-31", "P", 760.50, 159.64, 0, "998,46 - 237,96; 197,71 - 38,07; 269,04 - 269,04"},
        };
        for (const Primer &p : primeri) {
            const auto r = akontacija(p.datum, p.tip);
            ASSERT_EQ(r.size(), 3) << p.datum;
            EXPECT_NEAR(r[0].toDouble(), p.osnova, 1e-9) << p.datum << ": " << p.racun;
            EXPECT_NEAR(r[1].toDouble(), p.vrednost, 1e-9) << p.datum << ": " << p.racun;
            EXPECT_NEAR(r[2].toDouble(), p.olajsava, 1e-9) << p.datum << ": " << p.racun;
        }
        // December's reliefs, each run's own rows (the advance's copies in the pay left out): one month's.
        EXPECT_NEAR(stevilo("SELECT SUM(p.olajsava) FROM prometp p JOIN datumobr d ON d.datumo = p.datumo "
                            "WHERE p.sifra = '99' AND p.datumo >= '2012-12-01' AND p.datumo <= '2012-12-31' "
                            "AND (p.tipobracuna <> 'A' OR d.TIP = 'A')"),
                    269.04, 1e-9);
        // The month's tax is November's on the pay and the advance, the allowance's and the bonus's on top.
        EXPECT_NEAR(stevilo("SELECT SUM(p.vrednost) FROM prometp p JOIN datumobr d ON d.datumo = p.datumo "
                            "WHERE p.sifra = '99' AND p.datumo >= '2012-12-01' AND p.datumo <= '2012-12-31' "
                            "AND (p.tipobracuna <> 'A' OR d.TIP = 'A')"),
                    197.71 + 133.49 + 48.34, 1e-9);
        for (const char *t : {"prometp", "prometvp", "datumobr"})
            cn().execute(QStringLiteral("DELETE FROM %1").arg(t));
    }
}

// A holiday allowance or a bonus as the year's first payment: no average yet, so the rate of the earlier
// run it names (last year's December pay), else the scale's first rate; never a relief.
TEST_F(DohodninaTekov, ARunOtherThanThePayAsTheYearsFirstPayment)
{
    // Last year's December: 1500 by the scale, 197,71 on 998,46: 19,8019 %.
    tek("2011-12-31", "P", "L", "30", 1500);
    struct Primer {
        const char *datum, *tip, *vrsta;
        double znesek;
        const char *predobracun;
        double osnova, vrednost;
        const char *racun;
    } primeri[] = {
        {"2012-01-20", "R", "40", 700, "", 700.00, 112.00, "700 x 16 %"},
        {"2012-01-21", "D", "30", 300, "", 253.50, 40.56, "(300 - 46,50) x 16 %"},
        {"2012-01-22", "D", "30", 300, "2011-12-31", 253.50, 50.20, "253,50 x 19,8019 % = 50,1978"},
    };
    for (const Primer &p : primeri) {
        tek(p.datum, p.tip, "L", p.vrsta, p.znesek, p.predobracun);
        const auto r = akontacija(p.datum, p.tip);
        ASSERT_EQ(r.size(), 3) << p.datum;
        EXPECT_NEAR(r[0].toDouble(), p.osnova, 1e-9) << p.racun;
        EXPECT_NEAR(r[1].toDouble(), p.vrednost, 1e-9) << p.racun;
        EXPECT_NEAR(r[2].toDouble(), 0, 1e-9) << p.racun;
        // Each case is the year's first payment: its row leaves the year as it found it.
        cn().execute("DELETE FROM prometp WHERE datumo = ?", {p.datum});
    }
}

// The method a run is added with, and the one it is calculated by.
TEST_F(DohodninaTekov, TheMethodFollowsTheKindOfTheRun)
{
    using payroll::calc::nacinDohodnine;
    using payroll::calc::poLestvici;
    struct Primer {
        const char *tip, *dodan;
        bool lestvicaL, lestvicaPrazno, lestvicaP;
    } primeri[] = {
        {"P", "L", true, true, false},   {"A", "L", true, true, false},   {"K", "L", true, true, false},
        {"R", "P", false, false, false}, {"D", "P", false, false, false}, {"d", "P", false, false, false},
    };
    for (const Primer &p : primeri) {
        EXPECT_EQ(nacinDohodnine(p.tip), p.dodan) << p.tip;
        EXPECT_EQ(poLestvici(p.tip, "L"), p.lestvicaL) << p.tip;
        EXPECT_EQ(poLestvici(p.tip, ""), p.lestvicaPrazno) << p.tip;
        EXPECT_EQ(poLestvici(p.tip, "P"), p.lestvicaP) << p.tip;
        EXPECT_EQ(poLestvici(p.tip, nacinDohodnine(p.tip)), p.lestvicaL) << p.tip;
    }
}

} // namespace
