// The yearly M-4 rows rebuilt from a calculated year, and a rebuild that fails or is refused.

#include "IzracunNa.h"
#include "pension/M4Podatki.h"

namespace
{

using namespace returns::pension;

class M4Podatki : public calctest::IzracunJedro
{
protected:
    void SetUp() override
    {
        IzracunFixture::SetUp();
        lestvica2012();
        vp("01", "U", "01", "10");                      // regular work
        vp("02", "U", "01", "10");                      // beyond full time
        vp("03", "U", "", "");                          // sick leave, hours only
        vp("04", "U", "01", "10");                      // not on the form
        vp("05", "V", "01", "10", QVariant(), {}, "D"); // supplement
        for (const auto &[s, r] : {std::pair{"01", "R"}, {"02", "P"}, {"03", "B"}, {"04", "N"}, {"05", "R"}})
            cn().execute("UPDATE vp SET m4 = ? WHERE sifra = ?", {r, s});
        prispevek("02", "1", 15.5);
        prispevek("80", "1", 5);
        clan("01", "02");
        clan("01", "80");
        zaposleni("0001", 10);
        zaposleni("0002", 10);
        zaposleni("0003", 10);
        zaposleni("0004", 10);
        datoteka().execute(
            "UPDATE sifzaposleni SET priimek = CASE oznaka WHEN '0001' THEN 'Ažman' WHEN '0002' "
            "THEN 'Bizjak' WHEN '0003' THEN 'Cerar' ELSE 'Dolenc' END, emso = '010198050' || oznaka");
        cn().execute(
            "UPDATE sifzaposleni SET prihod = '2024-03-01', odhod = '2024-06-30' WHERE oznaka = '0001'");
        cn().execute(
            "UPDATE sifzaposleni SET prihod = '2024-01-01', odhod = '2025-02-01', letoosnove = '2020', "
            "usposobljenost = '01' WHERE oznaka = '0004'");
        cn().execute("UPDATE sifzaposleni SET usposobljenost = '02' WHERE oznaka = '0003'");
        cn().execute("INSERT INTO enote (sifra, Naziv) VALUES ('01', '1234567890 Enota Kranj'), "
                     "('02', 'Enota Celje')");

        for (const char *d : {"2023-12-31", "2024-01-31", "2024-03-31", "2024-06-30"})
            obracun(d);
        vrstica("0004", "2023-12-31", "01", 100, 100);
        vrstica("0004", "2024-01-31", "01", 100, 100);
        vrstica("0004", "2024-01-31", "02", 10, 100);
        vrstica("0004", "2024-01-31", "05", 5, 100, 50);
        vrstica("0004", "2024-01-31", "03", 4, 0);
        for (const char *d : {"2024-03-31", "2024-06-30"})
            vrstica("0001", d, "01", 160, 100);
        vrstica("0002", "2024-03-31", "04", 160, 100);
        vrstica("0003", "2024-06-30", "03", 8, 0);
        for (const char *d : {"2023-12-31", "2024-01-31", "2024-03-31", "2024-06-30"})
            izracunaj(d);
        ASSERT_TRUE(napake.isEmpty()) << napake.join("\n").toStdString();
        // An unpaid part counts with regular work only.
        cn().execute("UPDATE prometvp SET neizplacano = 20 WHERE delavec = '0004' AND vp IN ('01', '02') "
                     "AND datumo = '2024-01-31'");
    }

    IzidM4 sestavi(const QDate &od, const QDate &doD, PodatkiM4 p = {}, bool ok = true)
    {
        IzborM4 izbor;
        izbor.odDatuma = od;
        izbor.doDatuma = doD;
        if (p.urTeden.isEmpty()) {
            p.regstev = "5012345678";
            p.urTeden = " 40 ur";
            p.urLeto = "2088.5";
        }
        KlicM4 k;
        k.vprasaj = [&](const QString &b, const QString &n) {
            vprasanja << (n + " " + b);
            return ok;
        };
        return sestaviRS_2009(cn(), cn(), izbor, p, k);
    }
    QList<QVector<QVariant>> vrstice(int leto)
    {
        return cn()
            .query(
                "SELECT oznaka, priimek, obdobjeod, obdobjedo, sturrednodelo, stNadur, znesekplacaosnova, "
                "znesekprispevek, sturnadomestilo1, letonadomestilo1, regstev, tipvrstice, tedenskiskladur, "
                "letniskladur, emso FROM m4 WHERE LETO = ? ORDER BY oznaka",
                {leto})
            .rows;
    }
    QStringList vprasanja;
};

QString datum(const QVariant &v)
{
    return v.toString().left(10);
}

TEST_F(M4Podatki, CalculatedYearGivesOneRowPerInsuredEmployee)
{
    const IzidM4 izid = sestavi(QDate(2024, 1, 1), QDate(2024, 12, 31));
    EXPECT_TRUE(izid.opravljeno());
    EXPECT_EQ(izid.vrstic, 3);
    EXPECT_TRUE(vprasanja.isEmpty());
    struct Vrstica {
        const char *oznaka, *od, *doD;
        double redne, nadure, placa, prispevki, nadomestilo;
        QVariant leto;
    } pricakovano[] = {
        // entry on 1.3., leaving on 30.6.
        {"0001", "2024-03-01", "2024-06-30", 320, 0, 3200, 496, 0, QVariant()},
        // sick-leave hours without pay; no base year typed: the year before
        {"0003", "2024-01-01", "2024-12-31", 0, 0, 0, 0, 8, 2023},
        // the supplement adds pay but no hours; the unpaid part counts for regular work only
        {"0004", "2024-01-01", "2024-12-31", 100, 10, 1000 + 20 + 100 + 50, 15.5 / 100 * 1150, 4, 2020},
    };
    const auto r = vrstice(2024);
    ASSERT_EQ(r.size(), int(std::size(pricakovano))); // class "N" only: no row for 0002
    for (int i = 0; i < r.size(); ++i) {
        const Vrstica &p = pricakovano[i];
        SCOPED_TRACE(p.oznaka);
        EXPECT_EQ(r[i][0].toString(), p.oznaka);
        EXPECT_EQ(datum(r[i][2]).toStdString(), p.od);
        EXPECT_EQ(datum(r[i][3]).toStdString(), p.doD);
        EXPECT_DOUBLE_EQ(r[i][4].toDouble(), p.redne);
        EXPECT_DOUBLE_EQ(r[i][5].toDouble(), p.nadure);
        EXPECT_DOUBLE_EQ(r[i][6].toDouble(), p.placa);
        EXPECT_NEAR(r[i][7].toDouble(), p.prispevki, 0.00005);
        EXPECT_DOUBLE_EQ(r[i][8].toDouble(), p.nadomestilo);
        EXPECT_EQ(r[i][9], p.leto);
        EXPECT_EQ(r[i][10].toString(), "5012345678");
        EXPECT_EQ(r[i][11].toString(), "O");
        EXPECT_DOUBLE_EQ(r[i][12].toDouble(), 40);
        EXPECT_DOUBLE_EQ(r[i][13].toDouble(), 2088.5);
        EXPECT_EQ(r[i][14].toString(), QString("010198050") + p.oznaka);
    }
}

TEST_F(M4Podatki, DecemberToJanuaryIsWrittenUnderTheLaterYear)
{
    sestavi(QDate(2023, 12, 1), QDate(2024, 1, 31));
    const auto r = vrstice(2024);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0][0].toString(), "0004");
    EXPECT_EQ(datum(r[0][2]).toStdString(), "2024-01-01"); // his entry falls inside the period
    EXPECT_EQ(datum(r[0][3]).toStdString(), "2024-01-31");
    EXPECT_DOUBLE_EQ(r[0][4].toDouble(), 200);
    EXPECT_DOUBLE_EQ(r[0][6].toDouble(), 2000 + 20 + 100 + 50);
    EXPECT_TRUE(vrstice(2023).isEmpty());
}

TEST_F(M4Podatki, UnitNumbersComeFromTheUnitNameWhenAsked)
{
    PodatkiM4 p;
    p.regstev = "5012345678";
    p.poenotah = true;
    p.urTeden = "40";
    sestavi(QDate(2024, 1, 1), QDate(2024, 12, 31), p);
    const auto r = vrstice(2024);
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0][10].toString(), "");           // no unit
    EXPECT_EQ(r[1][10].toString(), "");           // a unit without a number
    EXPECT_EQ(r[2][10].toString(), "1234567890"); // "Reg.številke enot"
    EXPECT_DOUBLE_EQ(r[0][13].toDouble(), 0);     // annual hours missing
}

TEST_F(M4Podatki, ContributionsByRateWhenTheCompanyAsks)
{
    cn().execute("UPDATE prisp SET procent = 8.85 WHERE sifra = '80'");
    cn().execute("UPDATE prometp SET sifra = '07' WHERE sifra = '02'");
    PodatkiM4 p;
    p.urTeden = "40";
    p.iniM4VP = "%";
    sestavi(QDate(2024, 1, 1), QDate(2024, 12, 31), p);
    EXPECT_NEAR(vrstice(2024)[0][7].toDouble(), 496, 0.00005);
    p.iniM4VP.clear();
    sestavi(QDate(2024, 1, 1), QDate(2024, 12, 31), p);
    EXPECT_DOUBLE_EQ(vrstice(2024)[0][7].toDouble(), 0);
}

TEST_F(M4Podatki, ARefusedOrFailedRebuildLeavesTheYearAsItWas)
{
    cn().execute("INSERT INTO m4 (LETO, tipvrstice, oznaka, priimek) VALUES (2024, 'B', '0009', 'Ročno'), "
                 "(2023, 'O', '0008', 'Lani')");
    const auto prej = vrstice(2024);

    EXPECT_TRUE(sestavi(QDate(2024, 1, 1), QDate(2024, 12, 31), {}, false).odpovedano());
    ASSERT_EQ(vprasanja.size(), 1);
    EXPECT_EQ(vprasanja[0], "Pozor! Za leto  2024 so podatki že pripravljeni. Res želiš ponoviti pripraviti "
                            "podatke?");
    EXPECT_EQ(vrstice(2024), prej);

    // The third employee's row cannot be written: nothing of the rebuild stays.
    testsupport::naDatoteki(cn()).execute("CREATE TRIGGER m4_ne BEFORE INSERT ON m4 WHEN NEW.oznaka = '0004' "
                                          "BEGIN SELECT RAISE(ABORT, 'zavrnjeno'); END");
    const IzidM4 izid = sestavi(QDate(2024, 1, 1), QDate(2024, 12, 31));
    EXPECT_EQ(izid.stanje, rv::Izid::Stanje::Neuspelo);
    EXPECT_TRUE(izid.besedilo().contains("zavrnjeno")) << izid.besedilo().toStdString();
    EXPECT_EQ(vrstice(2024), prej);
    EXPECT_EQ(vrstice(2023).size(), 1);

    testsupport::naDatoteki(cn()).execute("DROP TRIGGER m4_ne");
    EXPECT_EQ(sestavi(QDate(2024, 1, 1), QDate(2024, 12, 31)).vrstic, 3);
    EXPECT_EQ(vrstice(2024).size(), 3);
    EXPECT_EQ(vrstice(2023).size(), 1);
}

} // namespace
