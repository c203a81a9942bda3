#include "Vrednost.h"
#include "XmlFixture.h"

using namespace reporting;
using testrep::q;

namespace
{

class XmlIzrazTest : public testrep::XmlFixture
{
protected:
    void SetUp() override
    {
        XmlFixture::SetUp();
        zaokr.appendField("A", ado::adCurrency);
        zaokr.appendField("B", ado::adCurrency);
        zaokr.appendField("C1", ado::adCurrency);
        zaokr.appendField("C2", ado::adCurrency);
        zaokr.appendField("C3", ado::adCurrency);
        zaokr.appendField("N", ado::adVarWChar, 10);
        zaokr.appendField("T", ado::adVarWChar, 10);
        zaokr.appendField("U", ado::adVarWChar, 10);
        zaokr.openFabricated();
        zaokr.addNew();
        for (auto [f, v] : {std::pair{"A", 2.125}, {"B", 2.5}, {"C1", 2.2}, {"C2", 2.3}, {"C3", 2.8}})
            zaokr.setValue(f, v);
        zaokr.setValue("T", q("a"));
        zaokr.setValue("U", q("b"));
        zaokr.update();
        zaokr.moveFirst();
        def = definicija("XML_T.INI", "[RS]\r\nRSNUM=1\r\nRS1=RS0\r\n");
        p = pisec(def);
        p->Rs0 = &zaokr;
        p->PAR = {QVariant(), QVariant(42), QVariant(q("tekst"))};
        p->VAR = {QVariant(), QVariant(q("v1"))};
        ASSERT_TRUE(p->pripravi());
        p->VAR = {QVariant(), QVariant(q("v1"))};
    }

    db::Recordset zaokr;
    QString def;
    std::unique_ptr<XmlPisec> p;
};

// A part that cannot be evaluated is Empty on its own; the parts around it keep their values.
TEST_F(XmlIzrazTest, AFailingPartLeavesTheOtherParts)
{
    struct Primer {
        const char *izraz;
        const char *vrednost;
    };
    const Primer primeri[] = {
        // The quoted "-" is the right part's operator: "'" minus "'b" fails, "a" stays.
        {"RS1.T&'-'&RS1.U", "a"},
        {"RS1.T&(1/0)", "a"},
        {"(1/0)&RS1.U", "b"},
        {"RS1.T&DAT(x)", "a"},
        {"RS1.T&ABS(1/0)", "a0"},
        {"2+(1/0)", "2"},
        {"RS1.T&(CHR(999))&RS1.U", "ab"},
    };
    for (const Primer &pr : primeri)
        EXPECT_EQ(vBesedilo(p->rspolje(q(pr.izraz))), q(pr.vrednost)) << pr.izraz;
}

// Each expression with the text of its value (decimal comma, as the system writes values).
TEST_F(XmlIzrazTest, ExpressionsGroupToTheRightWithoutPrecedence)
{
    struct Primer {
        const char *izraz;
        const char *vrednost;
    };
    const Primer primeri[] = {
        {"10-3-2", "9"},
        {"2*3+4", "14"},
        {"(2*3)+4", "10"},
        {"-5+3", "-8"},
        {"+5", "5"},
        {"7/2", "3,5"},
        {"1/0", ""},
        {"RS1.A!2", "2,13"},
        {"RS1.B!0", "3"},
        {"RS1.C1!50", "2"},
        {"RS1.C2!50", "2,5"},
        {"RS1.C3!50", "3"},
        {"'a-b'", "a-b"},
        {"'a'&'b'", "a'&'b"},
        {"x&'-'", "x-"},
        {"ABS(-5)", "5"},
        {"1+ABS(-5)", "6"},
        {"STR(1+2)", "1+2"},
        {"TRIM( a )", "a"},
        {"LEN('abcd')", "4"},
        {"FN(RS1.N)", "0"},
        {"CHR(65)", "A"},
        {"CHR(138)", "Š"},
        {"DAT(31.12.2023)", "31.12.2023"},
        {"DAA(DAT(31.12.2023))", "01.01.2024"},
        {"3=3", "1"},
        {"2>3", "0"},
        {"b<a", "0"},
        {"1%2", "3"},
        {"3$1", "1"},
        {"RS1.N", ""},
        {"RS31.A", ""},
        {"RS55555555555555555555555.A", ""},
        {"RS1.NIMA", ""},
        {"RSG1.X", ""},
        {"PAR(1)", "42"},
        {"PAR(2)&'!'", "tekst!"},
        {"PAR(9)", ""},
        {"VAR(1)", "v1"},
        {"POZ(X)", ""},
        {"-", "-"},
        {"beseda", "beseda"},
        {"#RS1.B#", "2,5"},
        {"( 1+1 )", "2"},
    };
    for (const Primer &pr : primeri)
        EXPECT_EQ(vBesedilo(p->rspolje(q(pr.izraz))), q(pr.vrednost)) << pr.izraz;
    // A function takes everything to the expression's end as its argument.
    EXPECT_NE(vBesedilo(p->rspolje("ABS(-5)+1")), "6");
    // A count of decimals past a whole number's range: as many as the amount holds,
    // or, below none, the error of a negative count.
    EXPECT_EQ(vBesedilo(p->rspolje("RS1.A!99999999999999999999")), vBesedilo(p->rspolje("RS1.A!4")));
    EXPECT_EQ(vBesedilo(p->rspolje("RS1.A!-99999999999999999999")), vBesedilo(p->rspolje("RS1.A!-1")));
}

TEST(Ozaokrozi, HalfUnitsAndHalvesUp)
{
    struct Primer {
        double znesek;
        int decimale;
        double rezultat;
    };
    const Primer primeri[] = {
        {2.125, 2, 2.13}, {2.5, 0, 3},        {3.5, 0, 4},         {2.2, 50, 2},        {2.3, 50, 2.5},
        {2.8, 50, 3},     {2.25, 50, 2.5},    {2.74, 50, 2.5},     {2.75, 50, 3},       {-2.3, 50, -2.5},
        {2.745, 2, 2.75}, {-2.125, 2, -2.12}, {1.2345, 4, 1.2346}, {1.2345, 6, 1.2346}, {0, 2, 0},
    };
    for (const Primer &pr : primeri)
        EXPECT_EQ(ozaokrozi(Money::fromDouble(pr.znesek), pr.decimale), Money::fromDouble(pr.rezultat))
            << pr.znesek << " ! " << pr.decimale;
    EXPECT_THROW(ozaokrozi(Money::fromInt(1), -1), NapakaVrednosti);
}

TEST(Oblikuj, NumberAndDateFormats)
{
    struct Primer {
        QVariant vrednost;
        const char *oblika;
        const char *besedilo;
    };
    const Primer primeri[] = {
        {QVariant(1234.5), "0.00", "1234,50"},
        {QVariant::fromValue(Money::fromDouble(1234.5)), "#,##0.00", "1.234,50"},
        {QVariant(1234.567), "0", "1235"},
        {QVariant(-0.004), "0.00", "0,00"},
        {QVariant(0.5), "0.##", "0,5"},
        {QVariant(12.0), "0.##", "12"},
        {QVariant(QDate(2023, 12, 31)), "yyyy-mm-dd", "2023-12-31"},
        {QVariant(QDate(2023, 1, 5)), "dd/mm/yy", "05.01.23"},
        {QVariant(QDateTime(QDate(2023, 1, 5), QTime(7, 8, 9))), "d.m.yyyy hh:nn:ss", "5.1.2023 07:08:09"},
        {QVariant(q("besedilo")), "0.00", "besedilo"},
        {QVariant(q("3,5")), "0.00", "3,50"},
        {QVariant(), "0.00", ""},
        // Zeros of the integer part always write their digits.
        {QVariant(7), "000", "007"},
        {QVariant(7.0), "0000", "0007"},
        {QVariant(-7), "000", "-007"},
        {QVariant(0), "000", "000"},
        {QVariant(12345), "000", "12345"},
        {QVariant(7.5), "000.00", "007,50"},
        {QVariant::fromValue(Money::fromInt(7)), "000", "007"},
        {QVariant(1234), "#,#00000", "01.234"},
        {QVariant(q("7")), "000", "007"},
    };
    for (const Primer &pr : primeri)
        EXPECT_EQ(oblikuj(pr.vrednost, q(pr.oblika)), q(pr.besedilo)) << pr.oblika;
}

TEST(Primerjaj, LooselyTypedOrder)
{
    struct Primer {
        QVariant a, b;
        int znak;
    };
    const Primer primeri[] = {
        {QVariant(2.0), QVariant(10.0), -1},
        {QVariant(q("2")), QVariant(q("10")), 1}, // texts by character codes
        {QVariant(5.0), QVariant(q("a")), -1},    // a number is below a text
        {QVariant(), QVariant(0.0), 0},
        {QVariant(), QVariant(q("")), 0},
        {QVariant::fromValue(Money::fromDouble(1.5)), QVariant(1.5), 0},
        {QVariant(QDate(2024, 1, 1)), QVariant(QDate(2023, 1, 1)), 1},
    };
    for (const Primer &pr : primeri) {
        const int r = primerjaj(pr.a, pr.b);
        EXPECT_EQ((r > 0) - (r < 0), pr.znak)
            << vBesedilo(pr.a).toStdString() << " ? " << vBesedilo(pr.b).toStdString();
    }
}

} // namespace
