// The contribution breakdown of a calculated run: the split by the two bases,
// the income-tax advance per employee and the summary rows.

#include "IzracunNa.h"
#include "RazclenitevPrispevkov.h"
#include "db/Recordset.h"

namespace
{

using reports::MoznostiRazclenitve;
using reports::RazclenitevPrispevkov;

Money m(const char *besedilo)
{
    Money z;
    EXPECT_TRUE(Money::parse(QString::fromLatin1(besedilo), &z)) << besedilo;
    return z;
}

// Worked ratios: K is held to four decimals before it divides.
TEST(RazdeliZnesek, RatioHeldToFourDecimals)
{
    const struct {
        const char *znesek, *r, *f;
        int decimale;
        const char *delR, *delF;
    } primeri[] = {
        {"10000", "1000", "300", 2, "7692.29", "2307.71"}, // K 4.3333, not the exact 2307.69
        {"100", "1000", "500", 2, "66.67", "33.33"},       // K 3.0000
        {"100", "1000", "500", 1, "66.7", "33.3"},         // one decimal for a company without euro
        {"100", "0", "500", 2, "0", "100"},                // no r base: all on the f side
        {"100", "0", "0", 2, "0", "100"},                  // neither base: the f side too
        {"100", "500", "0", 2, "100", "0"},                // no f base: all on the r side
        {"-100", "1000", "500", 2, "-66.67", "-33.33"},    // a negative amount splits alike
    };
    for (const auto &p : primeri) {
        const auto d = reports::razdeliZnesek(m(p.znesek), m(p.r), m(p.f), p.decimale);
        EXPECT_EQ(d.r, m(p.delR)) << p.znesek << " " << p.r << " " << p.f;
        EXPECT_EQ(d.f, m(p.delF)) << p.znesek << " " << p.r << " " << p.f;
    }
}

const QString janR = QStringLiteral("2024-01-31");
const QString par1Jan = QStringLiteral("& true  and  datumo= datevalue('31.01.2024') ");

struct Vrstica {
    QString sifra, opis, tip;
    const char *osnovar, *osnovaf, *procent, *znesek, *znesekr, *znesekf;
};

class Razclenitev : public calctest::IzracunJedro
{
protected:
    void SetUp() override
    {
        IzracunFixture::SetUp();
        obracun(janR);
        lestvica2012();
        // Group 01: from gross (account 2032), on gross (2031) and municipal on gross (education).
        prispevek("01", "1", 15.5);
        prispevek("06", "2", 6.56);
        prispevek("10", "4", 0.5);
        for (const char *s : {"01", "06", "10"})
            clan("01", s);
        vp("30", "V", "01", "10");                      // overhead pay
        vp("40", "V", "01", "10", QVariant(), {}, "F"); // refund
        vp("50", "V", "01", "10", QVariant(), {}, "I"); // disability benefit
        vp("60", "V", "", "10");                        // taxed, without contributions
        zaposleni("0005");
        zaposleni("0007");
        vrstica("0005", janR, "30", 0, 100, 1000);
        vrstica("0005", janR, "40", 0, 100, 300);
        vrstica("0005", janR, "60", 0, 100, 200);
        vrstica("0007", janR, "30", 0, 100, 500);
        vrstica("0007", janR, "50", 0, 100, 500);
        izracunaj(janR);
        ASSERT_TRUE(napake.isEmpty()) << napake.join("\n").toStdString();
    }
    std::unique_ptr<db::Recordset> sestavi(MoznostiRazclenitve mo = {})
    {
        if (mo.par1.isEmpty())
            mo.par1 = par1Jan;
        RazclenitevPrispevkov r(cn(), cn());
        auto rs = r.sestaviRS(mo);
        skupno = r.skupno();
        return rs;
    }
    void preveri(db::Recordset &rs, const std::vector<Vrstica> &pricakovano)
    {
        ASSERT_EQ(rs.recordCount(), int(pricakovano.size()));
        rs.moveFirst();
        for (const Vrstica &v : pricakovano) {
            SCOPED_TRACE(v.sifra.toStdString());
            EXPECT_EQ(rs.text("sifra"), v.sifra);
            EXPECT_EQ(rs.text("opis"), v.opis);
            EXPECT_EQ(rs.text("tip"), v.tip);
            EXPECT_EQ(rs.money("osnovar"), m(v.osnovar));
            EXPECT_EQ(rs.money("osnovaf"), m(v.osnovaf));
            if (v.procent)
                EXPECT_EQ(rs.money("procent"), m(v.procent));
            else
                EXPECT_TRUE(rs.value("procent").isNull());
            EXPECT_EQ(rs.money("znesek"), m(v.znesek));
            EXPECT_EQ(rs.money("znesekr"), m(v.znesekr));
            EXPECT_EQ(rs.money("znesekf"), m(v.znesekf));
            EXPECT_EQ(rs.money("znesekr") + rs.money("znesekf"), rs.money("znesek"));
            rs.moveNext();
        }
    }
    reports::SkupnoRazclenitve skupno;
};

// What the calculation wrote for the run: 0005 has group lines 30 (1000) and 40 (300), 0007
// has 30 (500) and 50 (500); line 60 (200) of 0005 reaches no contribution.
//   01 15.5 %: 0005 1300 x 15.5 % = 201.50, 0007 1000 x 15.5 % = 155.00; together 356.50
//   06 6.56 %: 85.28 + 65.60 = 150.88;   10 0.5 %: 6.50 + 5.00 = 11.50
//   advances ("99"): 0005 278.72, 0007 156.28; together 435.00
TEST_F(Razclenitev, RowsTaxRowAndSummaryOfARun)
{
    EXPECT_DOUBLE_EQ(stevilo("SELECT vrednost FROM prometp WHERE delavec = '0005' AND sifra = '99'"), 278.72);
    EXPECT_DOUBLE_EQ(stevilo("SELECT vrednost FROM prometp WHERE delavec = '0007' AND sifra = '99'"), 156.28);
    auto rs = sestavi();
    // "Invalidnine" alone: line 50 (500) is the f side; 30, 40, 30 (1800) the r side.
    // K = (1800 + 500) / 500 = 4.6000.
    // Advance: 0005 has no f line with a tax group, all 278.72 on r; 0007 has 500 and 500,
    // K = 2.0000, f = 156.28 / 2 = 78.14. r = 278.72 + 78.14 = 356.86.
    // Gross: r 1000 + 300 + 200 + 500 = 2000, f 500.
    preveri(
        *rs,
        {
            {"01", "Prispevek 01", "1", "1800", "500", "15.5", "356.50", "279.00", "77.50"}, // 356.50 / 4.6
            {"06", "Prispevek 06", "2", "1800", "500", "6.56", "150.88", "118.08", "32.80"}, // 150.88 / 4.6
            {"10", "Prispevek 10", "4", "1800", "500", "0.5", "11.50", "9.00", "2.50"},      // 11.50 / 4.6
            {"99", "Akontacija dohodnine ", "5", "0", "0", "0", "435.00", "356.86", "78.14"},
            {"A", "OSNOVA = BRUTO + BONITETE:", "A", "0", "0", "0", "2500", "2000", "500"},
            {"B", "PRISPEVKI IZ BRUTA:", "B", "0", "0", "15.5", "356.50", "279.00", "77.50"},
            // B + advance: 279.00 + 356.86 = 635.86, 77.50 + 78.14 = 155.64
            {"C", "PRISPEVKI IZ BRUTA IN DAVEK:", "C", "0", "0", "0", "791.50", "635.86", "155.64"},
            // gross - B - advance: 2000 - 279.00 - 356.86 = 1364.14, 500 - 77.50 - 78.14 = 344.36
            {"D", "NETO PLAČE + BONITETE:", "D", "0", "0", "0", "1708.50", "1364.14", "344.36"},
            // on gross: 06 and 10, rates 6.56 + 0.5 = 7.06; 118.08 + 9.00 = 127.08, 32.80 + 2.50 = 35.30
            {"E", "PRISPEVKI NA BRUTO:", "E", "0", "0", "7.06", "162.38", "127.08", "35.30"},
            // and no payroll tax
            {"F", "PRISPEVKI NA BRUTO IN DAVEK:", "F", "0", "0", "0", "162.38", "127.08", "35.30"},
        });
    // PAR(7) to PAR(9): paid gross r, from-gross r, advance r.
    EXPECT_EQ(skupno.izplacanBrutoR, m("2000"));
    EXPECT_EQ(skupno.izBrutaR, m("279.00"));
    EXPECT_EQ(skupno.dohodninaR, m("356.86"));
}

// Both kinds ticked: lines 40 (300) and 50 (500) on the f side, K = 2300 / 800 = 2.8750.
// A self-employed person adds G to J: account 2030 the advance, 2031 code 06, 2032 code 01,
// education code 10.
TEST_F(Razclenitev, BothKindsAndTheSelfEmployedRows)
{
    cn().execute("UPDATE sifzaposleni SET razmerje = 'Z' WHERE oznaka = '0007'");
    MoznostiRazclenitve mo;
    mo.ref = true;
    mo.samozaposleni = RazclenitevPrispevkov::imaSamozaposlene(cn(), false, {});
    ASSERT_TRUE(mo.samozaposleni);
    auto rs = sestavi(mo);
    // Advance: 0005 r 1000 + 200, f 300: K = 1500 / 300 = 5.0000, f = 278.72 / 5 = 55.744 = 55.74;
    // 0007 as before 78.14. f = 55.74 + 78.14 = 133.88, r = 435.00 - 133.88 = 301.12.
    preveri(
        *rs,
        {
            {"01", "Prispevek 01", "1", "1500", "800", "15.5", "356.50", "232.50",
             "124.00"},                                                                     // 356.50 / 2.875
            {"06", "Prispevek 06", "2", "1500", "800", "6.56", "150.88", "98.40", "52.48"}, // 150.88 / 2.875
            {"10", "Prispevek 10", "4", "1500", "800", "0.5", "11.50", "7.50", "4.00"},     // 11.50 / 2.875
            {"99", "Akontacija dohodnine ", "5", "0", "0", "0", "435.00", "301.12", "133.88"},
            // gross r 1000 + 200 + 500 = 1700, f 300 + 500 = 800
            {"A", "OSNOVA = BRUTO + BONITETE:", "A", "0", "0", "0", "2500", "1700", "800"},
            {"B", "PRISPEVKI IZ BRUTA:", "B", "0", "0", "15.5", "356.50", "232.50", "124.00"},
            {"C", "PRISPEVKI IZ BRUTA IN DAVEK:", "C", "0", "0", "0", "791.50", "533.62", "257.88"},
            // 1700 - 232.50 - 301.12 = 1166.38; 800 - 124.00 - 133.88 = 542.12
            {"D", "NETO PLAČE + BONITETE:", "D", "0", "0", "0", "1708.50", "1166.38", "542.12"},
            {"E", "PRISPEVKI NA BRUTO:", "E", "0", "0", "7.06", "162.38", "105.90", "56.48"},
            {"F", "PRISPEVKI NA BRUTO IN DAVEK:", "F", "0", "0", "0", "162.38", "105.90", "56.48"},
            {"G", "Zasebiki - KONTO 2030:", "G", "0", "0", "0", "435.00", "301.12", "133.88"},
            {"H", "Zasebiki - KONTO 2031:", "H", "0", "0", "0", "150.88", "98.40", "52.48"},
            {"I", "Zasebiki - KONTO 2032:", "I", "0", "0", "0", "356.50", "232.50", "124.00"},
            {"J", "Zasebiki - Prisp. za izobr.:", "J", "0", "0", "0", "11.50", "7.50", "4.00"},
        });
    // Paid gross r is the r side's amount alone.
    EXPECT_EQ(skupno.izplacanBrutoR, m("1700"));
}

// Neither box: every line on the r side, the f columns 0 throughout.
TEST_F(Razclenitev, NeitherKindTicked)
{
    MoznostiRazclenitve mo;
    mo.inval = false;
    auto rs = sestavi(mo);
    ASSERT_EQ(rs->recordCount(), 3 + 1 + 6);
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        EXPECT_EQ(rs->money("osnovaf"), Money()) << rs->text("sifra").toStdString();
        EXPECT_EQ(rs->money("znesekf"), Money()) << rs->text("sifra").toStdString();
        EXPECT_EQ(rs->money("znesekr"), rs->money("znesek")) << rs->text("sifra").toStdString();
    }
    rs->moveFirst();
    EXPECT_TRUE(rs->find("sifra = '01'"));
    EXPECT_EQ(rs->money("osnovar"), m("2300"));
}

// The dialog sorts by `sifra`: the codes, the tax row, the letters; an unknown code of a
// group stays blank with its bases and enters no total.
TEST_F(Razclenitev, SortOrderAndACodeMissingFromTheContributions)
{
    clan("01", "00");
    auto rs = sestavi();
    rs->setSort(QStringLiteral("sifra"));
    QStringList sifre;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        sifre << rs->text("sifra");
    EXPECT_EQ(sifre, QStringList({"00", "01", "06", "10", "99", "A", "B", "C", "D", "E", "F"}));
    rs->moveFirst();
    ASSERT_TRUE(rs->find("sifra = '00'"));
    EXPECT_EQ(rs->text("opis"), " ");
    EXPECT_EQ(rs->text("tip"), " ");
    EXPECT_EQ(rs->money("osnovar"), m("1800"));
    EXPECT_EQ(rs->money("znesek"), Money());
}

// A selection without calculated lines: no row at all, the totals 0; a selection whose
// pay types reach no contribution: no row, but the paid gross stays.
TEST_F(Razclenitev, NoLinesAndNoContributions)
{
    MoznostiRazclenitve mo;
    mo.par1 = QStringLiteral("& true  and  datumo= datevalue('29.02.2024') ");
    EXPECT_EQ(sestavi(mo)->recordCount(), 0);
    EXPECT_EQ(skupno.izplacanBrutoR, Money());
    cn().execute("UPDATE vp SET sk_prisp = '' WHERE sifra <> '60'");
    mo.par1 = par1Jan + QStringLiteral(" and  delavec='0005'   ");
    EXPECT_EQ(sestavi(mo)->recordCount(), 0);
    EXPECT_EQ(skupno.izplacanBrutoR, m("1500"));
    EXPECT_EQ(skupno.izBrutaR, Money());
    EXPECT_EQ(skupno.dohodninaR, Money());
}

// For SQL Server the lines, the sums per code and the advances per employee are asked in
// Transact-SQL; the rewritten statements find nothing on the SQLite file.
TEST_F(Razclenitev, StatementsRewrittenForSqlServer)
{
    MoznostiRazclenitve mo;
    mo.sqlRV = true;
    QStringList poslano;
    mo.poslano = [&](const QString &sql) { poslano << sql; };
    sestavi(mo);
    ASSERT_EQ(poslano.size(), 1);
    EXPECT_TRUE(poslano[0].startsWith("SELECT DELAVEC, VP, VREDNOST, NEIZPLACANO FROM PROMETVP"))
        << poslano[0].toStdString();
    EXPECT_TRUE(poslano[0].contains("DATUMO= '20240131'")) << poslano[0].toStdString();
    EXPECT_FALSE(poslano[0].contains("TRUE")) << poslano[0].toStdString();
}

// A line whose pay type is not in `vp` counts nowhere; an employee without a line of a
// taxed pay type has both tax bases 0 and his whole advance on the f side.
TEST_F(Razclenitev, UnknownPayTypeAndNoTaxedLine)
{
    cn().execute(
        "INSERT INTO prometvp (delavec, datumo, vp, vrednost, neizplacano, status) VALUES ('0005', ?, "
        "'77', 999.99, 0, 'O')",
        {janR});
    cn().execute("UPDATE vp SET sk_za_doh = NULL");
    auto rs = sestavi();
    ASSERT_EQ(rs->recordCount(), 3 + 1 + 6);
    rs->moveFirst();
    ASSERT_TRUE(rs->find("sifra = 'A'"));
    EXPECT_EQ(rs->money("znesek"), m("2500"));
    rs->moveFirst();
    ASSERT_TRUE(rs->find("sifra = '99'"));
    EXPECT_EQ(rs->money("znesekr"), Money());
    EXPECT_EQ(rs->money("znesekf"), m("435.00")); // 278.72 + 156.28
    EXPECT_EQ(skupno.izplacanBrutoR, m("2000"));
}

} // namespace
