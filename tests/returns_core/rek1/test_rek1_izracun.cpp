// Both builders over runs the payroll calculation has calculated: a salary run
// with an advance, a holiday allowance and an other payment; each box worked out
// here from the calculated lines and rows.

#include "IzracunNa.h"
#include "db/Recordset.h"
#include "rek1/Rek1Gradnik.h"

namespace
{

using returns::rek1::Rek1Gradnik;
using returns::rek1::Rek1Vhod;

class Rek1Izracun : public calctest::IzracunJedro
{
protected:
    void SetUp() override
    {
        IzracunFixture::SetUp();
        lestvica2012();
        vp("30", "V", "01", "10");
        vp("31", "V", "01", "11");
        prispevek("01", "1", 15.5);
        prispevek("02", "1", 6.36);
        prispevek("05", "2", 8.85);
        prispevek("06", "2", 6.56);
        cn().execute("UPDATE prisp SET ben='N'");
        for (const char *s : {"01", "02", "05", "06"})
            clan("01", s);
        cn().execute("INSERT INTO doh (sifra, Naziv, sifraobr) VALUES ('10', 'Plača', '1001'), ('11', "
                     "'Drugo', '1002')");
        zaposleni("000001", 0, "100");
        zaposleni("000002", 0, "100");
        datoteka().execute(
            "UPDATE sifzaposleni SET davcna=oznaka || '11', nerezident=0, detasiran=0, invalid=0");
    }
    // The sum of a column over the calculated rows of a run.
    Money vsota(const QString &sql, const QString &datum) { return Money::fromDouble(stevilo(sql, {datum})); }
    std::unique_ptr<db::Recordset> gradi(bool z2008, const QString &tip, const QString &datum)
    {
        Rek1Vhod v;
        v.izbor.tip = tip;
        v.izbor.datum = QDate::fromString(datum, Qt::ISODate);
        v.izbor.premije = tip != "R";
        v.vrstaObracuna = tip;
        v.opis = QStringLiteral("obračun");
        v.VD = tip == "R" ? "1090 regres" : "1001 plača";
        v.zaokrObrazec = 2;
        Rek1Gradnik g(cn(), v);
        return z2008 ? g.sestaviRSREK1_2008(false) : g.sestaviRSREK1();
    }
};

TEST_F(Rek1Izracun, BoxesOfCalculatedRunsOfThreeKinds)
{
    struct Tek {
        const char *datum, *tip;
        const char *polje; // the box of the run kind's sum in both builders
    } teki[] = {{"2024-01-31", "P", "a101"}, {"2024-02-15", "R", "a122"}, {"2024-02-20", "D", "a120"}};
    for (const Tek &t : teki) {
        obracun(t.datum, t.tip, 1);
        vrstica("000001", t.datum, "30", 0, 100, 1234.56);
        vrstica("000002", t.datum, "30", 0, 100, 987.65);
        vrstica("000002", t.datum, "31", 0, 100, 100.01);
        izracunaj(t.datum);
        ASSERT_TRUE(napake.isEmpty()) << napake.join("\n").toStdString();
    }
    // An advance line of the salary run's date counts with it.
    cn().execute(
        "UPDATE prometvp SET tipobracuna='A' WHERE datumo='2024-01-31' AND delavec='000002' AND vp='31'");

    for (const Tek &t : teki) {
        const QString d = QString::fromLatin1(t.datum);
        const Money vrednost = vsota("SELECT SUM(vrednost) FROM prometvp WHERE datumo=?", d);
        const Money neizpl = vsota("SELECT SUM(COALESCE(neizplacano,0)) FROM prometvp WHERE datumo=?", d);
        const Money T =
            vsota("SELECT SUM(COALESCE(vrednost,0)+COALESCE(neplacano,0)) FROM prometp WHERE datumo=? "
                  "AND tip IN ('1','3','5')",
                  d);
        const Money p01 = vsota("SELECT SUM(vrednost) FROM prometp WHERE datumo=? AND sifra='01'", d);
        const Money p02 = vsota("SELECT SUM(vrednost) FROM prometp WHERE datumo=? AND sifra='02'", d);
        const Money p05 = vsota("SELECT SUM(vrednost) FROM prometp WHERE datumo=? AND sifra='05'", d);
        const Money p06 = vsota("SELECT SUM(vrednost) FROM prometp WHERE datumo=? AND sifra='06'", d);
        const Money davek = vsota("SELECT SUM(vrednost) FROM prometp WHERE datumo=? AND tip='5'", d);
        const Money osnova = vsota("SELECT SUM(osnova) FROM prometp WHERE datumo=? AND tip='5'", d);
        ASSERT_FALSE(vrednost.isZero());
        ASSERT_FALSE(p01.isZero()) << t.tip;
        auto R = [](Money m) { return m.round(2, Money::Rounding::HalfEven); };
        const bool pa = QString(t.tip) == "P";
        for (bool z2008 : {false, true}) {
            auto rs = gradi(z2008, t.tip, d);
            const std::string kje = std::string(t.tip) + (z2008 ? " R8" : " R1");
            // Value alone for holiday and other payments in the 2008 generation, line amounts otherwise.
            const Money vsotaVrste = (z2008 && !pa) ? vrednost : vrednost + neizpl;
            EXPECT_EQ(rs->money(t.polje), R(vsotaVrste)) << kje;
            for (const char *druga : {"a101", "a120", "a122"}) {
                if (QString(druga) != t.polje) {
                    EXPECT_TRUE(rs->money(druga).isZero()) << kje << " " << druga;
                }
            }
            EXPECT_EQ(rs->money("a301"), R(vrednost + neizpl)) << kje;
            EXPECT_EQ(rs->money("a501d"), R(p01)) << kje;
            EXPECT_EQ(rs->money("a502d"), R(p02)) << kje;
            EXPECT_EQ(rs->money("a507d"), R(p01) + R(p02)) << kje;
            EXPECT_EQ(rs->money("a601d"), R(p05)) << kje;
            EXPECT_EQ(rs->money("a602d"), R(p06)) << kje;
            EXPECT_EQ(rs->money("a606d"), R(p05) + R(p06)) << kje;
            EXPECT_EQ(rs->money("a401"), R(davek)) << kje;
            EXPECT_EQ(rs->money("a201"), R(osnova)) << kje;
            EXPECT_EQ(rs->money("a405"), R(davek)) << kje;
            EXPECT_EQ(rs->money("a013"), Money::fromInt(2)) << kje;
            // Net: every line less the employees' contributions and the tax.
            const Money neto = (z2008 && !pa) ? vrednost - T : vrednost + neizpl - T;
            EXPECT_EQ(rs->money("a015"), R(neto)) << kje;
            if (z2008 && !pa) {
                // The contributions of lines with a group below 20 of the run's kind.
                EXPECT_EQ(rs->money(QString(t.tip) == "R" ? "a123" : "a121"), R(vrednost + neizpl)) << kje;
                EXPECT_EQ(rs->money(QString(t.tip) == "R" ? "a113" : "a111"), R(vrednost)) << kje;
            }
        }
    }
}

} // namespace
