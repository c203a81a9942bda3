// Import of text files in the layout of VIR.DAT: the amount fields, the lines
// read back from a written file, and the merge into the period's rows.

#include "annual/DohodninaDatoteke.h"
#include "annual/DohodninaNa.h"
#include "annual/UvozDohodnine.h"
#include "text/Dbf.h"

#include <gtest/gtest.h>

using namespace returns::annual;
using dohtest::dbase;
using dohtest::PoljeUvoza;

TEST(DohodninaUvoz, AmountFieldsAndFileKinds)
{
    struct Primer {
        const char *polje, *znesek;
    };
    const Primer primeri[] = {
        {"00000123450", "1234.50"}, {"00000-12345", "-123.45"}, {"000000-1234", "-12.34"},
        {"00000000000", "0.00"},    {"    1 23 4 ", "12.34"},   {"-0000001234", "-12.34"},
        {"12.5x99", "0.13"},        {"           ", "0.00"},    {"abc", "0.00"},
    };
    for (const auto &p : primeri)
        EXPECT_EQ(beriZnesekUvoza(p.polje).toSqlText(2), QString::fromLatin1(p.znesek)) << p.polje;
    EXPECT_TRUE(jeDbase("/tmp/uvoz.dbf", "x"));
    EXPECT_TRUE(jeDbase("/tmp/UVOZ.DBF", "x"));
    EXPECT_TRUE(jeDbase("/tmp/uvoz", QByteArray("\x03\x6c\x05\x1e", 4)));
    EXPECT_FALSE(jeDbase("/tmp/VIR.DAT", "0812345678000000187654321"));
}

TEST(DohodninaUvoz, AWrittenFileReadsBackWithCrAndCrLf)
{
    VrsticaDohodnine a;
    a.davcna = "87654321";
    a.vd = "1101";
    a.rezident = "R";
    a.ime = "Ana";
    a.priimek = QStringLiteral("Čučnik");
    a.znesek = 1234.5;
    a.prisp = 271.59;
    a.doh = -123.45;
    a.sam = 1.0;
    VrsticaDohodnine b = a;
    b.davcna = "91111111";
    b.rezident = "N";
    b.norm = 10.0;
    const IzidDatotekeDohodnine f = sestaviVIR({a, b}, "12345678", 2008);
    ASSERT_TRUE(f.opravljeno());
    for (const QByteArray &bajti : {f.bajti, QByteArray(f.bajti).replace("\r\n", "\r")}) {
        int preskok = 0;
        const QList<VrsticaUvoza> v = citajBesediloVIR(bajti, &preskok);
        ASSERT_EQ(v.size(), 2);
        EXPECT_EQ(preskok, 1); // the total record
        EXPECT_EQ(v[0].davcna, "87654321");
        EXPECT_EQ(v[0].priimek, QStringLiteral("Čučnik"));
        EXPECT_EQ(v[0].znesek.toSqlText(2), "1234.50");
        EXPECT_EQ(v[0].doh.toSqlText(2), "-123.45");
        EXPECT_EQ(v[0].sam.toSqlText(2), "1.00");
        EXPECT_EQ(v[0].rezident, "R");
        EXPECT_EQ(v[1].rezident, "N");
        EXPECT_EQ(v[1].norm.toSqlText(2), "10.00");
    }
    // A lone LF ends no line: the two records read as one.
    EXPECT_EQ(citajBesediloVIR(QByteArray(f.bajti).replace("\r\n", "\n")).size(), 1);
}

class DohodninaUvozBaza : public dohtest::DohodninaJedro
{
};

TEST_F(DohodninaUvozBaza, MergeRules)
{
    cn().execute("INSERT INTO doh (sifra, Naziv, sifraobr) VALUES ('01', 'Plače', '1101')");
    cn().execute("INSERT INTO sifzaposleni (oznaka, priimek, ime, davcna, nerezident, aktiven) VALUES "
                 "('0001', 'Novak', 'Ana', '87654321', NULL, 1), ('0002', 'Kos', 'Bor', '92222222', 1, 1)");
    dohodek("0001", "1101", "2008-12-31", "87654321", "R", "Ana", "Novak", 100, QVariant(), 10, 5, 0);
    const QDate konec(2008, 12, 31);
    auto vrstica = [](const char *davcna, const char *vd, const char *rez, double znesek) {
        VrsticaUvoza v;
        v.davcna = davcna;
        v.vd = vd;
        v.rezident = rez;
        v.ime = "X";
        v.priimek = "Y";
        v.znesek = Money::fromDouble(znesek);
        v.norm = Money::fromDouble(1);
        return v;
    };
    const IzidUvoza izid =
        uvoziVrstice(cn(),
                     {vrstica("87654321", "1101", "R", 50),  // merged; empty nerezident is R
                      vrstica("92222222", "1101", "N", 20),  // new, non-resident employee
                      vrstica("9'333333", "1101", "R", 30)}, // unknown: tax number bound
                     konec, "marko");
    EXPECT_EQ(izid.dodanih, 2);
    EXPECT_EQ(izid.zdruzenih, 1);
    EXPECT_TRUE(izid.opravljeno()) << izid.besedilo().toStdString();
    EXPECT_EQ(izid.povzetek(),
              "Uvoz podatkov je končan. Dodanih vrstic: 2, prištetih k obstoječim: 1, preskočenih: 0.");
    const auto r =
        cn().query("SELECT DELAVEC, opis, znesek, norm, prisp, uporabnik FROM dohodnina ORDER BY DELAVEC");
    ASSERT_EQ(r.rows.size(), 3);
    EXPECT_EQ(r.rows[0][0].toString(), "0001");
    EXPECT_EQ(Money::fromVariant(r.rows[0][2]).toSqlText(2), "150.00");
    EXPECT_EQ(Money::fromVariant(r.rows[0][3]).toSqlText(2), "1.00"); // Null counted as 0
    EXPECT_EQ(Money::fromVariant(r.rows[0][4]).toSqlText(2), "10.00");
    EXPECT_EQ(r.rows[0][5].toString(), "marko");
    EXPECT_EQ(r.rows[1][0].toString(), "0002");
    EXPECT_EQ(r.rows[1][1].toString(), "Plače");
    EXPECT_EQ(r.rows[2][0].toString(), "9'333333");
    EXPECT_EQ(r.rows[2][1].toString(), "uvoz podatkov");
}

TEST_F(DohodninaUvozBaza, DbaseRecordsMergeByEmployeeCodeAndDay)
{
    cn().execute("INSERT INTO doh (sifra, Naziv, sifraobr) VALUES ('01', 'Plače', '1101')");
    cn().execute("INSERT INTO sifzaposleni (oznaka, priimek, ime, davcna, aktiven) VALUES "
                 "('0001', 'Novak', 'Ana', '87654321', 1)");
    dohodek("0001", "01", "2004-03-15", "87654321", "R", "Ana", "Novak", 100, 0, 10, 5, 0);
    const QList<PoljeUvoza> polja = {{"EMSO", 'C', 13, 0},       {"PRIIMEK", 'C', 20, 0},
                                     {"VRSTA_PREJ", 'C', 2, 0},  {"ZNESEK", 'N', 12, 2},
                                     {"AKONT_V_RS", 'N', 12, 2}, {"PRISPEVKI", 'N', 12, 2},
                                     {"DATPL", 'D', 8, 0}};
    const QByteArray bajti = dbase(polja,
                                   {{"87654321", "Novak", "01", "50.25", "5.00", "10.00", "20080315"},
                                    {"11111111", "Izbrisan", "01", "999", "", "", "20080101"},
                                    {"9'222222", "Kos", "02", "", "", "", ""},
                                    {"", "Brez", "01", "1", "", "", "20080101"}},
                                   {false, true, false, false});
    EXPECT_TRUE(jeDbase("/tmp/uvoz.bin", bajti.left(4)));
    dbf::Tabela t;
    t.odpriVsebino(bajti);
    const IzidUvoza izid = uvoziDbase(cn(), t, QDate(2008, 12, 31), "marko");
    EXPECT_EQ(izid.zdruzenih, 1);
    EXPECT_EQ(izid.dodanih, 1);
    EXPECT_EQ(izid.preskocenih, 1);
    EXPECT_FALSE(izid.ima(rv::Izid::Vrsta::Sistem)) << izid.besedilo().toStdString();
    const auto r = cn().query("SELECT DELAVEC, VD, opis, znesek, doh, prisp, datumo, datump, uporabnik FROM "
                              "dohodnina ORDER BY DELAVEC");
    ASSERT_EQ(r.rows.size(), 2);
    EXPECT_EQ(Money::fromVariant(r.rows[0][3]).toSqlText(2), "150.25");
    EXPECT_EQ(Money::fromVariant(r.rows[0][4]).toSqlText(2), "10.00");
    EXPECT_EQ(Money::fromVariant(r.rows[0][5]).toSqlText(2), "20.00");
    EXPECT_EQ(r.rows[0][8].toString(), "marko");
    // Unknown tax number (bound, apostrophe and all), blank amounts, no payment date.
    EXPECT_EQ(r.rows[1][0].toString(), "9'222222");
    EXPECT_EQ(r.rows[1][2].toString(), "Kos");
    EXPECT_EQ(Money::fromVariant(r.rows[1][3]).toSqlText(2), "0.00");
    EXPECT_FALSE(r.rows[1][4].isNull());
    EXPECT_EQ(r.rows[1][6].toDate(), QDate(2004, 12, 31));
    EXPECT_EQ(r.rows[1][7].toDate(), QDate(2004, 12, 31));
}

// A table that would import wrong amounts, or fewer records than it announces, is refused
// whole: the message names the record and the field, and no row is added or changed.
TEST_F(DohodninaUvozBaza, DbaseTablesThatCannotBeReadWholeAreRefused)
{
    cn().execute("INSERT INTO sifzaposleni (oznaka, priimek, ime, davcna, aktiven) VALUES "
                 "('0001', 'Novak', 'Ana', '87654321', 1)");
    dohodek("0001", "01", "2004-03-15", "87654321", "R", "Ana", "Novak", 100, 0, 10, 5, 0);
    const QList<PoljeUvoza> polja = {{"EMSO", 'C', 13, 0},       {"PRIIMEK", 'C', 20, 0},
                                     {"VRSTA_PREJ", 'C', 2, 0},  {"ZNESEK", 'N', 12, 2},
                                     {"AKONT_V_RS", 'N', 12, 2}, {"PRISPEVKI", 'C', 12, 0},
                                     {"DATPL", 'D', 8, 0}};
    const QList<QByteArray> dober = {"87654321", "Novak", "01", "50.25", "5.00", "10.00", "20080315"};
    auto zapis = [&](int polje, const QByteArray &v) {
        QList<QByteArray> z = dober;
        z[polje] = v;
        return z;
    };
    // The header's count of records (bytes 4 to 7) set to a number the file does not hold.
    auto glava = [](QByteArray b, quint32 stevilo) {
        for (int i = 0; i < 4; ++i)
            b[4 + i] = char((stevilo >> (8 * i)) & 0xff);
        return b;
    };
    const QByteArray dva = dbase(polja, {dober, dober}, {false, false});
    const struct {
        const char *ime;
        QByteArray bajti;
        const char *sporocilo; // empty: imported
    } primeri[] = {
        {"letter in a number field", dbase(polja, {dober, zapis(3, "12a.00")}, {false, false}),
         "Zapis 2, polje ZNESEK: vrednost \"12a.00\" ni število."},
        {"letter in a text field of an amount", dbase(polja, {zapis(5, "1O.00")}, {false}),
         "Zapis 1, polje PRISPEVKI: vrednost \"1O.00\" ni število."},
        {"overflow stars", dbase(polja, {zapis(4, "**********")}, {false}),
         "Zapis 1, polje AKONT_V_RS: vrednost \"**********\" ni število."},
        {"header claims 1,000, one record present", glava(dbase(polja, {dober}, {false}), 1000),
         "Zapis 2, polje EMSO: datoteka je krajša, kot navaja njena glava (zapisov 1000, celih 1)."},
        {"second record cut in its amount", dva.left(dva.size() - 1 - 40),
         "Zapis 2, polje ZNESEK: datoteka je krajša, kot navaja njena glava (zapisov 2, celih 1)."},
        {"bad amount of a record without a tax number is never read",
         dbase(polja, {{"", "Brez", "01", "12a.00", "", "", "20080101"}, zapis(3, "-7.5")}, {false, false}),
         ""},
        {"bad amount of a deleted record", dbase(polja, {zapis(3, "x"), dober}, {true, false}), ""},
    };
    for (const auto &p : primeri) {
        dbf::Tabela t;
        t.odpriVsebino(p.bajti);
        const auto prej =
            cn().query("SELECT DELAVEC, VD, znesek, doh, prisp FROM dohodnina ORDER BY DELAVEC, VD");
        const IzidUvoza izid = uvoziDbase(cn(), t, QDate(2008, 12, 31), "marko");
        EXPECT_EQ(preveriDbase(t), QString::fromUtf8(p.sporocilo)) << p.ime;
        if (*p.sporocilo) {
            EXPECT_EQ(izid.stanje, rv::Izid::Stanje::Zavrnjeno) << p.ime;
            EXPECT_EQ(izid.dodanih + izid.zdruzenih, 0) << p.ime;
            EXPECT_EQ(izid.povzetek(), "Datoteke ni mogoče uvoziti, uvožen ni noben zapis.\r\n" +
                                           QString::fromUtf8(p.sporocilo))
                << p.ime;
            const auto po =
                cn().query("SELECT DELAVEC, VD, znesek, doh, prisp FROM dohodnina ORDER BY DELAVEC, VD");
            EXPECT_EQ(po.rows, prej.rows) << p.ime;
        } else {
            EXPECT_TRUE(izid.opravljeno()) << p.ime;
            EXPECT_EQ(izid.dodanih + izid.zdruzenih, 1) << p.ime;
        }
    }
}
