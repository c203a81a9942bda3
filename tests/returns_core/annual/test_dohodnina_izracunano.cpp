// The annual gathering over a year whose runs the payroll calculation itself has
// calculated: the rows it writes are what the calculation stored, per income code
// and run date, with the contract payments of the same code and date in one row.

#include "IzracunNa.h"
#include "annual/ZbiranjeDohodnine.h"
#include "contracts/ObracunPogodbe.h"

#include <gtest/gtest.h>

namespace
{

using namespace returns::annual;

class DohodninaIzracunano : public calctest::IzracunJedro
{
protected:
    void SetUp() override
    {
        IzracunFixture::SetUp();
        lestvica2012();
        for (const char *d : {"2008-01-31", "2008-02-29", "2008-03-31"})
            obracun(d, "P", 1);
        testsupport::naDatoteki(cn()).execute("UPDATE datumobr SET datump = DATE(datumo, '+10 days')");
        // Pay on hours and a flat amount into income group 10, both carrying contribution 01.
        vp("01", "U", "01", "10", 100);
        vp("30", "V", "01", "10");
        prispevek("01", "1", 15.5);
        clan("01", "01");
        cn().execute("INSERT INTO doh (sifra, Naziv, sifraobr) VALUES ('10', 'Plače', '1101'), "
                     "('40', 'Pogodbeno delo', '1101')");
        cn().execute("INSERT INTO prisprek (sd, sifra, tip, procent) VALUES ('40', '21', '1', 10), "
                     "('40', '01', '5', 25)");
        zaposleni("0001", 10, "100");
        zaposleni("0002", 0, "200");
        cn().execute("UPDATE sifzaposleni SET davcna = '87654321' WHERE oznaka = '0001'");
        cn().execute("UPDATE sifzaposleni SET davcna = '12345678', nerezident = 1 WHERE oznaka = '0002'");
        vrstica("0001", "2008-01-31", "01", 160, 100);
        vrstica("0001", "2008-02-29", "01", 168, 100);
        vrstica("0002", "2008-01-31", "30", 0, 100, 1000.125);
        // March is entered but never calculated: it stays out.
        vrstica("0002", "2008-03-31", "30", 0, 100, 500);
        for (const char *d : {"2008-01-31", "2008-02-29"}) {
            izracunaj(d);
            ASSERT_TRUE(napake.isEmpty()) << napake.join("\n").toStdString();
        }
        // A contract payment of 0001 in January, calculated by its own calculation.
        cn().execute("INSERT INTO rek2 (delavec, sd, vrstaizplacila, datumo, datumi, znesek, prejemek2, "
                     "olajsava, osnova) VALUES ('0001', '40', 'Honorar', '2008-01-31', '2008-02-05', 200, 0, "
                     "10, 0)");
        returns::izracunajPlacilo(cn(), cn().lastInsertId(), "marko");
    }
    // What the calculation stored, summed as the return reports it.
    Money vsota(const QString &sql, const QVariantList &p)
    {
        return Money::fromVariant(cn().scalar(sql, p)).round(2, Money::Rounding::HalfEven);
    }
};

} // namespace

TEST_F(DohodninaIzracunano, TheRowsAreWhatTheCalculationStored)
{
    NastavitveZbiranja n;
    n.od = QDate(2008, 1, 1);
    n.doDatuma = QDate(2008, 12, 31);
    n.uporabnik = "marko";
    const IzidZbiranja izid = sestaviRS(cn(), n);
    ASSERT_EQ(izid.stanje, IzidZbiranja::Stanje::Koncano) << izid.napaka.toStdString();
    EXPECT_TRUE(izid.sporocila.isEmpty()) << izid.sporocila.join("\n").toStdString();
    EXPECT_EQ(izid.zaposlenih, 2);

    struct Pricakovano {
        const char *delavec, *datumo, *rezident, *davcna;
        Money znesek, prisp, doh;
    };
    const auto stored = [&](const char *delavec, const char *datumo) {
        const QVariantList p{QString::fromLatin1(delavec), QDate::fromString(datumo, Qt::ISODate)};
        return std::array<Money, 3>{
            vsota("SELECT sum(vrednost + neizplacano) FROM prometvp WHERE status = 'O' AND delavec = ? AND "
                  "datumo = ?",
                  p),
            vsota("SELECT sum(vrednost) FROM prometp WHERE tip = '1' AND delavec = ? AND datumo = ?", p),
            vsota("SELECT sum(vrednost) FROM prometp WHERE tip = '5' AND delavec = ? AND datumo = ?", p)};
    };
    const auto jan1 = stored("0001", "2008-01-31"), feb1 = stored("0001", "2008-02-29"),
               jan2 = stored("0002", "2008-01-31");
    // The calculation's own figures: 160 h at 10 is 1600 with 248 of contributions; 1000.125
    // goes in as it was stored (1000.13 after the calculation's rounding, or 1000.12).
    EXPECT_EQ(jan1[0], Money::fromInt(1600));
    EXPECT_EQ(jan1[1], Money::fromDouble(248));
    EXPECT_EQ(feb1[0], Money::fromInt(1680));
    EXPECT_GT(jan1[2], Money());
    // The contract payment of 200 with 10 % costs: 20 of contributions on top, no tax row of 21.
    const Money pogodbaPrisp =
        vsota("SELECT sum(znesek) FROM rek2promet WHERE delavec = '0001' AND (tip = '1' OR tip = '3')", {});
    const Money pogodbaDoh =
        vsota("SELECT sum(znesek) FROM rek2promet WHERE delavec = '0001' AND tip = '5'", {});
    const Pricakovano pricakovano[] = {
        {"0001", "2008-01-31", "R", "87654321", jan1[0] + Money::fromInt(200), jan1[1] + pogodbaPrisp,
         jan1[2] + pogodbaDoh},
        {"0001", "2008-02-29", "R", "87654321", feb1[0], feb1[1], feb1[2]},
        {"0002", "2008-01-31", "N", "12345678", jan2[0], jan2[1], jan2[2]},
    };
    const auto r = cn().query("SELECT DELAVEC, VD, datumo, znesek, prisp, doh, rezident, davcna, datump, "
                              "datumoddo FROM dohodnina ORDER BY DELAVEC, datumo")
                       .rows;
    ASSERT_EQ(r.size(), int(std::size(pricakovano)));
    for (int i = 0; i < r.size(); ++i) {
        const auto &p = pricakovano[i];
        SCOPED_TRACE(std::string(p.delavec) + " " + p.datumo);
        EXPECT_EQ(r[i][0].toString(), p.delavec);
        EXPECT_EQ(r[i][1].toString(), "1101");
        EXPECT_EQ(r[i][2].toDate(), QDate::fromString(p.datumo, Qt::ISODate));
        EXPECT_EQ(Money::fromVariant(r[i][3]), p.znesek);
        EXPECT_EQ(Money::fromVariant(r[i][4]), p.prisp);
        EXPECT_EQ(Money::fromVariant(r[i][5]), p.doh);
        EXPECT_EQ(r[i][6].toString(), p.rezident);
        EXPECT_EQ(r[i][7].toString(), p.davcna);
        EXPECT_EQ(r[i][8].toDate(), QDate::fromString(p.datumo, Qt::ISODate).addDays(10));
        EXPECT_EQ(r[i][9].toString(), "0101200831122008");
    }
    // A reversal of February and a second gathering: the period holds January alone.
    izracunaj("2008-02-29", true);
    ASSERT_EQ(sestaviRS(cn(), n).stanje, IzidZbiranja::Stanje::Koncano);
    EXPECT_EQ(cn().scalar("SELECT count(*) FROM dohodnina WHERE datumo = ?", {QDate(2008, 2, 29)}).toInt(),
              0);
    EXPECT_EQ(cn().scalar("SELECT count(*) FROM dohodnina").toInt(), 2);
}
