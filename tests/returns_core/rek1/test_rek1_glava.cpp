// The header boxes of both REK-1 builders on one salary run with an advance.

#include "db/DbError.h"
#include "rek1/Rek1Na.h"
#include "rek1/Rek1Zapis.h"

namespace
{

using namespace rek1test;

class Rek1Glava : public Rek1Jedro
{
};

TEST_F(Rek1Glava, RecordsHaveTheirFieldsInOrderWithTypesAndSizes)
{
    auto r1 = returns::rek1::novZapisRek1(false);
    auto r8 = returns::rek1::novZapisRek1(true);
    EXPECT_EQ(r1->fieldCount(), 155);
    EXPECT_EQ(r8->fieldCount(), 243);
    struct Primer {
        int r8Pos;
        const char *ime;
        int tip, velikost;
    } primeri[] = {{0, "a010", 202, 40},    {3, "XMLVDOK", 202, 30},    {56, "a405a", 202, 30},
                   {113, "a607e", 202, 30}, {144, "ODIPYEAR", 202, 15}, {170, "aa005", 11, 0},
                   {177, "aa051a", 202, 4}, {242, "aa101P", 6, 0},      {239, "aa101TP", 202, 1}};
    for (const Primer &p : primeri) {
        EXPECT_EQ(r8->field(p.r8Pos).name, QString::fromLatin1(p.ime));
        EXPECT_EQ(r8->field(p.r8Pos).type, p.tip) << p.ime;
        EXPECT_EQ(r8->field(p.r8Pos).definedSize, p.velikost) << p.ime;
    }
    EXPECT_EQ(r1->field(r1->fieldCount() - 1).name, "ODIPS_D");
    EXPECT_EQ(r1->fieldIndex("odip1_s"), r1->fieldIndex("ODIP1_S"));
    EXPECT_EQ(r8->fieldIndex("xmlVdok"), 3);
}

TEST_F(Rek1Glava, BoxesOfBothBuilders)
{
    auto r1 = gradi(false);
    auto r8 = gradi(true);
    ASSERT_EQ(r1->recordCount(), 1);
    ASSERT_EQ(r8->recordCount(), 1);
    // Identification and period.
    preveri(*r1, "R1",
            {{"a010", "1001 januar"},
             {"a010XML", "1001"},
             {"a011", "JANUAR  2024"},
             {"a011XML", "01.2024"},
             {"a012", "10.02.2024"}});
    preveri(*r8, "R8",
            {{"XMLTIP", "O"},
             {"XMLVDOK", ""},
             {"a010", "1001 januar"},
             {"a010XML", "1001"},
             {"a011", "JANUAR  2024"},
             {"a011XML", "01.2024"},
             {"a011aXML", {}},
             {"a012", "10.02.2024"},
             {"a012a", "12.02.2024"},
             {"a012b", "1"}});
    // Income: P/A lines of both kinds; the posted worker's 800 only in the 2008 generation.
    const double pa1 = 1000 + 50 + 600 + 100 + 500 + 300 + 40 + 20 + 10 + 5 + 70, pa8 = pa1 + 800;
    const double cb = 1000 + 800 + 600 + 500 + 300 + 50 + 100 + 20 + 10 + 5 + 70;
    preveri(*r1, "R1",
            {{"a101", pa1}, {"a102", 0},   {"a103", 0},        {"a102D", pa1}, {"a103D", pa1}, {"a104", 20},
             {"a105", 140}, {"a106", 100}, {"a107", 15},       {"a108", 50},   {"a109", 50},   {"a110", 0},
             {"a115", 0},   {"a116", 0},   {"a117", 0},        {"a120", 0},    {"a121", 0},    {"a122", 0},
             {"a123", 0},   {"a124", 670}, {"a301", cb - 100}, {"a302", 0},    {"a303", 15},   {"a304", 70},
             {"a306", 0},   {"a308", 670}});
    preveri(*r8, "R8",
            {{"a101", pa8},
             {"a102", 0},
             {"a102D", 0},
             {"a103D", 0},
             {"a104", 20},
             {"a105", 140},
             {"a107", 15},
             {"a108", 50},
             {"a109", 0},
             {"a110", 0},
             {"a111", 0},
             {"a112", 0},
             {"a113", 0},
             {"a114", 0},
             {"a115", 670},
             {"a116", {}},
             {"a117", {}},
             {"a118", 0},
             {"a119", 0},
             {"a124", 670},
             {"a301", cb - 100},
             {"a304", 70},
             {"a306", 600 + 100 + 70},
             {"a307", 0},
             {"a308", 670}});
    // Tax, counts and net: T = contributions 01, 02 and the three tax rows.
    const double T = 10.004 + 10.004 + 160 + 50 + 48;
    for (auto *rs : {r1.get(), r8.get()})
        preveri(*rs, "tax",
                {{"a201", 1500},
                 {"a202", 300},
                 {"a203", 500},
                 {"a401", 210},
                 {"a402", 50},
                 {"a403", 48},
                 {"a404", 0},
                 {"a405", 258},
                 {"a405a", "SI56 0110 0000 0000 099"},
                 {"a013a", 1},
                 {"a014", 1}});
    preveri(*r1, "R1", {{"a013", 4}, {"a015", 2331.99}});
    EXPECT_EQ(r1->money("a015"), (Money::fromDouble(pa1 - T - 50 - 20 - 15)).round(2));
    preveri(*r8, "R8", {{"a013", 3}, {"a015", 3131.99}});
    // Contributions: two codes of 10.004 give 10.00 each and 20.00 in total.
    for (auto *rs : {r1.get(), r8.get()})
        preveri(*rs, "contrib", {{"a501a", 11},     {"a501b", "SI56 0110 0000 0000 001"},
                                 {"a501d", 10.00},  {"a502d", 10.00},
                                 {"a501c", 0},      {"a503d", 0},
                                 {"a505a", 20},     {"a506a", 21},
                                 {"a507a", {}},     {"a507c", 0},
                                 {"a507d", 20.00},  {"a601a", 10},
                                 {"a601d", 100.60}, {"a602d", 100.60},
                                 {"a605d", 0},      {"a606c", 0},
                                 {"a606d", 201.20}, {"a606a", {}},
                                 {"a701a", 5},      {"a701c", 1000},
                                 {"a701d", 50},     {"a702a", {}},
                                 {"a706d", 50},     {"a801a", 2},
                                 {"a801b", 20},     {"a802a", 2},
                                 {"a802b", 35},     {"a803a", {}},
                                 {"ODIP1_N", {}}});
    preveri(*r8, "R8", {{"a607a", {}}, {"a607e", {}}});
}

TEST_F(Rek1Glava, TolarsRoundEachCodeAndEachLineToTheEvenNeighbour)
{
    vhod.zaokrObrazec = 0;
    auto r1 = gradi(false);
    preveri(*r1, "R1", {{"a601d", 101}, {"a602d", 101}, {"a606d", 202}, {"a501d", 10}, {"a507d", 20}});
    // Two lines of 100.5 with line code 109 on a run of their own.
    const QString feb = "2024-02-29";
    cn().execute("INSERT INTO datumobr (datumo, TIP, opis) VALUES (?, 'P', 'februar')", {feb});
    placa("0001", "18", 100.5, 0, "P", "10", feb);
    placa("0001", "18", 100.5, 0, "P", "10", feb);
    vhod.izbor.datum = QDate(2024, 2, 29);
    auto f1 = gradi(false);
    preveri(*f1, "R1", {{"a109", 200}, {"a101", 201}});
}

TEST_F(Rek1Glava, KindAndPeriodOfTheIdentification)
{
    vhod.vrstaObracuna = "R";
    vhod.izbor.tip = "R";
    auto r1 = gradi(false);
    preveri(*r1, "R1", {{"a010", "1090 januar"}, {"a010XML", "1090"}, {"a101", 0}});
    vhod.VD = "1091 detaširani";
    vhod.datumod1 = QDate(2008, 1, 1);
    vhod.datumdo1 = QDate(2008, 3, 31);
    auto r8 = gradi(true);
    preveri(
        *r8, "R8",
        {{"a010XML", "1091"}, {"a011XML", "01.2008"}, {"a011aXML", "03.2008"}, {"a011", "01.2008-03.2008"}});
}

TEST_F(Rek1Glava, TooLongTextIsCutWithAWarningNamingTheBox)
{
    vhod.VD = QString(45, QLatin1Char('x'));
    auto r8 = gradi(true);
    EXPECT_EQ(r8->text("a010"), QString(40, QLatin1Char('x')));
    ASSERT_EQ(sporocila.size(), 1);
    EXPECT_TRUE(sporocila[0].contains("a010")) << sporocila[0].toStdString();
}

TEST_F(Rek1Glava, PayrollTaxBracketsInAscendingLimits)
{
    auto r8 = gradi(true);
    r8->moveFirst();
    Rek1Gradnik g(cn(), vhod, klici);
    g.SESTAVIrsODIP(*r8);
    // 1000 equals the first limit; 5000 lies above every limit and counts in the last bracket.
    preveri(*r8, "ODIP",
            {{"ODIPYEAR", "2024"},
             {"ODIPMONTH", "1"},
             {"ODIP1_N", 1},
             {"ODIP1_P", 1000},
             {"ODIP1_D", 10},
             {"ODIP1_S", 1},
             {"ODIP2_N", 2},
             {"ODIP2_P", 6500},
             {"ODIP2_D", 130},
             {"ODIP2_S", 2},
             {"ODIP3_N", 0},
             {"ODIP3_P", 0},
             {"ODIP3_S", {}},
             {"ODIP4_D", 0},
             {"ODIPS_N", 3},
             {"ODIPS_P", 7500},
             {"ODIPS_D", 140}});
    EXPECT_TRUE(sporocila.isEmpty());
}

TEST_F(Rek1Glava, NegativeFirstBracketIsReportedOnceAndZero)
{
    vrstaP("0002", "50", "6", -3000, -20);
    auto r8 = gradi(true);
    Rek1Gradnik g(cn(), vhod, klici);
    g.SESTAVIrsODIP(*r8);
    preveri(*r8, "ODIP", {{"ODIP1_N", 2}, {"ODIP1_P", 0}, {"ODIP1_D", -10}, {"ODIPS_P", 6500}});
    ASSERT_EQ(sporocila.size(), 1);
    EXPECT_EQ(sporocila[0],
              "Opozorilo: Osnova davka na izlačane plače (razred 0) je bila negativna! Narejen je bil "
              "poravek.");
}

TEST_F(Rek1Glava, EmptyScaleGivesEmptyBracketsAndZeroTotals)
{
    cn().execute("DELETE FROM davekna");
    auto r1 = gradi(false);
    Rek1Gradnik g(cn(), vhod, klici);
    g.SESTAVIrsODIP(*r1);
    preveri(*r1, "ODIP", {{"ODIP1_N", 0}, {"ODIP1_S", {}}, {"ODIPS_N", 0}, {"ODIPS_P", 0}, {"ODIPS_D", 0}});
}

TEST_F(Rek1Glava, AQueryErrorStopsTheBuildWithTheDatabasesMessage)
{
    cn().execute("DROP TABLE odpp");
    EXPECT_THROW(gradi(false), db::DbError);
}

} // namespace
