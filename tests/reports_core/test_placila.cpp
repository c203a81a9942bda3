// The payment rows and the refund rows for ZZZS of calculated runs: the
// employer's rate, the share of the contributions on the minimum-wage
// difference, a span of runs and the refund list of one pay type.

#include "IzracunNa.h"
#include "PlacilaRefundacije.h"
#include "db/Recordset.h"

namespace
{

using reports::IzidPlacil;
using reports::MoznostiPlacil;
using reports::PlacilaRefundacije;

Money z(const char *besedilo)
{
    Money v;
    EXPECT_TRUE(Money::parse(QString::fromLatin1(besedilo), &v)) << besedilo;
    return v;
}

const QString janP = QStringLiteral("2024-01-31");
const QString febP = QStringLiteral("2024-02-29");
const QString pogojJan = QStringLiteral("& status='O'  and  datumo= datevalue('31.01.2024') ");

class Placila : public calctest::IzracunJedro
{
protected:
    void SetUp() override
    {
        IzracunFixture::SetUp();
        // Minimum wage 1000 over a fund of 176 hours: 5.6818... an hour, 5.68 to cents.
        obracun(janP, "P", 1, "L", "D", 1000, 176);
        prispevek("01", "1", 15.5);
        prispevek("08", "2", 8.85);
        prispevek("12", "2", 1.0, "D"); // for extended insurance service only
        prispevek("13", "4", 0.5);
        for (const char *s : {"01", "08", "12", "13"})
            clan("01", s);
        clan("07", "08");
        vp("01", "U", "01", "", 100);
        vp("41", "U", "01", "", 100, {}, "F");
        vp("42", "U", "01", "", 100, {}, "I");
        vp("90", "V", "07", "", 100, {}, "R", "M", "MIN");
        zaposleni("0001", 2.0);
        zaposleni("0002", 10.0);
        cn().execute("UPDATE sifzaposleni SET ben = 1 WHERE oznaka = '0002'");
        cn().execute(
            "UPDATE sifzaposleni SET priimek = 'Šuštar & Žnidaršič', davcna = '12345678' WHERE oznaka "
            "= '0001'");
        vrstica("0001", janP, "01", 136, 100);
        vrstica("0001", janP, "41", 40, 100);
        vrstica("0002", janP, "01", 100, 100);
        vrstica("0002", janP, "41", 50, 100);
        vrstica("0002", janP, "42", 26, 100);
        izracunaj(janP, false, true);
        ASSERT_TRUE(napake.isEmpty()) << napake.join("\n").toStdString();
    }
    MoznostiPlacil moznosti(const QString &par1 = pogojJan)
    {
        MoznostiPlacil mo;
        mo.par1 = par1;
        const auto r = vrsta("SELECT mp, pppm FROM datumobr WHERE datumo = ?", {janP});
        mo.mp = r.value(0);
        mo.pppm = r.value(1);
        return mo;
    }
    // The refund list; its messages are kept in `opozorila` as "title: text".
    std::unique_ptr<db::Recordset> zzzs(PlacilaRefundacije p, const MoznostiPlacil &mo)
    {
        IzidPlacil izid = p.sestaviRSZZZS(mo);
        for (const rv::Izid::Sporocilo &z : izid.sporocila)
            opozorila << (z.naslov + ": " + z.besedilo);
        return std::move(izid.rs);
    }
    QStringList opozorila;
};

// The run as calculated: 0001 (2.00 an hour) 01 136 h = 272.00, 41 40 h = 80.00, and the
// minimum-wage line 90 whose 648.00 = 1000 - 176 h x 2.00 is not paid out; 0002 (10.00,
// extended service) 01 100 h = 1000, 41 50 h = 500, 42 26 h = 260.
// Employer's rates of group 01 (kinds 2 and 4): 08 8.85 + 13 0.5 = 9.35 %, with the
// extended-service 12 1.0 also 10.35 % for 0002; group 07: 08 8.85 %.
struct Placilo {
    const char *delavec, *priimek, *vp, *ure, *znesek, *prispevki;
};

void preveriPlacila(db::Recordset &rs, const std::vector<Placilo> &pricakovano)
{
    ASSERT_EQ(rs.recordCount(), int(pricakovano.size()));
    rs.moveFirst();
    for (const Placilo &p : pricakovano) {
        SCOPED_TRACE(std::string(p.delavec) + " " + p.vp);
        EXPECT_EQ(rs.date("datumo"), QDate(2024, 1, 31));
        EXPECT_EQ(rs.text("delavec"), p.delavec);
        EXPECT_EQ(rs.text("priimek"), QString::fromUtf8(p.priimek));
        EXPECT_EQ(rs.text("vp"), p.vp);
        EXPECT_EQ(rs.text("opisvp"), QStringLiteral("VP ") + p.vp);
        EXPECT_EQ(rs.money("ure"), z(p.ure));
        EXPECT_EQ(rs.money("znesek"), z(p.znesek));
        EXPECT_EQ(rs.money("prispevki"), z(p.prispevki));
        rs.moveNext();
    }
}

TEST_F(Placila, PaymentsOnlyRefundsOrAll)
{
    PlacilaRefundacije p(cn());
    auto mo = moznosti();
    auto samo = p.sestaviRS(mo);
    preveriPlacila(*samo, {
                              {"0001", "Šuštar & Žnidaršič Ime", "41", "40", "80", "7.48"}, // 80 x 9.35 %
                              {"0002", "Priimek0002 Ime", "41", "50", "500", "51.75"},      // 500 x 10.35 %
                              {"0002", "Priimek0002 Ime", "42", "26", "260", "26.91"},      // 260 x 10.35 %
                          });
    mo.samoRefund = false;
    auto vsa = p.sestaviRS(mo);
    // Sorted by pay type; lines of one pay type in the order read.
    preveriPlacila(*vsa, {
                             {"0001", "Šuštar & Žnidaršič Ime", "01", "136", "272", "25.432"}, // 272 x 9.35 %
                             {"0002", "Priimek0002 Ime", "01", "100", "1000", "103.50"}, // 1000 x 10.35 %
                             {"0001", "Šuštar & Žnidaršič Ime", "41", "40", "80", "7.48"},
                             {"0002", "Priimek0002 Ime", "41", "50", "500", "51.75"},
                             {"0002", "Priimek0002 Ime", "42", "26", "260", "26.91"},
                             // the part not paid out counts: 0 + 648, x 8.85 %
                             {"0001", "Šuštar & Žnidaršič Ime", "90", "0", "648", "57.348"},
                         });
    vsa->moveFirst();
    EXPECT_EQ(vsa->money("urna"), z("2"));
    // A line of an unknown employee or pay type is left out.
    cn().execute("UPDATE prometvp SET delavec = '0099' WHERE delavec = '0002' AND vp = '42'");
    cn().execute("UPDATE prometvp SET vp = '77' WHERE delavec = '0002' AND vp = '41'");
    EXPECT_EQ(p.sestaviRS(mo)->recordCount(), 4);
}

TEST_F(Placila, ExtendedServiceCountsOnlyForAnEmployeeWhoHasIt)
{
    PlacilaRefundacije p(cn());
    auto mo = moznosti();
    const struct {
        const char *zaposleni, *ben, *prispevki;
    } primeri[] = {
        {"0002", "1", "51.75"}, // 500 x (8.85 + 1.0 + 0.5) %
        {"0002", "0", "46.75"}, // 500 x (8.85 + 0.5) %
    };
    for (const auto &c : primeri) {
        cn().execute("UPDATE sifzaposleni SET ben = ? WHERE oznaka = ?", {c.ben, c.zaposleni});
        auto rs = p.sestaviRS(mo);
        rs->moveFirst();
        ASSERT_TRUE(rs->find("delavec = '0002'"));
        EXPECT_EQ(rs->money("prispevki"), z(c.prispevki)) << c.ben;
    }
    // A group without kinds 2 and 4 gives 0.
    cn().execute("DELETE FROM sk_prisp WHERE sifra = '01' AND sifra_p <> '01'");
    auto rs = p.sestaviRS(mo);
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        EXPECT_EQ(rs->money("prispevki"), Money());
}

// prispmin of 0001's refund 41, by hand: D = 648.00 (the whole difference), C = 648 x 8.85 %
// = 57.35, m = 1000 / 176 = 5.6818... = 5.68; r = vrednost / ure to four decimals; s = (m - r)
// x ure to cents, taken as D when above D or within 0.5 of it; prispmin = s / D x C.
TEST_F(Placila, RefundRowsShareOfTheMinimumWageDifference)
{
    PlacilaRefundacije p(cn());
    const struct {
        const char *primer;
        double ur, vrednost;
        const char *prispmin;
    } primeri[] = {
        // r = 2.0000, s = 3.68 x 40 = 147.20, 147.20 / 648 x 57.35 = 13.02771...
        {"below the minimum", 40, 80, "13.0277"},
        // r = 100 / 30 = 3.3333, s = 2.3467 x 30 = 70.401 = 70.40; 70.40 / 648 x 57.35 = 6.23061...
        {"rate to four decimals", 30, 100, "6.2306"},
        // r = 6.0000 >= m: s = 0
        {"at or above the minimum", 40, 240, "0"},
        // r = 0.2000, s = 5.48 x 400 = 2192.00 > D: s = D, prispmin = C
        {"capped at D", 400, 80, "57.35"},
        // r = 352.09 / 176 = 2.0005, s = 3.6795 x 176 = 647.592 = 647.59; |648 - 647.59| < 0.5: s = D
        {"within half of D", 176, 352.09, "57.35"},
        // no hours: s = 0, far from D
        {"no hours", 0, 80, "0"},
    };
    for (const auto &c : primeri) {
        cn().execute("UPDATE prometvp SET ur = ?, vrednost = ? WHERE delavec = '0001' AND vp = '41'",
                     {c.ur, c.vrednost});
        auto rs = zzzs(p, moznosti());
        ASSERT_EQ(rs->recordCount(), 2) << c.primer;
        // Sorted by surname: Priimek0002 before Šuštar.
        rs->moveFirst();
        EXPECT_EQ(rs->text("delavec"), "0002");
        EXPECT_EQ(rs->money("prispmin"), Money()) << "no group 07 rows";
        rs->moveNext();
        EXPECT_EQ(rs->text("delavec"), "0001");
        EXPECT_EQ(rs->text("davcna"), "12345678");
        EXPECT_EQ(rs->text("priimek"), QStringLiteral("Šuštar & Žnidaršič Ime"));
        EXPECT_EQ(rs->text("vp"), "41");
        EXPECT_EQ(rs->date("datumo"), QDate(2024, 1, 31));
        EXPECT_EQ(rs->money("ure"), Money::fromDouble(c.ur)) << c.primer;
        EXPECT_EQ(rs->money("vrednost"), Money::fromDouble(c.vrednost)) << c.primer;
        EXPECT_EQ(rs->money("prispevki"), Money::fromDouble(c.vrednost).times(Money::fromDouble(0.0935)))
            << c.primer;
        EXPECT_EQ(rs->money("prispmin"), z(c.prispmin)) << c.primer;
    }
    // D below 0.5: s = D whatever the hours, so prispmin = C.
    cn().execute("UPDATE prometp SET osnova = 0.4 WHERE sk_prisp = '07'");
    auto rs = zzzs(p, moznosti());
    rs->moveLast();
    EXPECT_EQ(rs->money("prispmin"), z("57.35"));
    EXPECT_TRUE(opozorila.isEmpty());
}

// Two runs: C summed over both, D the smallest base, m from the run of the from date.
TEST_F(Placila, RefundsOverASpanOfRuns)
{
    obracun(febP, "P", 1, "L", "D", 1200, 160);
    vrstica("0001", febP, "01", 100, 100);
    vrstica("0001", febP, "41", 60, 100);
    izracunaj(febP, false, true);
    ASSERT_TRUE(napake.isEmpty()) << napake.join("\n").toStdString();
    // February: 160 h x 2.00 = 320, difference 1200 - 320 = 880, C 880 x 8.85 % = 77.88.
    EXPECT_DOUBLE_EQ(stevilo("SELECT osnova FROM prometp WHERE sk_prisp = '07' AND datumo = ?", {febP}), 880);
    PlacilaRefundacije p(cn());
    auto rs = zzzs(p, moznosti(QStringLiteral("& status='O'  and  datumo>=datevalue('31.01.2024') and  "
                                              "datumo<=datevalue('29.02.2024')")));
    rs->moveLast();
    EXPECT_EQ(rs->date("datumo"), QDate(2024, 2, 29));
    EXPECT_EQ(rs->money("ure"), z("100"));
    EXPECT_EQ(rs->money("vrednost"), z("200"));
    // C = 57.35 + 77.88 = 135.23, D = min(648, 880) = 648, m = 5.68 (January's), r = 2.0000,
    // s = 3.68 x 100 = 368.00; 368 / 648 x 135.23 = 76.79733...
    EXPECT_EQ(rs->money("prispmin"), z("76.7973"));
}

// Without the minimum wage or the hours fund of the run: the warning once for every row
// with a difference (two refund pay types of 0001), none for 0002; m = 0 gives s = 0.
TEST_F(Placila, WarningOncePerRowWithoutTheMinimumWage)
{
    vp("43", "U", "01", "", 100, {}, "F");
    cn().execute("INSERT INTO prometvp (delavec, datumo, vp, ur, urna, vrednost, neizplacano, status) VALUES "
                 "('0001', ?, '43', 10, 2, 20, 0, 'O')",
                 {janP});
    for (const char *brez : {"mp", "pppm"}) {
        opozorila.clear();
        auto mo = moznosti();
        (QLatin1String(brez) == QLatin1String("mp") ? mo.mp : mo.pppm) = QVariant();
        auto rs = zzzs(PlacilaRefundacije(cn()), mo);
        ASSERT_EQ(rs->recordCount(), 3);
        EXPECT_EQ(
            opozorila,
            QStringList(2, QStringLiteral("Opozorilo: Pri obračunu ni vnešen fond ur ali višina razlike do "
                                          "minimalne plače - prispevki do min.plače od refundacij ne bodo "
                                          "prikazani!")))
            << brez;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            EXPECT_EQ(rs->money("prispmin"), Money()) << brez;
    }
}

// The refund list of one pay type: the lines take the pay-type condition, the difference
// rows of `prometp` (which have no pay type) only the run and employee conditions.
TEST_F(Placila, RefundListWithAPayTypeChosen)
{
    auto mo = moznosti(pogojJan + QStringLiteral(" and vp ='41'   "));
    mo.par1Prometp = pogojJan;
    auto rs = zzzs(PlacilaRefundacije(cn()), mo);
    ASSERT_EQ(rs->recordCount(), 2);
    rs->moveLast();
    EXPECT_EQ(rs->money("prispmin"), z("13.0277"));
    // A selection without calculated lines gives no rows.
    mo.par1 = mo.par1Prometp = QStringLiteral("& status='O'  and  datumo= datevalue('29.02.2024') ");
    EXPECT_EQ(zzzs(PlacilaRefundacije(cn()), mo)->recordCount(), 0);
    EXPECT_EQ(PlacilaRefundacije(cn()).sestaviRS(mo)->recordCount(), 0);
}

// For SQL Server every statement with the selection is rewritten (the date as 'yyyymmdd');
// the difference rows are asked without the pay-type condition. Here the rewritten
// statements run on the SQLite file and find nothing.
TEST_F(Placila, StatementsRewrittenForSqlServer)
{
    auto mo = moznosti(pogojJan + QStringLiteral(" and vp ='41'   "));
    mo.par1Prometp = pogojJan;
    mo.sqlRV = true;
    QStringList poslano;
    mo.poslano = [&](const QString &sql) { poslano << sql; };
    zzzs(PlacilaRefundacije(cn()), mo);
    PlacilaRefundacije(cn()).sestaviRS(mo);
    ASSERT_EQ(poslano.size(), 3);
    for (const QString &sql : poslano) {
        EXPECT_TRUE(sql.contains("DATUMO= '20240131'")) << sql.toStdString();
        EXPECT_FALSE(sql.contains("DATEVALUE", Qt::CaseInsensitive)) << sql.toStdString();
    }
    EXPECT_TRUE(poslano[0].contains("GROUP BY DELAVEC,VP")) << poslano[0].toStdString();
    EXPECT_TRUE(poslano[0].contains("VP ='41'")) << poslano[0].toStdString();
    EXPECT_TRUE(poslano[1].startsWith("SELECT DELAVEC, SUM(VREDNOST)")) << poslano[1].toStdString();
    EXPECT_FALSE(poslano[1].contains("'41'")) << poslano[1].toStdString();
    EXPECT_TRUE(poslano[2].contains("VP ='41'")) << poslano[2].toStdString();
}

} // namespace
