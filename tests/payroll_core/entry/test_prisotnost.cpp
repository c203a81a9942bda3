#include "VnosJedro.h"
#include "entry/Prisotnost.h"
#include "text/codepages.h"

#include <QMap>

using namespace payroll;
using vnostest::M;

namespace
{

// A data line of a layout from its field table: the fields named, the others empty.
QString vrstica(const QMap<int, QString> &polja, int stevilo)
{
    QStringList p;
    for (int i = 1; i <= stevilo; ++i)
        p << polja.value(i);
    return p.join(';');
}

class Prisotnost : public vnostest::VnosJedro
{
protected:
    void SetUp() override
    {
        VnosJedro::SetUp();
        zaposleni("0001", "Šimenc", true, "100", "A1");
        zaposleni("0002", "Kos", false, QVariant(), "A2"); // inactive employees are imported from files too
        zaposleni("0004", "Horvat", true, "100", "A4");
    }
    QString datoteka(const QString &ime, const QStringList &vrstice, bool koncana = true)
    {
        const QString pot = mapa + "/" + ime;
        QFile f(pot);
        f.open(QIODevice::WriteOnly);
        f.write(zubs::encodeWindows1250(vrstice.join("\r\n") + (koncana ? "\r\n" : "")));
        return pot;
    }
    QStringList placila()
    {
        QStringList out;
        for (const auto &r :
             rv().query("select delavec, vp, ur, procent, vrednost, osnova, nalog from prometvp "
                        "where datumo='2024-01-31' order by delavec, kljuc")
                 .rows)
            out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                       .arg(r[0].toString(), r[1].toString(), Money::fromVariant(r[2]).toSqlText(4),
                            Money::fromVariant(r[3]).toSqlText(2),
                            r[4].isNull() ? "-" : Money::fromVariant(r[4]).toSqlText(2),
                            r[5].isNull() ? "-" : Money::fromVariant(r[5]).toSqlText(2),
                            r[6].isNull() ? "null" : r[6].toString());
        return out;
    }
    QStringList dodatki()
    {
        QStringList out;
        for (const auto &r : rv().query("select delavec, sifra, stdni, nadan, vrednost, nalog from prometd "
                                        "where datumo='2024-01-31' order by delavec, nalog, sifra")
                                 .rows)
            out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                       .arg(r[0].toString(), r[1].toString(), QString::number(r[2].toDouble()),
                            Money::fromVariant(r[3]).toSqlText(2), Money::fromVariant(r[4]).toSqlText(2),
                            r[5].toString());
        return out;
    }
    int steviloVrstic()
    {
        return rv().scalar("select count(*) from prometvp").toInt() +
               rv().scalar("select count(*) from prometd").toInt();
    }
    const QDate jan{2024, 1, 31};
};

} // namespace

TEST(PrisotnostOblike, layoutChosenByTheStartOfThePath)
{
    const struct {
        const char *pot;
        Oblika oblika;
    } cases[] = {{"TORVA.TXT", Oblika::Torva},
                 {"torva1.txt", Oblika::Torva},
                 {"BELMIK.CSV", Oblika::Belmik},
                 {"/home/x/TORVA.TXT", Oblika::Privzeta},
                 {"ure.txt", Oblika::Privzeta}};
    for (const auto &c : cases)
        EXPECT_EQ(oblikaDatoteke(c.pot), c.oblika) << c.pot;
}

TEST(PrisotnostOblike, timeFieldsOfBothLayouts)
{
    const struct {
        Oblika oblika;
        const char *polje;
        bool ustreza;
        const char *ure;
    } cases[] = {
        {Oblika::Privzeta, "7:20", true, "7.3333"}, {Oblika::Privzeta, "7.20", true, "7.3333"},
        {Oblika::Privzeta, "168:00", true, "168"},  {Oblika::Privzeta, "0:30", true, "0.5"},
        {Oblika::Privzeta, "", true, "0"},          {Oblika::Privzeta, "7", false, "0"},
        {Oblika::Privzeta, "abc", false, "0"},      {Oblika::Belmik, "7:29", true, "7"},
        {Oblika::Belmik, "7:30", true, "8"},        {Oblika::Belmik, "7:59", true, "8"},
        {Oblika::Belmik, "7", true, "7"},           {Oblika::Belmik, "", true, "0"},
        {Oblika::Belmik, "x7", false, "0"},
    };
    for (const auto &c : cases) {
        Money ure;
        EXPECT_EQ(uraPolja(c.oblika, c.polje, &ure), c.ustreza) << c.polje;
        EXPECT_EQ(ure, M(c.ure)) << c.polje;
    }
}

TEST_F(Prisotnost, defaultLayoutFromItsFieldTable)
{
    const QString pot = datoteka(
        "ure.txt", {
                       "GLAVA;ki;se;ne;bere",
                       vrstica({{1, "A1"},
                                {7, "0:30"},
                                {9, "1:00"},
                                {12, "8:00"},
                                {16, "2:00"},
                                {18, "1:30"},
                                {26, "3:00"},
                                {28, "7.20"}},
                               52),
                       "",
                       " ",
                       vrstica({{1, "ZZ"}, {12, "8:00"}}, 52),
                       vrstica({{1, "A2"}, {7, "0:30"}, {9, "1:00"}, {12, "1:00"}, {52, "4:00"}}, 53),
                   });
    const RezultatUvoza r = uvoziDatoteko(rv(), pot, Oblika::Privzeta, jan, {"", ""}, "marko");
    EXPECT_TRUE(r.opravljeno()) << r.besedilo().toStdString();
    EXPECT_EQ(r.dodanih, 6);
    EXPECT_EQ(r.neznanih, 1);
    EXPECT_EQ(r.neznaneOznake, QStringList{"ZZ"});
    // Pay type 60 is not in the list: fields 26 and 52 give no line; 0002's "01" would be negative.
    EXPECT_EQ(placila(),
              (QStringList{"0001 08 1.0000 100.00 0.00 - 100", "0001 01 6.5000 100.00 0.00 - 100",
                           "0001 04 2.0000 12.50 0.00 - 100", "0001 04 1.5000 12.50 0.00 - 100",
                           "0001 07 7.3333 80.00 0.00 - 100", "0002 08 1.0000 100.00 0.00 - null"}));
    EXPECT_EQ(
        rv().scalar("select count(*) from prometvp where vneseluporabnik='marko' and datum_vnosa is not null")
            .toInt(),
        6);
}

TEST_F(Prisotnost, belmikLayoutAndTheEmployeeRange)
{
    const QString pot = datoteka(
        "BELMIK.TXT", {
                          "header",
                          vrstica({{1, "A1"}, {14, "7:29"}, {16, "7:30"}, {24, "1"}, {22, "3:00"}}, 36),
                          vrstica({{1, "A4"}, {14, "176:00"}}, 36),
                      });
    const RezultatUvoza r = uvoziDatoteko(rv(), pot, Oblika::Belmik, jan, {"0001", ""}, "marko");
    EXPECT_EQ(r.dodanih, 4);
    // 7 + 8 + 3 (pay type 17 unknown, still summed) + 1 = 19; 176 - 19 = 157 hours of "01".
    EXPECT_EQ(placila(),
              (QStringList{"0001 03 7.0000 0.00 0.00 - 100", "0001 02 8.0000 130.00 0.00 - 100",
                           "0001 08 1.0000 100.00 0.00 - 100", "0001 01 157.0000 100.00 0.00 - 100"}));
}

TEST_F(Prisotnost, torvaLayoutGivesPayAndSupplementLines)
{
    QStringList sporocila;
    const QString pot = datoteka("TORVA.TXT", {
                                                  "x;oznaka;x;koda;x;x;ure;procent;znesek",
                                                  "x;A1;x;05;x;x;7.5;0,5;12,40",
                                                  "x; A1 ;x;R1;x;x;8;;0",
                                                  "x;A1;x;55;x;x;1;;3,20",
                                                  "x;A1;x;15;x;x;1;;1",
                                                  "x;ZZ;x;05;x;x;1;;1",
                                                  "x;A4;x;NA;x;x;7,5;-2;0",
                                                  "x;A4;x;NA;x;x;1;1;0",
                                              });
    const RezultatUvoza r =
        uvoziDatoteko(rv(), pot, Oblika::Torva, jan, {"", ""}, "marko",
                      [&](const QString &b, const QString &n) { sporocila << n + ": " + b; });
    EXPECT_TRUE(r.opravljeno());
    EXPECT_EQ(r.dodanih, 5);
    EXPECT_EQ(r.neznanih, 1);
    EXPECT_EQ(
        sporocila,
        (QStringList{
            "POZOR - NAPAKA - PREVERI !!!: Vrsta plačila 15 ne obstaja v šifrantu vrst plačil ali dodatkov! ",
            "POZOR - NAPAKA - PREVERI !!!: Zaposleni z oznako ZZ ne obstaja v šifrantu! "}));
    EXPECT_EQ(placila(),
              (QStringList{"0001 03 7.5000 50.00 12.40 12.40 100", "0001 01 8.0000 100.00 0.00 0.00 100",
                           "0004 02 7.0000 -200.00 0.00 0.00 100", "0004 02 1.0000 1.00 0.00 0.00 100"}));
    EXPECT_EQ(dodatki(), QStringList{"0001 55 1 3.20 3.20 100"});
}

TEST_F(Prisotnost, aFileThatDoesNotFitIsRefusedWholeWithItsLineNumber)
{
    const struct {
        const char *ime;
        QStringList vrstice;
        bool koncana;
        Oblika oblika;
        const char *napaka;
    } cases[] = {
        {"ure.txt",
         {"h", vrstica({{1, "A1"}, {12, "8:00"}}, 52), vrstica({{1, "A1"}, {9, "abc"}}, 52)},
         true,
         Oblika::Privzeta,
         "Vrstica 3 ne ustreza obliki datoteke za prenos: polje 9 ni čas: abc"},
        {"ure.txt",
         {"h", vrstica({{1, ""}, {12, "8:00"}}, 52)},
         true,
         Oblika::Privzeta,
         "Vrstica 2 ne ustreza obliki datoteke za prenos: ni oznake zaposlenega (polje 1)"},
        {"BELMIK.TXT",
         {"h", "", vrstica({{1, "A1"}, {16, "sedem"}}, 36)},
         true,
         Oblika::Belmik,
         "Vrstica 3 ne ustreza obliki datoteke za prenos: polje 16 ni čas: sedem"},
        {"TORVA.TXT",
         {"h", "x;A1;x;05;x;x;7.5;;1", "x;A1;x;;x;x;1;;1"},
         true,
         Oblika::Torva,
         "Vrstica 3 ne ustreza obliki datoteke za prenos: ni šifre plačila (polje 4)"},
        {"TORVA.TXT",
         {"h", "x;A1;x;05;x;x;ena;;1"},
         true,
         Oblika::Torva,
         "Vrstica 2 ne ustreza obliki datoteke za prenos: ure (polje 7) niso število: ena"},
        {"ure.txt",
         {"h", vrstica({{1, "A1"}, {12, "8:00"}}, 52)},
         false,
         Oblika::Privzeta,
         "Datoteka za prenos je nepopolna: zadnja vrstica ni zaključena."},
        {"ure.txt", {}, false, Oblika::Privzeta, "Datoteka za prenos je prazna."},
    };
    for (const auto &c : cases) {
        const QString pot = datoteka(c.ime, c.vrstice, c.koncana);
        const RezultatUvoza r = uvoziDatoteko(rv(), pot, c.oblika, jan, {"", ""}, "marko");
        EXPECT_EQ(r.besedilo(), QString::fromUtf8(c.napaka));
        EXPECT_EQ(r.dodanih, 0);
        EXPECT_EQ(steviloVrstic(), 0) << c.napaka;
    }
    // A file written in UTF-8 instead of Windows-1250.
    QFile f(mapa + "/utf.txt");
    f.open(QIODevice::WriteOnly);
    f.write(QString("glava Šimenc\r\n" + vrstica({{1, "A1"}, {12, "8:00"}}, 52) + "\r\n").toUtf8());
    f.close();
    EXPECT_EQ(uvoziDatoteko(rv(), mapa + "/utf.txt", Oblika::Privzeta, jan, {"", ""}, "marko").besedilo(),
              "Datoteka za prenos ni zapisana v kodni strani Windows-1250.");
    EXPECT_EQ(steviloVrstic(), 0);
}

TEST(PrisotnostOblike, timesBeyondAMonthAreNoHours)
{
    const struct {
        Oblika oblika;
        const char *polje;
        bool ustreza;
        bool prevec;
        const char *ure;
    } cases[] = {
        {Oblika::Privzeta, "744:00", true, false, "744"},
        {Oblika::Privzeta, "743:59", true, false, "743.9833"},
        {Oblika::Privzeta, "744:01", false, true, "0"},
        {Oblika::Privzeta, "99999999999999:00", false, true, "0"},
        {Oblika::Privzeta, "9999999999999999999999999:00", false, true, "0"},
        {Oblika::Belmik, "744", true, false, "744"},
        {Oblika::Belmik, "743:30", true, false, "744"},
        {Oblika::Belmik, "744:30", false, true, "0"},
        {Oblika::Belmik, "99999999999999999:00", false, true, "0"},
        {Oblika::Belmik, "1:99999999999999999999", false, true, "0"},
    };
    for (const auto &c : cases) {
        Money ure;
        bool prevec = !c.prevec;
        EXPECT_EQ(uraPolja(c.oblika, c.polje, &ure, &prevec), c.ustreza) << c.polje;
        EXPECT_EQ(prevec, c.prevec) << c.polje;
        EXPECT_EQ(ure, M(c.ure)) << c.polje;
    }
}

// A line cut short, or a number its field cannot hold, refuses the file with the line's number:
// nothing of it is written, in every layout.
TEST_F(Prisotnost, aShortLineOrAnOversizedNumberRefusesTheFile)
{
    const QString dobra = vrstica({{1, "A1"}, {12, "8:00"}}, 52);
    const QString dobraB = vrstica({{1, "A1"}, {14, "8:00"}}, 36);
    const QString dobraT = "x;A1;x;05;x;x;7.5;;1";
    const QString prefix = "Vrstica 3 ne ustreza obliki datoteke za prenos: ";
    const struct {
        const char *ime;
        Oblika oblika;
        QString vrstica;
        QString napaka;
    } cases[] = {
        {"ure.txt", Oblika::Privzeta, vrstica({{1, "A4"}, {12, "8:00"}}, 51),
         "vrstica ima 51 polj, oblika jih zahteva 52"},
        {"ure.txt", Oblika::Privzeta, "A4;;;;;;;;;;;8:00", "vrstica ima 12 polj, oblika jih zahteva 52"},
        {"ure.txt", Oblika::Privzeta, "A4", "vrstica ima 1 polj, oblika jih zahteva 52"},
        {"BELMIK.TXT", Oblika::Belmik, vrstica({{1, "A4"}, {14, "8:00"}}, 35),
         "vrstica ima 35 polj, oblika jih zahteva 36"},
        {"TORVA.TXT", Oblika::Torva, "x;A4;x;05;x;x;7.5", "vrstica ima 7 polj, oblika jih zahteva 9"},
        {"TORVA.TXT", Oblika::Torva, "x;A4;x;05;x;x;7.5;", "vrstica ima 8 polj, oblika jih zahteva 9"},
        {"ure.txt", Oblika::Privzeta, vrstica({{1, "A4"}, {28, "99999999999999:00"}}, 52),
         "polje 28 ima več ur, kot jih ima mesec (744): 99999999999999:00"},
        {"ure.txt", Oblika::Privzeta, vrstica({{1, "A4"}, {7, "745:00"}, {12, "8:00"}}, 52),
         "polje 7 ima več ur, kot jih ima mesec (744): 745:00"},
        {"BELMIK.TXT", Oblika::Belmik, vrstica({{1, "A4"}, {20, "99999999999999999:00"}}, 36),
         "polje 20 ima več ur, kot jih ima mesec (744): 99999999999999999:00"},
        {"TORVA.TXT", Oblika::Torva, "x;A4;x;05;x;x;99999999999999999;;1",
         "ure (polje 7) presegajo ure meseca (744): 99999999999999999"},
        {"TORVA.TXT", Oblika::Torva, "x;A4;x;05;x;x;-745;;1",
         "ure (polje 7) presegajo ure meseca (744): -745"},
        {"TORVA.TXT", Oblika::Torva, "x;A4;x;05;x;x;8;;99999999999999999999",
         "znesek (polje 9) je prevelik: 99999999999999999999"},
        {"TORVA.TXT", Oblika::Torva, "x;A4;x;05;x;x;8;1000000000000000;1",
         "odstotek (polje 8) je prevelik: 1000000000000000"},
        {"TORVA.TXT", Oblika::Torva, "x;A4;x;05;x;x;8;-922337203685477;1",
         "Prekoračitev: znesek je zunaj obsega, ki ga lahko hrani (največ 922.337.203.685.477,5807)."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.vrstica.toStdString());
        const QString prva = c.oblika == Oblika::Torva ? dobraT : c.oblika == Oblika::Belmik ? dobraB : dobra;
        const QString pot = datoteka(c.ime, {"h", prva, c.vrstica});
        const RezultatUvoza r = uvoziDatoteko(rv(), pot, c.oblika, jan, {"", ""}, "marko");
        EXPECT_EQ(r.besedilo(), prefix + c.napaka);
        EXPECT_EQ(r.dodanih, 0);
        EXPECT_EQ(steviloVrstic(), 0);
    }
    // A month's hours and a large amount are read.
    const QString pot = datoteka("TORVA.TXT", {"h", "x;A4;x;05;x;x;744;;92233720368547,58"});
    const RezultatUvoza r = uvoziDatoteko(rv(), pot, Oblika::Torva, jan, {"", ""}, "marko");
    EXPECT_TRUE(r.opravljeno()) << r.besedilo().toStdString();
    EXPECT_EQ(placila(), QStringList{"0004 03 744.0000 100.00 92233720368547.58 92233720368547.58 100"});
}

TEST_F(Prisotnost, aFailingWriteRollsTheWholeImportBack)
{
    testsupport::naDatoteki(rv()).execute(
        "create trigger nogo before insert on prometvp when new.ur=4 begin select "
        "raise(abort,'zavrnjeno'); end");
    const QString pot = datoteka(
        "ure.txt", {"h", vrstica({{1, "A1"}, {12, "8:00"}}, 52), vrstica({{1, "A4"}, {12, "4:00"}}, 52)});
    const RezultatUvoza r = uvoziDatoteko(rv(), pot, Oblika::Privzeta, jan, {"", ""}, "marko");
    EXPECT_TRUE(r.besedilo().startsWith("Prenos ni uspel, vnešeno ni nič:")) << r.besedilo().toStdString();
    EXPECT_EQ(steviloVrstic(), 0);
    EXPECT_FALSE(rv().inTransaction());
}

TEST_F(Prisotnost, attendanceTablesGiveLinesDayFlagsAndTheMainCostCentre)
{
    sql("update sifzaposleni set relacija='R1' where oznaka='0001'");
    sql("insert into evdvrsteur (sifra, vp, oznaka) values ('VP01','01',NULL), ('VP03','','XX'), "
        "('VP04','','PI'), "
        "('D02','11',NULL), ('D04','13',NULL), ('D05','14',NULL)");
    const struct {
        const char *oznaka, *datum, *strm;
        double vp01, vp03, vp04;
        bool d01, d02, d04, d05;
    } rows[] = {
        {"A", "2024-01-02", "100", 4, 0, 0, false, true, true, true},
        {"B", "2024-01-02", "200", 4, 0, 0, false, false, false, false},
        {"C", "2024-01-03", "200", 4, 0, 0, false, true, false, false},
        {"D", "2024-01-03", "300", 4, 0, 0, false, true, false, false},
        {"E", "2024-01-04", "100", 8, 0, 0, true, false, false, false},
        {"F", "2024-01-04", "100", 2, 0, 0, false, false, false, false},
        {"G", "2024-01-05", "200", 0, 0, 8, false, false, false, false},
        {"H", "2024-01-08", "300", 0, 2, 0, false, false, false, false},
    };
    for (const auto &r : rows)
        sql("insert into evdure (datum, delavec, vp01, vp03, vp04, D01, D02, D04, D05, D07, strm, D03) "
            "values (?,'0001',?,?,?,?,?,?,?,1,?,?)",
            {r.datum, r.vp01, r.vp03, r.vp04, r.d01, r.d02, r.d04, r.d05, r.strm,
             QString(r.oznaka).at(0).unicode()});
    sql("insert into evdure (datum, delavec, vp01, strm) values ('2024-02-01','0001',8,'100')");
    QStringList opozorila;
    const RezultatUvoza r = uvoziEvidenco(
        rv(), jan, {"", ""}, "marko", [&](const QString &b, const QString &n) { opozorila << n + " " + b; });
    EXPECT_TRUE(r.opravljeno()) << r.besedilo().toStdString();
    EXPECT_EQ(r.dodanih, 8);
    EXPECT_EQ(
        opozorila,
        QStringList{
            "Opozorilo! Delavec: Šimenc Ana ima nepredvidene ure, ki bodo izpadle iz prenosa - preveri!!!"});
    QString oznaceni;
    for (const auto &v : rv().query("select D03 from evdure where D07<>0 order by D03").rows)
        oznaceni += QChar(v[0].toInt());
    EXPECT_EQ(oznaceni, "ACH");
    EXPECT_EQ(placila(), (QStringList{"0001 01 14.0000 100.00 - 0.00 100", "0001 01 8.0000 100.00 - 0.00 200",
                                      "0001 01 4.0000 100.00 - 0.00 300"}));
    EXPECT_EQ(dodatki(),
              (QStringList{"0001 11 1 6.12 6.12 100", "0001 13 1 4.20 4.20 100", "0001 14 1 92.40 92.40 100",
                           "0001 11 1 6.12 6.12 200", "0001 11 1 6.12 6.12 300"}));
    EXPECT_EQ(rv().scalar("select strm from sifzaposleni where oznaka='0001'").toString(), "200");
}

TEST_F(Prisotnost, aSplitShiftInOneCostCentreEarnsOneDayFlag)
{
    sql("insert into evdvrsteur (sifra, vp, oznaka) values ('D07','11',NULL)");
    // Two rows of one day in one cost centre (a split shift), then a day of one row.
    sql("insert into evdure (datum, delavec, vp01, D07, strm) values ('2024-01-09','0001',4,1,'200'), "
        "('2024-01-09','0001',4,1,'200'), ('2024-01-10','0001',8,0,'200')");
    const RezultatUvoza r = uvoziEvidenco(rv(), jan, {"", ""}, "marko", {});
    EXPECT_TRUE(r.opravljeno()) << r.besedilo().toStdString();
    EXPECT_EQ(rv().scalar("select count(*) from evdure where D07<>0 and datum='2024-01-09'").toInt(), 1);
    EXPECT_EQ(rv().scalar("select count(*) from evdure where D07<>0").toInt(), 2);
    EXPECT_EQ(
        rv().scalar("select sum(stdni) from prometd where sifra='11' and datumo='2024-01-31'").toDouble(),
        2.0);
}
