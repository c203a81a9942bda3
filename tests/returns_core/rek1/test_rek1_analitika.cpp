// The individual part (one row per recipient) and the old line-based return.

#include "rek1/Rek1Na.h"

namespace
{

using namespace rek1test;

class Rek1Analitika : public Rek1Jedro
{
};

TEST_F(Rek1Analitika, OneRowPerRecipientInTaxNumberOrder)
{
    auto rs = gradi(true, true);
    // 0001 and 0005 share a tax number and flag: one row; then 0002, 0003 and the non-resident 0004.
    ASSERT_EQ(rs->recordCount(), 4);
    EXPECT_EQ(izid.prejemnikov, 4);
    EXPECT_FALSE(izid.prekinjen);
    rs->moveFirst();
    // The first recipient stands in the header row beside the header boxes.
    preveri(*rs, "row 1",
            {{"a101", 3495},
             {"aa001", "11111111"},
             {"aa002", {}},
             {"aa003", "Ime Priimek0005"},
             {"aa004", "R"},
             {"aa004a", ""},
             {"aa005", false},
             {"aa011", false},
             {"aa062P01", 1000 + 300},
             {"aa062P02", 20},
             {"aa062P03", 10 + 5},
             {"aa062P04", 50},
             // Every pay type of unpaid absence and minimum wage stays out of the groups; 0005's
             // group refills slot a.
             {"aa051a", "1001"},
             {"aa052a", 1000 + 300},
             {"aa051b", "1002"},
             {"aa052b", 50},
             {"aa051c", ""},
             {"aa052c", 40},
             {"aa053a", {}},
             {"aa072S", 11},
             {"aa072O", 10.004},
             {"aa072P", 10.00},
             {"aa071O", 0},
             {"aa075O", 10.004},
             {"aa075P", 10.00},
             {"aa091S1", 16},
             {"aa091O", 160 + 48},
             {"aa091P", 208},
             {"aa092O", 0},
             {"aa082S1", 10},
             {"aa082O", 100.6},
             {"aa082SZ", 0},
             {"aa082SF", false},
             {"aa082S2", {}},
             {"aa086O", 100.6},
             {"aa086P", 100.60},
             {"aa101S", 5},
             {"aa101TP", "1"},
             {"aa101OP", 1000},
             {"aa101O", 50},
             {"aa101P", 50}});
    rs->moveNext();
    preveri(*rs, "row 2",
            {{"a010", "1001 januar"},
             {"a011", "JANUAR  2024"},
             {"a012", "10.02.2024"},
             {"a101", {}},
             {"aa001", "22222222"},
             {"aa011", true},
             {"aa062P01", 800}});
    rs->moveNext();
    preveri(*rs, "row 3",
            {{"aa001", "33333333"},
             {"aa014", true},
             {"aa015", true},
             {"aa071S", 12},
             {"aa071O", 10.004},
             {"aa081S2", 11},
             {"aa081O", 100.6},
             {"aa081P", 100.60},
             {"aa101O", {}}});
    rs->moveNext();
    preveri(*rs, "row 4", {{"aa001", "44444444"}, {"aa004", "N"}, {"aa004a", "705"}, {"aa005", true}});
    // The blank income code of group 13 is named, as the form would lose it.
    ASSERT_EQ(sporocila.size(), 1);
    EXPECT_TRUE(sporocila[0].startsWith("OPOZORILO!: ŠIFRA DOHODNINE (13) nima vnešene Šifre za obrazec!"));
}

TEST_F(Rek1Analitika, FlagOrTaxNumberChangesStartANewRow)
{
    cn().execute("UPDATE sifzaposleni SET nerezident=1 WHERE oznaka='0005'");
    auto rs = gradi(true, true);
    EXPECT_EQ(rs->recordCount(), 5);
}

TEST_F(Rek1Analitika, HalfPercentHalvesEveryPaidFieldHalfToEven)
{
    vhod.procentPrispevkov = "50";
    vrstaP("0001", "80", "2", 0, 0.01, 0, 5, "D");
    vrstaP("0001", "81", "2", 0, 0.01, 0, 5, "D");
    kodaPrispevka("81", "2", "D", 6);
    auto rs = gradi(true, true);
    rs->moveFirst();
    // 10.004 / 2 = 5.002 -> 5.00; 208 / 2; 100.6 / 2; special codes rounded each: 25.005 -> 25.00 and
    // 0.005 -> 0.00, where the rounded sum would give 25.01.
    preveri(*rs, "50%",
            {{"aa072P", 5.00},
             {"aa075P", 5.00},
             {"aa091P", 104},
             {"aa082P", 50.30},
             {"aa086P", 50.30},
             {"aa101O", 50.02},
             {"aa101P", 25.00},
             {"aa101TP", "2"}});
}

TEST_F(Rek1Analitika, HolidayCodeMovesTheRateIntoTheFirstBox)
{
    vhod.VD = "1090 regres";
    auto rs = gradi(true, true);
    rs->moveFirst();
    rs->move(2);
    preveri(*rs, "1090", {{"aa001", "33333333"}, {"aa081S1", 11}, {"aa081S2", 0}});
}

TEST_F(Rek1Analitika, EmptyTaxNumberStopsWithTheMessage)
{
    cn().execute("UPDATE sifzaposleni SET davcna='' WHERE oznaka='0003'");
    auto rs = gradi(true, true);
    EXPECT_EQ(rs->recordCount(), 1);
    EXPECT_TRUE(izid.ustavljen);
    EXPECT_TRUE(rs->value("aa001").isNull());
    ASSERT_EQ(sporocila.size(), 1);
    EXPECT_EQ(sporocila[0],
              "Priprava je prekinjena: Davčna številka delavca 0003 ne sme biti prazna! Priprava "
              "individualnih podatkov je prekinjena! ");
}

TEST_F(Rek1Analitika, CancelAtTheThirdRecipientKeepsThreeRowsAndReportsTheCancel)
{
    vhod.izbor.zapOd = "0001";
    vhod.izbor.zapDo = "0003";
    bool prekini = false;
    QList<int> koraki;
    klici.prekinjeno = [&] { return prekini; };
    klici.napredek = [&](const QString &, int i, int) {
        koraki << i;
        if (i == 2)
            prekini = true;
    };
    auto rs = gradi(true, true);
    EXPECT_EQ(koraki, QList<int>({0, 1, 2}));
    EXPECT_EQ(rs->recordCount(), 3);
    EXPECT_TRUE(izid.prekinjen);
    rs->moveLast();
    EXPECT_EQ(rs->text("aa001"), "33333333");
}

TEST_F(Rek1Analitika, ASixthIncomeGroupIsNamedNotDropped)
{
    for (const char *s : {"20", "21", "22", "23", "24", "25"}) {
        cn().execute("INSERT INTO doh (sifra, Naziv, sifraobr) VALUES (?, 'x', ?)",
                     {QString::fromLatin1(s), QStringLiteral("11") + QString::fromLatin1(s)});
        placa("0002", "10", 10, 0, "P", QString::fromLatin1(s));
    }
    auto rs = gradi(true, true);
    rs->moveFirst();
    rs->moveNext();
    // 0002 has group 10 and six more: slots a..e take 10, 20, 21, 22, 23.
    preveri(*rs, "0002", {{"aa051a", "1001"}, {"aa051e", "1123"}, {"aa052e", 10}});
    QStringList sesti;
    for (const QString &s : sporocila)
        if (s.contains("0002"))
            sesti << s;
    ASSERT_EQ(sesti.size(), 2);
    EXPECT_TRUE(sesti[0].contains("(24)")) << sesti[0].toStdString();
    EXPECT_TRUE(sesti[1].contains("(25)"));
}

TEST_F(Rek1Analitika, NoPositiveLineGivesTheHeaderOnly)
{
    cn().execute("UPDATE prometvp SET vrednost=0");
    auto rs = gradi(true, true);
    EXPECT_EQ(rs->recordCount(), 1);
    EXPECT_TRUE(rs->value("aa001").isNull());
}

TEST_F(Rek1Analitika, OldReturnLinesInOrder)
{
    vhod.izbor.sTipom = false;
    Rek1Gradnik g(cn(), vhod, klici);
    auto rs = g.sestaviRS();
    struct Vrstica {
        int tip;
        const char *besedilo;
        double znesek2;
    } vrstice[] = {
        {2, " (10) a) Plača in nadomestila plače - pravne osebe razen inv. podjetij", 3495},
        {2, " (11) b) Plača in nadomestila plače - invalidska podjetja", 0},
        {2, "      c) Razlika do min. plače", 20},
        {2, "      d) Nadomestila plač, ki ne bremenijo pravnih oseb", 40},
        {2, " (12) Osnova II (osnova za prispevke od nadomestil po predpisih PIZ)", 100},
        {2, " (13) Osnova III (osnova za prispevke za neplačano odsotnost)", 15},
        {2, " (14) Osnova IV (osnova za davek od osebnih prejemkov)", 1800},
        {2, " (15) a) Bonitete", 50},
        {2, " (16) b) Stroški nad uredbo vlade", 0},
        {2, " (17) Osnova V (osnova za prispevke od drugih osebnih prejemkov)", 0},
        {2, "      Osnova V a) (osnova za davek od drugih osebnih prejemkov)", 0},
        {2, "      Osnova V b) (osnova za prispevke od regresa)", 0},
        {2, "      Osnova V c) (osnova za davek od regresa)", 0},
        {2, "      Osnova V d) (osnova za prisp.od premij za prost.pok.zav po ZPIZ-1)", 0},
        {2, "      Osnova V e) (osnova za davek.od premij za prost.pok.zav po ZPIZ-1)", 0},
        {10, "", 0},
        {2, " (18) a) Pravne osebe razen inv.podjetij", 3455 - 100},
        {2, " (19) b) Invalidska podjetja", 0},
        {2, "      Osnova VI c)(osnova za prispevke za neplačano odsotnost)", 0},
        {2, "      Osnova VI d)(osnova za prispevke od bonitet-nadomestila)", 0},
        {2, "      Osnova VI e)(osnova za prisp.od premij za PDPZ po ZPIZ1-nadomestila)", 0},
        {4, "", 0},
        {3, " (20) Davek od osebnih prejemkov", 258},
        {5, "", 0},
        {1, " ( 21) Prispevek 01", 10.004},
        {1, " ( 22) Prispevek 02", 10.004},
        {1, " ( 23) Prispevek 03", 0},
        {1, " ( 24) Prispevek 04", 0},
        {1, " ( 25) Prispevek 15", 0},
        {1, " ( 26) Prispevek 16", 0},
        {1, " ( 27) Skupaj prispevki delojemalcev", 20.008},
        {6, "", 0},
        {1, " ( 28) Prispevek 05", 100.6},
        {1, " ( 29) Prispevek 06", 100.6},
        {1, " ( 30) Prispevek 07", 0},
        {1, " ( 31) Prispevek 08", 0},
        {1, " ( 32) Prispevek 09", 0},
        {1, " ( 35) Skupaj prispevki delodajalcev", 201.2},
        {7, "", 0},
        {1, " ( 37) Prispevek 80", 50},
        {1, " ( 38) Prispevek 85", 20},
        {1, " ( 42) Skupaj", 70},
        {8, "", 0},
        {9, " (43)  Prispevek za obvezno dodatno pokojninsko zavarovanje", 0},
        {9, " (44)  Premije   za prostov.dodatno pokojninsko zavarovanje", 35},
    };
    ASSERT_EQ(rs->recordCount(), int(std::size(vrstice)));
    rs->moveFirst();
    for (const Vrstica &v : vrstice) {
        EXPECT_EQ(rs->integer("Tip"), v.tip) << v.besedilo;
        EXPECT_EQ(rs->text("besedilo"), QString::fromUtf8(v.besedilo));
        EXPECT_EQ(rs->money("znesek2"), Money::fromDouble(v.znesek2)) << v.besedilo;
        rs->moveNext();
    }
    // Rates: employee total of codes below 15 only; persons with premiums.
    rs->moveFirst();
    rs->move(30);
    EXPECT_EQ(rs->money("stopnja"), Money::fromInt(11 + 12 + 13 + 14));
    rs->moveLast();
    EXPECT_EQ(rs->money("znesek1"), Money::fromInt(2));
}

} // namespace
