// The stages of one employee's calculation tried on their own, without a run or a write: his lines
// valued on their own and on their bases, the difference up to the minimum wage and the bases of the
// contributions by group and cost centre.

#include "IzracunFixture.h"

#include <QDate>
#include <map>
#include <tuple>

namespace
{

const QString stopnjeJan = QStringLiteral("2024-01-31");

// The calculation with its stages within reach.
class StopnjeIzracuna : public payroll::calc::IzracunPlace
{
public:
    using payroll::calc::IzracunPlace::dodajRazlikoDoMinimalne;
    using payroll::calc::IzracunPlace::IzracunPlace;
    using payroll::calc::IzracunPlace::osnovePrispevkov;
    using payroll::calc::IzracunPlace::ovrednotiVrstice;
    using payroll::calc::IzracunPlace::Vrstica;
    // A line as the run reads it: no amount typed, the percentage typed or empty.
    Vrstica vrstica(const QString &vp, double ur, QVariant procent) const
    {
        Vrstica v;
        v.vp = vp;
        v.t = sifranti().vrsta(vp);
        v.ur = Money::fromDouble(ur);
        v.procentPrazen = procent.isNull();
        v.procent = Money::fromVariant(procent);
        return v;
    }
};

class Stopnje : public calctest::IzracunFixture
{
protected:
    void SetUp() override
    {
        calctest::IzracunFixture::SetUp();
        // The minimum wage of 800 for 160 hours.
        obracun(stopnjeJan, "P", 1, "L", "D", 800, 160);
        vp("01", "U", "01", "10", 100);
        vp("10", "M", "01", "10");
        vp("20", "P", "01", "10", 10, "B1");
        vp("90", "V", "07", "", 100, {}, "R", "M", "MIN");
        cn().execute("INSERT INTO sk_osnov (sifra, vp) VALUES ('B1', '01')");
        prispevek("01", "1", 15.5);
        prispevek("05", "2", 8.85);
        clan("01", "01");
        clan("01", "05");
        clan("07", "05");
    }
};

TEST_F(Stopnje, LinesAreValuedOnTheirOwnThenOnTheirBasesAndTheBasesSummedByGroup)
{
    struct Primer {
        double brutoura;
        double tock, redno, minulo, stimulacija; // the points and the three lines' values
        double razlika;                          // the minimum-wage difference, 0 for none
    } primeri[] = {
        // 160 hours at 10 with 5 % seniority and 10 % stimulation of the regular work.
        {10, 10.5, 1600, 80, 160, 0},
        // At 4 the pay of 736 stays under the minimum: the difference is not paid out, and bears only
        // the employer's contribution of its own group.
        {4, 4.2, 640, 32, 64, 64},
    };
    for (const Primer &p : primeri) {
        StopnjeIzracuna izr(cn(), 2, "ana");
        izr.pripravi(QDate::fromString(stopnjeJan, Qt::ISODate), true);
        payroll::calc::Zaposleni z;
        z.oznaka = "0005";
        z.strm = "100";
        z.brutoura = Money::fromDouble(p.brutoura);
        QList<StopnjeIzracuna::Vrstica> vrstice = {izr.vrstica("01", 160, 100), izr.vrstica("10", 0, 5),
                                                   izr.vrstica("20", 0, 10)};

        const Money tock = izr.ovrednotiVrstice(z, vrstice);
        EXPECT_EQ(tock.toDouble(), p.tock) << p.brutoura;
        EXPECT_EQ(vrstice[0].vrednost.toDouble(), p.redno) << p.brutoura;
        EXPECT_EQ(vrstice[0].urna.toDouble(), p.brutoura) << p.brutoura;
        EXPECT_EQ(vrstice[1].vrednost.toDouble(), p.minulo) << p.brutoura;
        EXPECT_EQ(vrstice[1].osnova.toDouble(), p.redno) << p.brutoura;
        EXPECT_EQ(vrstice[2].vrednost.toDouble(), p.stimulacija) << p.brutoura;
        for (const auto &v : vrstice) {
            EXPECT_EQ(v.nalog, "100");
            EXPECT_EQ(v.tock.toDouble(), p.tock);
            EXPECT_EQ(v.sk_prisp, "01");
        }

        izr.dodajRazlikoDoMinimalne(z, vrstice, tock);
        const double placa = p.redno + p.minulo + p.stimulacija;
        ASSERT_EQ(vrstice.size(), p.razlika > 0 ? 4 : 3) << p.brutoura;
        if (p.razlika > 0) {
            const auto &m = vrstice.last();
            EXPECT_EQ(m.vp, "90");
            EXPECT_TRUE(m.nova);
            EXPECT_EQ(m.vrednost.toDouble(), 0);
            EXPECT_EQ(m.neizplacano.toDouble(), p.razlika);
            EXPECT_EQ(m.sk_prisp, "07");
        }

        const auto o = izr.osnovePrispevkov(z, vrstice);
        EXPECT_TRUE(o.imaObdavcljivo);
        EXPECT_EQ(o.obdavcljivo.toDouble(), placa) << p.brutoura;
        EXPECT_EQ(o.bruto09.toDouble(), placa) << p.brutoura;
        std::map<QString, double> osnove;
        for (const auto &[k, s] : o.vsote)
            osnove[std::get<0>(k) + "/" + std::get<1>(k) + "/" + std::get<2>(k) + "/" + std::get<3>(k)] =
                s.osnova.toDouble();
        std::map<QString, double> pricakovane = {{"01/01/10/100", placa}, {"05/01/10/100", placa}};
        if (p.razlika > 0)
            pricakovane["05/07//100"] = p.razlika;
        EXPECT_EQ(osnove, pricakovane) << p.brutoura;
    }
}

} // namespace
