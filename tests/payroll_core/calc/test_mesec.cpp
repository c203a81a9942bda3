// A month of a small company on the 2012 scale and reliefs, every figure worked
// out by hand below; and the loop over many employees with a cancel and an error.

#include "IzracunNa.h"

namespace
{

using calctest::IzracunJedro;
const QString jan2012 = QStringLiteral("2012-01-31");

class Mesec : public IzracunJedro
{
protected:
    void SetUp() override
    {
        IzracunFixture::SetUp();
        lestvica2012();
        obracun(jan2012, "P", 1, "L", "D", 763.06, 168);
        vp("01", "U", "01", "10", 100);
        vp("02", "N", "01", "10", 130);
        vp("10", "M", "01", "10");
        vp("20", "P", "01", "10", 10, "B1");
        vp("30", "V", "01", "10", 100);
        vp("40", "D", "01", "10");
        vp("50", "V", "", "", 100, {}, "N");
        vp("90", "V", "07", "", 100, {}, "R", "M", "MIN");
        vp("95", "V", "", "10", 100, {}, "N");
        cn().execute("INSERT INTO sk_osnov (sifra, vp) VALUES ('B1', '01'), ('B1', '02')");
        for (auto [s, t, p, placan] : {std::tuple{"01", "1", 15.5, "D"},
                                       {"02", "1", 6.36, "D"},
                                       {"03", "1", 0.14, "D"},
                                       {"04", "1", 0.10, "D"},
                                       {"11", "2", 8.85, "D"},
                                       {"12", "2", 6.56, "D"},
                                       {"15", "2", 0.10, "N"}}) {
            prispevek(s, t, p);
            clan("01", s, placan);
        }
        clan("07", "11");
        cn().execute("INSERT INTO odteg (sifra, Naziv, tip) VALUES ('K1', 'Odstotek neta', '1'), "
                     "('K2', 'Obroki', '2'), ('K3', 'Do zneska', '3'), ('K4', 'Znesek', '4')");
        cn().execute(
            "INSERT INTO odpk (sifra, vrednost, opisnipodatek) VALUES ('01', 15, NULL), ('30', 0, '95'), "
            "('61', 0, NULL)");

        zaposleni("000001", 6.00, "100", "01", "21");
        vrstica("000001", jan2012, "01", 160, 100);
        vrstica("000001", jan2012, "02", 8, 130);
        vrstica("000001", jan2012, "10", 0, 2.5);
        vrstica("000001", jan2012, "20", 0, 10);
        vrstica("000001", jan2012, "30", 0, 100, 100);
        vrstica("000001", jan2012, "50", 0, 100, 40);
        cn().execute(
            "INSERT INTO odtegdel (DELAVEC, sifra, prejemnik, znesek, procent, osnova, placano, obrokov, "
            "pobrokov, aktiven) VALUES ('000001', 'K4', 'B1', 50, 0, 0, 0, 0, 0, 'D'), "
            "('000001', 'K1', 'B2', 0, 10, 0, 0, 0, 0, 'D')");

        zaposleni("000002", 5.00, "200", "09");
        cn().execute("UPDATE sifzaposleni SET pokzavarovan = 'D', pokznesekd = 20 WHERE oznaka = '000002'");
        cn().execute("INSERT INTO delproc (DELAVEC, vp, tock) VALUES ('000002', '40', 120)");
        vrstica("000002", jan2012, "01", 168, 100);
        vrstica("000002", jan2012, "40", 0, 100);
        cn().execute(
            "INSERT INTO odtegdel (DELAVEC, sifra, prejemnik, znesek, procent, osnova, placano, obrokov, "
            "pobrokov, aktiven) VALUES ('000002', 'K2', 'B3', 30, 0, 0, 0, 3, 0, 'D'), "
            "('000002', 'K3', 'B4', 50, 0, 100, 80, 0, 0, 'D')");

        zaposleni("000003", 3.00, "100", "01");
        vrstica("000003", jan2012, "01", 84, 100);
    }
};

TEST_F(Mesec, EveryFigureOfTheMonthToTheCent)
{
    izracunaj(jan2012, false, true);
    ASSERT_TRUE(napake.isEmpty()) << napake.join("\n").toStdString();

    struct Placa {
        const char *delavec, *vp;
        double vrednost, neizplacano, osnova, urna;
        const char *racun;
    } place[] = {
        {"000001", "01", 960.00, 0, 960.00, 6.00, "160 h x 1 x 6,00"},
        {"000001", "02", 62.40, 0, 48.00, 6.00, "8 h x 6,00 x 130 %"},
        {"000001", "10", 24.00, 0, 960.00, 0, "seniority 2,5 % of the regular hours 960,00"},
        {"000001", "20", 102.24, 0, 1022.40, 0, "10 % of group B1: 960,00 + 62,40"},
        {"000001", "30", 100.00, 0, 100.00, 0, "amount 100 x 100 %"},
        {"000001", "50", 40.00, 0, 40.00, 0, "amount without groups"},
        {"000002", "01", 840.00, 0, 840.00, 5.00, "168 h x 5,00"},
        {"000002", "40", 120.00, 0, 120.00, 0, "120 points x 1"},
        {"000002", "95", -20.00, 0, -20.00, 0, "employee's premium withheld"},
        {"000003", "01", 252.00, 0, 252.00, 3.00, "84 h x 3,00"},
        {"000003", "90", 0, 129.53, 129.53, 0, "763,06 x 84 / 168 = 381,53 less 252,00"},
    };
    for (const Placa &p : place) {
        const auto r = vrsta(
            "SELECT vrednost, neizplacano, osnova, urna, status FROM prometvp WHERE delavec = ? AND vp = ?",
            {p.delavec, p.vp});
        ASSERT_FALSE(r.isEmpty()) << p.delavec << " " << p.vp;
        EXPECT_NEAR(r[0].toDouble(), p.vrednost, 1e-9) << p.racun;
        EXPECT_NEAR(r[1].toDouble(), p.neizplacano, 1e-9) << p.racun;
        EXPECT_NEAR(r[2].toDouble(), p.osnova, 1e-9) << p.racun;
        EXPECT_NEAR(r[3].toDouble(), p.urna, 1e-9) << p.racun;
        EXPECT_EQ(r[4].toString(), "O") << p.racun;
    }
    EXPECT_DOUBLE_EQ(stevilo("SELECT tock FROM prometvp WHERE delavec = '000001' AND vp = '01'"),
                     6.15); // 6 x 102,5 %

    struct Vrsta {
        const char *delavec, *sifra, *skupina;
        double osnova, vrednost, neplacano, olajsava;
        const char *racun;
    } vrste[] = {
        {"000001", "01", "01", 1248.64, 193.54, 0, 0,
         "960 + 62,40 + 24 + 102,24 + 100 = 1248,64 x 15,5 % = 193,5392"},
        {"000001", "02", "01", 1248.64, 79.41, 0, 0, "x 6,36 % = 79,413504"},
        {"000001", "03", "01", 1248.64, 1.75, 0, 0, "x 0,14 % = 1,748096"},
        {"000001", "04", "01", 1248.64, 1.25, 0, 0, "x 0,10 % = 1,24864"},
        {"000001", "11", "01", 1248.64, 110.50, 0, 0, "x 8,85 % = 110,50464"},
        {"000001", "12", "01", 1248.64, 81.91, 0, 0, "x 6,56 % = 81,910784"},
        {"000001", "15", "01", 1248.64, 0, 1.25, 0, "x 0,10 % not paid"},
        {"000001", "99", "01", 505.14, 80.82, 0, 467.55,
         "1248,64 - 275,95 - (269,04 + 2382,13 / 12 = 198,51) = 505,14 x 16 % = 80,8224"},
        {"000002", "01", "01", 960.00, 148.80, 0, 0, "840 + 120 = 960 x 15,5 %"},
        {"000002", "02", "01", 960.00, 61.06, 0, 0, "x 6,36 % = 61,056"},
        {"000002", "03", "01", 960.00, 1.34, 0, 0, "x 0,14 % = 1,344"},
        {"000002", "04", "01", 960.00, 0.96, 0, 0, "x 0,10 %"},
        {"000002", "11", "01", 960.00, 84.96, 0, 0, "x 8,85 %"},
        {"000002", "12", "01", 960.00, 62.98, 0, 0, "x 6,56 % = 62,976"},
        {"000002", "15", "01", 960.00, 0, 0.96, 0, "x 0,10 % not paid"},
        {"000002", "99", "01", 367.90, 58.86, 0, 359.94,
         "gross 940 in (885,17; 1024,02]: row 03 4319,30 / 12 = 359,94; 940 - 212,16 - 359,94 = 367,90 x 16 "
         "%"},
        {"000003", "01", "01", 252.00, 39.06, 0, 0, "252 x 15,5 %"},
        {"000003", "02", "01", 252.00, 16.03, 0, 0, "x 6,36 % = 16,0272"},
        {"000003", "03", "01", 252.00, 0.35, 0, 0, "x 0,14 % = 0,3528"},
        {"000003", "04", "01", 252.00, 0.25, 0, 0, "x 0,10 % = 0,252"},
        {"000003", "11", "01", 252.00, 22.30, 0, 0, "x 8,85 % = 22,302"},
        {"000003", "11", "07", 129.53, 11.46, 0, 0, "minimum-wage difference 129,53 x 8,85 % = 11,463405"},
        {"000003", "12", "01", 252.00, 16.53, 0, 0, "x 6,56 % = 16,5312"},
        {"000003", "15", "01", 252.00, 0, 0.25, 0, "x 0,10 % not paid"},
        {"000003", "99", "01", 0, 0, 0, 269.04, "252 - 55,69 - 269,04 below 0"},
    };
    EXPECT_EQ(stevilo("SELECT COUNT(*) FROM prometp WHERE datumo = ?", {jan2012}), std::size(vrste));
    for (const Vrsta &v : vrste) {
        const auto r = vrsta("SELECT osnova, vrednost, neplacano, olajsava, status, tipobracuna FROM prometp "
                             "WHERE delavec = ? AND sifra = ? AND sk_prisp = ?",
                             {v.delavec, v.sifra, v.skupina});
        ASSERT_FALSE(r.isEmpty()) << v.racun;
        EXPECT_NEAR(r[0].toDouble(), v.osnova, 1e-9) << v.racun;
        EXPECT_NEAR(r[1].toDouble(), v.vrednost, 1e-9) << v.racun;
        EXPECT_NEAR(r[2].toDouble(), v.neplacano, 1e-9) << v.racun;
        EXPECT_NEAR(r[3].toDouble(), v.olajsava, 1e-9) << v.racun;
        EXPECT_EQ(r[4].toString() + r[5].toString(), "OP") << v.racun;
    }

    struct Odteg {
        const char *delavec, *sifra;
        double vrednost;
        const char *placano, *pobrokov, *aktiven, *racun;
    } odtegi[] = {
        {"000001", "K4", 50.00, "50", "1", "D", "fixed amount"},
        {"000001", "K1", 93.19, "93.19", "1", "D", "10 % of 1288,64 - 275,95 - 80,82 = 931,87"},
        {"000002", "K2", 30.00, "30", "1", "D", "instalment 1 of 3"},
        {"000002", "K3", 20.00, "100", "1", "N", "only 100 - 80 left"},
    };
    EXPECT_EQ(stevilo("SELECT COUNT(*) FROM prometo"), std::size(odtegi));
    for (const Odteg &o : odtegi) {
        EXPECT_DOUBLE_EQ(
            stevilo("SELECT vrednost FROM prometo WHERE delavec = ? AND sifra = ?", {o.delavec, o.sifra}),
            o.vrednost)
            << o.racun;
        const auto r =
            vrsta("SELECT placano, pobrokov, aktiven FROM odtegdel WHERE DELAVEC = ? AND sifra = ?",
                  {o.delavec, o.sifra});
        EXPECT_EQ(r[0].toString() + "|" + r[1].toString() + "|" + r[2].toString(),
                  QString(o.placano) + "|" + o.pobrokov + "|" + o.aktiven)
            << o.racun;
    }

    const auto pp = cn().query("SELECT delavec, placnik, znesek, nalog, b1 FROM odpp ORDER BY placnik").rows;
    ASSERT_EQ(pp.size(), 2);
    EXPECT_EQ(QStringList({pp[0][0].toString(), pp[0][1].toString(), pp[0][2].toString(), pp[0][3].toString(),
                           pp[0][4].toString()}),
              QStringList({"000002", "D", "20", "200", "960"}));
    EXPECT_EQ(pp[1][1].toString() + " " + pp[1][2].toString(), "P 15");
    EXPECT_EQ(vrsta("SELECT status, uporabnik FROM datumobr"), (QVector<QVariant>{"O", "marko"}));

    // A second calculation gives the same month.
    const auto prej =
        cn().query("SELECT delavec, sifra, sk_prisp, osnova, vrednost, neplacano, olajsava FROM prometp "
                   "ORDER BY delavec, sifra, sk_prisp")
            .rows;
    izracunaj(jan2012, false, true);
    EXPECT_EQ(
        cn().query("SELECT delavec, sifra, sk_prisp, osnova, vrednost, neplacano, olajsava FROM prometp "
                   "ORDER BY delavec, sifra, sk_prisp")
            .rows,
        prej);
    EXPECT_EQ(stevilo("SELECT COUNT(*) FROM prometvp WHERE vp IN ('90', '95')"), 2);
    EXPECT_EQ(stevilo("SELECT placano FROM odtegdel WHERE sifra = 'K1'"), 93.19);
}

TEST_F(Mesec, WithoutTheOptionNoMinimumWageLine)
{
    izracunaj(jan2012, false, false);
    EXPECT_EQ(stevilo("SELECT COUNT(*) FROM prometvp WHERE vp = '90'"), 0);
}

class Mnozica : public IzracunJedro
{
protected:
    void SetUp() override
    {
        IzracunFixture::SetUp();
        obracun(jan2012, "P", 1);
        vp("30", "V", "", "");
        cn().beginTrans();
        for (int i = 1; i <= 200; ++i) {
            const QString o = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
            zaposleni(o);
            vrstica(o, jan2012, "30", 0, 50, 100);
        }
        cn().commitTrans();
    }
    int obracunanih() { return int(stevilo("SELECT COUNT(*) FROM prometvp WHERE status = 'O'")); }
};

TEST_F(Mnozica, CancelAfterTheHundredthKeepsExactlyAHundred)
{
    int klicev = 0;
    const auto izid = izracunaj(jan2012, false, false, [&] { return klicev++ == 100; });
    EXPECT_TRUE(izid.prekinjen);
    EXPECT_EQ(izid.obdelanih, 100);
    EXPECT_EQ(obracunanih(), 100);
    EXPECT_EQ(stevilo("SELECT MAX(delavec) FROM prometvp WHERE status = 'O'"), 100);
    EXPECT_EQ(stevilo("SELECT COUNT(*) FROM prometvp WHERE status = ' ' AND vrednost = 100"), 100);
}

TEST_F(Mnozica, AnErrorAtTheFiftiethLeavesHimAsHeWasAndIsReported)
{
    testsupport::naDatoteki(cn()).execute(
        "CREATE TRIGGER prisilna BEFORE UPDATE ON prometvp WHEN NEW.delavec = '000050' "
        "BEGIN SELECT RAISE(ABORT, 'prisilna napaka'); END");
    struct Primer {
        bool naprej;
        int obracunanih;
    } primeri[] = {{false, 49}, {true, 199}};
    for (const Primer &p : primeri) {
        napake.clear();
        const auto izid = izracunaj(jan2012, false, false, {}, p.naprej);
        EXPECT_EQ(izid.napak, 1);
        EXPECT_EQ(obracunanih(), p.obracunanih);
        ASSERT_EQ(napake.size(), 1);
        EXPECT_EQ(napake[0], "Zaposleni 000050: prisilna napaka");
        EXPECT_EQ(vrsta("SELECT status, vrednost, osnova FROM prometvp WHERE delavec = '000050'"),
                  (QVector<QVariant>{" ", 100.0, 0.0}));
    }
}

} // namespace
