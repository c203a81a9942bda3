// The calculation of a run, its reversal and the advance copy on a small company.

#include "IzracunNa.h"
#include "calc/Obracuni.h"

namespace
{

using calctest::IzracunJedro;
const QString jan = QStringLiteral("2024-01-31");

class Izracun : public IzracunJedro
{
protected:
    void SetUp() override
    {
        IzracunFixture::SetUp();
        obracun(jan, "P", 1);
        lestvica2012();
        vp("30", "V", "01", "10");
        prispevek("01", "1", 15.5);
        clan("01", "01");
        zaposleni("0005", 0, "100");
    }
};

TEST_F(Izracun, AmountLineCalculatedReversedAndCalculatedAgain)
{
    const qlonglong k = vrstica("0005", jan, "30", 0, 50, 100);
    struct Korak {
        bool storno;
        double vrednost, osnova;
        QString status;
    } koraki[] = {{false, 50, 100, "O"}, {true, 100, 0, " "}, {false, 50, 100, "O"}, {false, 50, 100, "O"}};
    for (const Korak &c : koraki) {
        izracunaj(jan, c.storno);
        const auto r =
            vrsta("SELECT vrednost, osnova, status, tipobracuna, nalog, sk_prisp, sk_za_doh, vredtock "
                  "FROM prometvp WHERE kljuc = ?",
                  {k});
        EXPECT_DOUBLE_EQ(r[0].toDouble(), c.vrednost);
        EXPECT_DOUBLE_EQ(r[1].toDouble(), c.osnova);
        EXPECT_EQ(r[2].toString(), c.status);
        if (!c.storno) {
            EXPECT_EQ(r[3].toString(), "P");
            EXPECT_EQ(r[4].toString(), "100");
            EXPECT_EQ(r[5].toString(), "01");
            EXPECT_EQ(r[6].toString(), "10");
            EXPECT_DOUBLE_EQ(r[7].toDouble(), 1);
        }
    }
    EXPECT_TRUE(napake.isEmpty()) << napake.join("\n").toStdString();
}

TEST_F(Izracun, PointsLineTakesThePointsOfTheEmployeeTimesThePointValue)
{
    cn().execute("UPDATE datumobr SET tocka = 2.5");
    vp("40", "D", "", "");
    zaposleni("0006");
    cn().execute("INSERT INTO delproc (DELAVEC, vp, tock) VALUES ('0005', '40', 120)");
    const qlonglong a = vrstica("0005", jan, "40", 0, 50);
    const qlonglong b = vrstica("0006", jan, "40", 0, 100);
    izracunaj(jan);
    EXPECT_DOUBLE_EQ(stevilo("SELECT vrednost FROM prometvp WHERE kljuc = ?", {a}), 300.00);
    EXPECT_DOUBLE_EQ(stevilo("SELECT vredtock FROM prometvp WHERE kljuc = ?", {a}), 2.5);
    EXPECT_DOUBLE_EQ(stevilo("SELECT vrednost FROM prometvp WHERE kljuc = ?", {b}), 0);
}

TEST_F(Izracun, HourLinesUseTheTypedRateOrThePointValueTimesTheEmployeesPoints)
{
    cn().execute("UPDATE datumobr SET tocka = 1.5");
    cn().execute("UPDATE sifzaposleni SET brutoura = 4 WHERE oznaka = '0005'");
    vp("01", "U", "", "");
    vp("02", "N", "", "");
    struct Primer {
        const char *vp;
        double ur, procent, vnesena, urna, vrednost;
    } primeri[] = {
        {"01", 160, 100, 0, 6.0, 960.00},      // 160 x (1.5 x 4) x 100 %
        {"02", 10, 130, 0, 6.0, 78.00},        // 10 x 6 x 130 %
        {"01", 8, 100, 7.3333, 7.3333, 58.67}, // 8 x 7.3333 = 58.6664
    };
    QList<qlonglong> k;
    for (const Primer &p : primeri)
        k << vrstica("0005", jan, p.vp, p.ur, p.procent, 0, p.vnesena);
    izracunaj(jan);
    for (int i = 0; i < k.size(); ++i) {
        const auto r = vrsta("SELECT urna, vrednost FROM prometvp WHERE kljuc = ?", {k[i]});
        EXPECT_DOUBLE_EQ(r[0].toDouble(), primeri[i].urna) << i;
        EXPECT_DOUBLE_EQ(r[1].toDouble(), primeri[i].vrednost) << i;
    }
}

TEST_F(Izracun, ContributionRowsOfTheGroupWithAPaidAndAnUnpaidCodeAndAMissingOne)
{
    prispevek("05", "2", 8.85);
    clan("01", "05", "N");
    clan("01", "33");
    vrstica("0005", jan, "30", 0, 100, 1000);
    izracunaj(jan);
    const auto rows =
        cn().query("SELECT sifra, tip, osnova, vrednost, neplacano, status, tipobracuna, sk_prisp "
                   "FROM prometp WHERE delavec = '0005' AND sifra <> '99' ORDER BY sifra")
            .rows;
    ASSERT_EQ(rows.size(), 2);
    const QStringList pricakovano[] = {{"01", "1", "1000", "155", "0", "O", "P", "01"},
                                       {"05", "2", "1000", "0", "88.5", "O", "P", "01"}};
    for (int i = 0; i < 2; ++i)
        for (int c = 0; c < 8; ++c)
            EXPECT_EQ(rows[i][c].toString(), pricakovano[i][c]) << i << "," << c;
    EXPECT_TRUE(sporocila.contains("Napaka: Manjka prispevek s šifro: 33"));
}

TEST_F(Izracun, RecalculationReplacesACorrectedTaxRowOnlyForThatEmployee)
{
    zaposleni("0007");
    vrstica("0005", jan, "30", 0, 100, 1000);
    vrstica("0007", jan, "30", 0, 100, 500);
    izracunaj(jan);
    const QString sql =
        "SELECT TIP, Status, neplacano, sk_prisp, Tipobracuna, nalog, procent, vrednost, osnova, "
        "uporabnik, datum_spremembe FROM prometp WHERE delavec = ? AND sifra = '99'";
    const auto prvic = vrsta(sql, {"0005"});
    const auto drugi = vrsta(sql, {"0007"});
    EXPECT_EQ(prvic[0].toString(), "5");
    EXPECT_EQ(prvic[1].toString(), "O");
    EXPECT_DOUBLE_EQ(prvic[2].toDouble(), 0);
    EXPECT_EQ(prvic[3].toString(), "01");
    EXPECT_EQ(prvic[4].toString(), "P");
    EXPECT_EQ(prvic[5].toString(), "100");
    EXPECT_DOUBLE_EQ(prvic[6].toDouble(), prvic[7].toDouble() / prvic[8].toDouble() * 100);
    EXPECT_TRUE(prvic[9].isNull());
    EXPECT_TRUE(prvic[10].isNull());
    cn().execute("UPDATE prometp SET vrednost = 100, osnova = 300, procent = 33.33 WHERE sifra = '99'");
    cn().execute("UPDATE sifzaposleni SET aktiven = 0 WHERE oznaka = '0007'");
    izracunaj(jan);
    EXPECT_EQ(stevilo("SELECT COUNT(*) FROM prometp WHERE delavec = '0005' AND sifra = '99'"), 1);
    EXPECT_EQ(vrsta(sql, {"0005"}), prvic);
    EXPECT_DOUBLE_EQ(stevilo("SELECT vrednost FROM prometp WHERE delavec = '0007' AND sifra = '99'"), 100);
    (void)drugi;
}

TEST_F(Izracun, GradedGeneralReliefChoosesItsBandByTheGross)
{
    cn().execute("UPDATE sifzaposleni SET solajsava = '09'");
    struct Primer {
        double bruto;
        bool brez02;
        double olajsava; // one twelfth of the row the band names
    } primeri[] = {
        {800.00, false, 531.10},  // <= 10622.06 / 12 = 885.17: row 02, 6373.24 / 12 = 531.103
        {1000.00, false, 359.94}, // <= 12288.26 / 12 = 1024.02: row 03, 4319.30 / 12 = 359.942
        {1100.00, false, 269.04}, // above: row 01, 3228.45 / 12 = 269.038
        {800.00, true, 0},        // row 02 missing: no general relief
    };
    const qlonglong k = vrstica("0005", jan, "30", 0, 100, 0);
    for (const Primer &p : primeri) {
        cn().execute("UPDATE prometvp SET vrednost = ?, osnova = 0 WHERE kljuc = ?", {p.bruto, k});
        if (p.brez02)
            cn().execute("DELETE FROM olajsave WHERE sifra = '02'");
        izracunaj(jan);
        EXPECT_DOUBLE_EQ(stevilo("SELECT olajsava FROM prometp WHERE sifra = '99'"), p.olajsava) << p.bruto;
    }
}

TEST_F(Izracun, AdvanceByThe2012Scale)
{
    for (auto [s, p] : {std::pair{"02", 6.36}, {"03", 0.14}, {"04", 0.10}}) {
        prispevek(s, "1", p);
        clan("01", s);
    }
    zaposleni("0008", 0, "200", "99");
    cn().execute("UPDATE sifzaposleni SET solajsava = '01' WHERE oznaka = '0005'");
    vrstica("0005", jan, "30", 0, 100, 1500);
    vrstica("0008", jan, "30", 0, 100, 1500);
    izracunaj(jan);
    // 232.50 + 95.40 + 2.10 + 1.50 = 331.50; base 1500 - 331.50 - 269.04 = 899.46;
    // 653.3775 x 16 % + 246.0825 x 27 % = 104.5404 + 66.442275 = 170.982675
    const auto r = vrsta(
        "SELECT vrednost, osnova, olajsava, procent FROM prometp WHERE delavec = '0005' AND sifra = '99'");
    EXPECT_DOUBLE_EQ(r[0].toDouble(), 170.98);
    EXPECT_DOUBLE_EQ(r[1].toDouble(), 899.46);
    EXPECT_DOUBLE_EQ(r[2].toDouble(), 269.04);
    EXPECT_NEAR(r[3].toDouble(), 170.98 / 899.46 * 100, 1e-9);
    EXPECT_DOUBLE_EQ(stevilo("SELECT vrednost FROM prometp WHERE delavec = '0008' AND sifra = '99'"), 0);
}

TEST_F(Izracun, DeductionsArePostedOnceAndReturnedByTheReversal)
{
    cn().execute(
        "INSERT INTO odteg (sifra, Naziv, tip) VALUES ('K3', 'Do zneska', '3'), ('K2', 'Obroki', '2')");
    cn().execute("INSERT INTO odtegdel (DELAVEC, sifra, prejemnik, STEVILKA, znesek, osnova, placano, "
                 "obrokov, pobrokov, "
                 "aktiven) VALUES ('0005', 'K3', 'P1', '00 123', 100, 1000, 950, 0, 4, 'D'), "
                 "('0005', 'K2', 'P2', 'SI12 5', 80, 0, 880, 12, 11, 'D')");
    vrstica("0005", jan, "30", 0, 100, 1000);
    const QString stanje = "SELECT placano, pobrokov, aktiven FROM odtegdel ORDER BY KLJUC";
    struct Korak {
        bool storno;
        QList<QStringList> odtegdel;
        int prometo;
    } koraki[] = {
        {false, {{"1000", "5", "N"}, {"960", "12", "N"}}, 2},
        {false, {{"1000", "5", "N"}, {"960", "12", "N"}}, 2},
        {true, {{"950", "4", "D"}, {"880", "11", "D"}}, 0},
    };
    for (const Korak &c : koraki) {
        izracunaj(jan, c.storno);
        const auto rows = cn().query(stanje).rows;
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 3; ++j)
                EXPECT_EQ(rows[i][j].toString(), c.odtegdel[i][j]) << c.storno << i << j;
        EXPECT_EQ(stevilo("SELECT COUNT(*) FROM prometo WHERE delavec = '0005' AND datumo = ?", {jan}),
                  c.prometo);
    }
    izracunaj(jan);
    const auto p =
        cn().query("SELECT delavec, sifra, prejemnik, STEVILKA, kljucodteg, vrednost, status FROM prometo "
                   "ORDER BY kljucodteg")
            .rows;
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(QStringList({p[0][0].toString(), p[0][1].toString(), p[0][2].toString(), p[0][3].toString(),
                           p[0][4].toString(), p[0][5].toString(), p[0][6].toString()}),
              QStringList({"0005", "K3", "P1", "00 123", "1", "50", "O"}));
    EXPECT_DOUBLE_EQ(p[1][5].toDouble(), 80);
}

TEST_F(Izracun, PensionPremiumsWithTheirCapsAndMessages)
{
    cn().execute("UPDATE sifzaposleni SET pokzavarovan = 'D'");
    vrstica("0005", jan, "30", 0, 100, 1000);
    cn().execute("INSERT INTO odpk (sifra, vrednost) VALUES ('01', 30), ('11', 50), ('61', 0)");
    struct Primer {
        double p, d, k10;
        QString pricakovano;
        bool sporocilo;
    } primeri[] = {
        {0, 40, 0, "D 20|P 30", false},
        {45, 40, 0, "D 5|P 45", false},
        {0, 20, 60, "D 20|P 30", true},
    };
    for (const Primer &c : primeri) {
        sporocila.clear();
        cn().execute("UPDATE sifzaposleni SET pokznesekp = ?, pokznesekd = ?", {c.p, c.d});
        cn().execute("DELETE FROM odpk WHERE sifra = '10'");
        if (c.k10 > 0)
            cn().execute("INSERT INTO odpk (sifra, vrednost) VALUES ('10', ?)", {c.k10});
        izracunaj(jan);
        QStringList vrstice;
        for (const auto &r :
             cn().query("SELECT placnik, znesek, datum, nalog FROM odpp WHERE delavec = '0005' "
                        "ORDER BY placnik")
                 .rows) {
            vrstice << r[0].toString() + " " + r[1].toString();
            EXPECT_EQ(r[2].toString(), jan);
            EXPECT_EQ(r[3].toString(), "100");
        }
        EXPECT_EQ(vrstice.join("|"), c.pricakovano);
        EXPECT_EQ(sporocila.contains("NAPAKA!: Zaposleni 0005 ne doseže minimuma!"), c.sporocilo);
    }
    cn().execute("DELETE FROM odpk WHERE sifra = '61'");
    sporocila.clear();
    izracunaj(jan);
    EXPECT_TRUE(sporocila.contains("Napaka: Manjka lestvica davka na izplačane plače!"));
    EXPECT_EQ(stevilo("SELECT COUNT(*) FROM odpp"), 0);
}

TEST_F(Izracun, AdvanceCopyAndItsUndo)
{
    const QString pol = "2024-01-15";
    obracun(pol, "A", 1);
    cn().execute("UPDATE datumobr SET predobracun = ? WHERE datumo = ?", {pol, jan});
    vrstica("0005", pol, "30", 0, 100, 400);
    vrstica("0005", pol, "30", 0, 100, 100);
    izracunaj(pol);
    const qlonglong lasten = vrstica("0005", jan, "30", 0, 100, 600);
    EXPECT_EQ(payroll::calc::pripis_akontacije(cn(), QDate(2024, 1, 31)), 2);
    const auto kopije =
        cn().query("SELECT vrednost, status FROM prometvp WHERE datumo = ? AND tipobracuna = 'A' "
                   "ORDER BY vrednost",
                   {jan})
            .rows;
    ASSERT_EQ(kopije.size(), 2);
    EXPECT_DOUBLE_EQ(kopije[0][0].toDouble(), 100);
    EXPECT_EQ(kopije[0][1].toString(), "O");
    EXPECT_EQ(payroll::calc::storno_pripisa(cn(), QDate(2024, 1, 31)), 2);
    EXPECT_EQ(stevilo("SELECT COUNT(*) FROM prometvp WHERE datumo = ?", {jan}), 1);
    EXPECT_EQ(stevilo("SELECT kljuc FROM prometvp WHERE datumo = ?", {jan}), lasten);
}

TEST_F(Izracun, FinalRunWithholdsOnlyWhatTheAdvanceDidNot)
{
    cn().execute("UPDATE sifzaposleni SET solajsava = '01'");
    const QString pol = "2024-01-15";
    obracun(pol, "A", 1);
    cn().execute("UPDATE datumobr SET predobracun = ? WHERE datumo = ?", {pol, jan});
    vrstica("0005", pol, "30", 0, 100, 400);
    izracunaj(pol);
    vrstica("0005", jan, "30", 0, 100, 600);
    payroll::calc::pripis_akontacije(cn(), QDate(2024, 1, 31));
    izracunaj(jan);
    izracunaj(jan);
    // Month 1000: contribution 155, of which 62 at the advance; tax base 1000 - 155 - 269.04 = 575.96,
    // advance 575.96 x 16 % = 92.1536 -> 92.15; the advance run: 400 - 62 - 269.04 = 68.96 x 16 % = 11.0336
    // -> 11.03.
    struct Primer {
        QString sifra, tipobracuna;
        double osnova, vrednost, olajsava;
    } primeri[] = {
        {"01", "A", 400, 62, 0},
        {"01", "P", 600, 93, 0},
        {"99", "A", 68.96, 11.03, 269.04},
        {"99", "P", 507.00, 81.12, 0},
    };
    for (const Primer &p : primeri) {
        const auto r = vrsta("SELECT osnova, vrednost, olajsava FROM prometp WHERE datumo = ? AND sifra = ? "
                             "AND tipobracuna = ?",
                             {jan, p.sifra, p.tipobracuna});
        ASSERT_FALSE(r.isEmpty()) << p.sifra.toStdString() << p.tipobracuna.toStdString();
        EXPECT_NEAR(r[0].toDouble(), p.osnova, 1e-9) << p.sifra.toStdString() << p.tipobracuna.toStdString();
        EXPECT_NEAR(r[1].toDouble(), p.vrednost, 1e-9)
            << p.sifra.toStdString() << p.tipobracuna.toStdString();
        EXPECT_NEAR(r[2].toDouble(), p.olajsava, 1e-9)
            << p.sifra.toStdString() << p.tipobracuna.toStdString();
    }
    EXPECT_EQ(
        stevilo("SELECT COUNT(*) FROM prometvp WHERE datumo = ? AND tipobracuna = 'A' AND vrednost = 400",
                {jan}),
        1);
}

TEST_F(Izracun, AFinalRunFindsTheAdvancesCopiesAndItsOwnRowsWhateverTheCaseOfTheNumberOnThem)
{
    // The employee's number as he is kept and as his lines and rows carry it: the database matches
    // the two without regard to case, Slovenian letters too.
    const struct {
        QString oznaka, naVrsticah;
    } primeri[] = {{"AB01", "AB01"}, {"AB02", "ab02"}, {"Č03", "č03"}};
    const QString pol = "2024-01-15";
    obracun(pol, "A", 1);
    cn().execute("UPDATE datumobr SET predobracun = ? WHERE datumo = ?", {pol, jan});
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.naVrsticah.toStdString());
        for (const char *t : {"prometvp", "prometp", "sifzaposleni"})
            cn().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        zaposleni(p.oznaka, 0, "100", "01");
        vrstica(p.naVrsticah, pol, "30", 0, 100, 400);
        izracunaj(pol);
        vrstica(p.naVrsticah, jan, "30", 0, 100, 600);
        payroll::calc::pripis_akontacije(cn(), QDate(2024, 1, 31));
        izracunaj(jan);
        // His rows as an earlier spelling of his number left them (the copies of the advance among them).
        cn().execute("UPDATE prometp SET delavec = ?", {p.naVrsticah});
        izracunaj(jan);
        EXPECT_TRUE(napake.isEmpty()) << napake.join('\n').toStdString();
        // As in FinalRunWithholdsOnlyWhatTheAdvanceDidNot: the advance's rows taken off, the second
        // calculation's rows in place of the first one's.
        const auto r = cn().query("SELECT osnova, vrednost FROM prometp WHERE delavec = ? AND datumo = ? "
                                  "AND sifra = '99' AND tipobracuna = 'P'",
                                  {p.oznaka, jan})
                           .rows;
        ASSERT_EQ(r.size(), 1);
        EXPECT_NEAR(r[0][0].toDouble(), 507.00, 1e-9);
        EXPECT_NEAR(r[0][1].toDouble(), 81.12, 1e-9);
    }
}

TEST_F(Izracun, MissingPayTypeStopsOnlyThatEmployeeAndLeavesHimAsHeWas)
{
    zaposleni("0006");
    vrstica("0005", jan, "30", 0, 50, 100);
    const qlonglong k = vrstica("0006", jan, "XX", 0, 50, 100);
    izracunaj(jan);
    ASSERT_EQ(napake.size(), 1);
    EXPECT_EQ(napake[0], "Zaposleni 0006: manjka vrsta plačila s šifro: XX");
    EXPECT_EQ(vrsta("SELECT status, vrednost FROM prometvp WHERE kljuc = ?", {k}),
              (QVector<QVariant>{" ", 100.0}));
    EXPECT_DOUBLE_EQ(stevilo("SELECT vrednost FROM prometvp WHERE delavec = '0005'"), 50);
}

TEST_F(Izracun, SupplementsAreMarkedByTheCalculationOrAlone)
{
    cn().execute("INSERT INTO prometd (delavec, datumo, sifra, stdni, nadan, vrednost, status) "
                 "VALUES ('0005', ?, 'PR', 20, 4.5, 90, ' ')",
                 {jan});
    vrstica("0005", jan, "30", 0, 100, 100);
    struct Korak {
        int delo; // 0 calculation, 1 reversal, 2 supplements alone
        QString status;
        int prometvp;
    } koraki[] = {{0, "O", 1}, {1, " ", 0}, {2, "O", 0}};
    for (const Korak &c : koraki) {
        payroll::calc::IzracunPlace izr(cn(), 2, "marko");
        izr.pripravi(QDate(2024, 1, 31));
        const payroll::calc::PovratniKlici k;
        c.delo == 0   ? izr.izracunaj({}, {}, k)
        : c.delo == 1 ? izr.storniraj({}, {}, k)
                      : izr.obracunajDodatke({}, {}, k);
        const auto r = vrsta("SELECT status, tipobracuna, uporabnik, vrednost FROM prometd");
        EXPECT_EQ(r[0].toString(), c.status) << c.delo;
        EXPECT_DOUBLE_EQ(r[3].toDouble(), 90) << c.delo;
        EXPECT_EQ(stevilo("SELECT COUNT(*) FROM prometvp WHERE status = 'O'"), c.prometvp) << c.delo;
        if (c.status == "O") {
            EXPECT_EQ(r[1].toString() + r[2].toString(), "Pmarko") << c.delo;
        }
    }
}

} // namespace
