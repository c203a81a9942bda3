// The dBASE III reader: header, field descriptors, records and their values.

#include "db/DbError.h"
#include "text/Dbf.h"
#include "text/zubs_text.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

struct PoljeDbf {
    const char *ime;
    char tip;
    int dolzina;
    int decimalke;
};

void le16(QByteArray &b, int v)
{
    b.append(char(v & 0xff));
    b.append(char((v >> 8) & 0xff));
}

void le32(QByteArray &b, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xff));
}

// A dBASE III file built byte by byte; a record starting with "*" is deleted.
// Values are given as the bytes of the field, padded here to the field's length.
QByteArray dbf(const QList<PoljeDbf> &polja, const QList<QList<QByteArray>> &zapisi,
               const QList<bool> &izbrisani = {})
{
    int dolzinaZapisa = 1;
    for (const auto &p : polja)
        dolzinaZapisa += p.dolzina;
    const int dolzinaGlave = 32 + 32 * int(polja.size()) + 1;
    QByteArray b;
    b.append(char(0x03));
    b.append(char(95)).append(char(7)).append(char(14)); // last update 14.07.1995
    le32(b, quint32(zapisi.size()));
    le16(b, dolzinaGlave);
    le16(b, dolzinaZapisa);
    b.append(QByteArray(20, '\0'));
    for (const auto &p : polja) {
        QByteArray ime(p.ime);
        ime.append(QByteArray(11 - ime.size(), '\0'));
        b.append(ime);
        b.append(p.tip);
        b.append(QByteArray(4, '\0'));
        b.append(char(p.dolzina));
        b.append(char(p.decimalke));
        b.append(QByteArray(14, '\0'));
    }
    b.append(char(0x0D));
    for (int z = 0; z < zapisi.size(); ++z) {
        b.append(z < izbrisani.size() && izbrisani[z] ? '*' : ' ');
        for (int i = 0; i < polja.size(); ++i) {
            QByteArray v = zapisi[z].value(i).left(polja[i].dolzina);
            const QByteArray polnilo(polja[i].dolzina - v.size(), ' ');
            b.append(polja[i].tip == 'N' ? polnilo + v : v + polnilo);
        }
    }
    b.append(char(0x1A));
    return b;
}

const QList<PoljeDbf> kPolja = {
    {"IDEPA", 'C', 6, 0},   {"NAZIV", 'C', 20, 0}, {"ZNESEK", 'N', 10, 2},
    {"STEVILO", 'N', 5, 0}, {"DATUM", 'D', 8, 0},  {"AKTIVEN", 'L', 1, 0},
};

int indeks(const char *ime)
{
    for (int i = 0; i < kPolja.size(); ++i)
        if (qstrcmp(kPolja[i].ime, ime) == 0)
            return i;
    return -1;
}

TEST(DbfReader, ReadsFieldDescriptorsInOrderWithOffsets)
{
    dbf::Tabela t;
    t.odpriVsebino(dbf(kPolja, {}));
    ASSERT_EQ(t.polja().size(), 6);
    EXPECT_EQ(t.polja()[0].ime, "IDEPA");
    EXPECT_EQ(t.polja()[0].odmik, 1);
    EXPECT_EQ(t.polja()[1].odmik, 7);
    EXPECT_EQ(t.polja()[2].tip, 'N');
    EXPECT_EQ(t.polja()[2].dolzina, 10);
    EXPECT_EQ(t.polja()[2].decimalke, 2);
    EXPECT_EQ(t.polja()[4].tip, 'D');
    EXPECT_EQ(t.steviloZapisov(), 0);
    EXPECT_EQ(t.indeksPolja("naziv"), 1);
    EXPECT_EQ(t.indeksPolja("Aktiven"), 5);
    EXPECT_EQ(t.indeksPolja("NI"), -1);
}

TEST(DbfReader, ValuesOfEachTypeTableOfCases)
{
    const struct {
        const char *polje;
        QByteArray bajti;
        QVariant pricakovano;
    } primeri[] = {
        {"NAZIV", "Banka d.d.   ", QVariant(QStringLiteral("Banka d.d."))},
        {"NAZIV", "  Zamik", QVariant(QStringLiteral("  Zamik"))},
        {"NAZIV", "", QVariant()},
        {"NAZIV", "     ", QVariant()},
        {"ZNESEK", "1234.56", QVariant(1234.56)},
        {"ZNESEK", "-0.50", QVariant(-0.5)},
        {"ZNESEK", "", QVariant()},
        {"ZNESEK", "**********", QVariant()},
        {"STEVILO", "42", QVariant(qlonglong(42))},
        {"STEVILO", "-7", QVariant(qlonglong(-7))},
        {"DATUM", "19991231", QVariant(QDate(1999, 12, 31))},
        {"DATUM", "        ", QVariant()},
        {"DATUM", "19991399", QVariant()},
        {"AKTIVEN", "T", QVariant(true)},
        {"AKTIVEN", "y", QVariant(true)},
        {"AKTIVEN", "F", QVariant(false)},
        {"AKTIVEN", "N", QVariant(false)},
        {"AKTIVEN", "?", QVariant()},
        {"AKTIVEN", " ", QVariant()},
    };
    for (const auto &p : primeri) {
        QList<QByteArray> zapis(kPolja.size());
        zapis[0] = "1";
        zapis[indeks(p.polje)] = p.bajti;
        dbf::Tabela t;
        t.odpriVsebino(dbf(kPolja, {zapis}));
        ASSERT_EQ(t.steviloZapisov(), 1);
        const QVariant v = t.vrednost(0, QString::fromLatin1(p.polje));
        SCOPED_TRACE(std::string(p.polje) + " '" + p.bajti.toStdString() + "'");
        EXPECT_EQ(v.isValid(), p.pricakovano.isValid());
        if (p.pricakovano.isValid()) {
            EXPECT_EQ(v.typeId(), p.pricakovano.typeId());
            EXPECT_EQ(v, p.pricakovano);
        }
    }
}

TEST(DbfReader, DeletedRecordsAreLeftOut)
{
    dbf::Tabela t;
    t.odpriVsebino(dbf(kPolja, {{"1", "Prvi"}, {"2", "Izbrisan"}, {"3", "Tretji"}}, {false, true, false}));
    ASSERT_EQ(t.steviloZapisov(), 2);
    EXPECT_EQ(t.vrednost(0, "idepa").toString(), "1");
    EXPECT_EQ(t.vrednost(1, "IDEPA").toString(), "3");
    EXPECT_EQ(t.vrednost(1, "NAZIV").toString(), "Tretji");
}

TEST(DbfReader, DosCodePageBytesReachIzDosAsTheLettersExpectedThere)
{
    // YUSCII: { [ ` @ ~ ^ ; code page 852: E7 E6 A7 A6 9F AC; both are š Š ž Ž č Č.
    dbf::Tabela t;
    t.odpriVsebino(dbf(kPolja, {{"1", "{[`@~^"}, {"2", "\xE7\xE6\xA7\xA6\x9F\xAC"}}));
    ASSERT_EQ(t.steviloZapisov(), 2);
    EXPECT_EQ(zubs::izDOS(t.vrednost(0, "NAZIV")), QStringLiteral("šŠžŽčČ"));
    EXPECT_EQ(zubs::izDOS(t.vrednost(1, "NAZIV")), QStringLiteral("šŠžŽčČ"));
}

TEST(DbfReader, RecordsBeyondACutFileAreDropped)
{
    QByteArray b = dbf(kPolja, {{"1", "A"}, {"2", "B"}, {"3", "C"}});
    const int dolzinaZapisa = 1 + 6 + 20 + 10 + 5 + 8 + 1;
    b.chop(1 + dolzinaZapisa / 2); // end marker and half of the last record
    dbf::Tabela t;
    t.odpriVsebino(b);
    EXPECT_EQ(t.steviloZapisov(), 2);
}

TEST(DbfReader, DamagedHeadersAreRefused)
{
    const QByteArray dobra = dbf(kPolja, {{"1", "A"}});
    QByteArray brezKonca = dobra;
    brezKonca[32 + 32 * 6] = 'X'; // the descriptor terminator
    QByteArray dolgaGlava = dobra;
    dolgaGlava[8] = char(0xff);
    dolgaGlava[9] = char(0x7f);
    QByteArray preozekZapis = dobra;
    preozekZapis[10] = char(10); // the record is shorter than its fields
    preozekZapis[11] = 0;
    const QByteArray primeri[] = {QByteArray(), QByteArray(20, '\x03'), brezKonca, dolgaGlava, preozekZapis};
    for (const QByteArray &b : primeri) {
        dbf::Tabela t;
        EXPECT_THROW(t.odpriVsebino(b), db::DbError);
    }
}

TEST(DbfReader, UnknownFieldAndMissingFileRaiseErrors)
{
    dbf::Tabela t;
    t.odpriVsebino(dbf(kPolja, {{"1", "A"}}));
    try {
        t.vrednost(0, "MATICNA");
        FAIL();
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.number(), db::ErrUnknownField);
        EXPECT_TRUE(e.description().contains("MATICNA"));
    }
    EXPECT_THROW(t.vrednost(1, 0), db::DbError);
    QTemporaryDir dir;
    EXPECT_THROW(t.odpri(dir.filePath("ni.dbf")), db::DbError);
}

TEST(DbfReader, OpensAFileFromDisk)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("PARTNER.DBF"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dbf(kPolja, {{"7", "Iz datoteke", "12.5", "3", "20240229", "T"}}));
    f.close();
    dbf::Tabela t;
    t.odpri(f.fileName());
    ASSERT_EQ(t.steviloZapisov(), 1);
    EXPECT_EQ(t.vrednost(0, "NAZIV").toString(), "Iz datoteke");
    EXPECT_DOUBLE_EQ(t.vrednost(0, "ZNESEK").toDouble(), 12.5);
    EXPECT_EQ(t.vrednost(0, "STEVILO").toLongLong(), 3);
    EXPECT_EQ(t.vrednost(0, "DATUM").toDate(), QDate(2024, 2, 29));
    EXPECT_TRUE(t.vrednost(0, "AKTIVEN").toBool());
}

} // namespace
