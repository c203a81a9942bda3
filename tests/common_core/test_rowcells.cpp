// The compact row store: what a recordset holds must be exactly what a query
// reads, however many rows, and edits, copies and inserts keep their values.

#include "Money.h"
#include "Podjetje.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/RowCells.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace db;

namespace
{

class RowCellsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("RV.MDB"));
        testsupport::createDatabase(
            path, {
                      "CREATE TABLE T (KLJUC INTEGER PRIMARY KEY AUTOINCREMENT, oznaka TEXT(10) COLLATE SL, "
                      "opis MEMO, datum DATETIME, znesek CURRENCY, ure DOUBLE, velja YESNO, stevilo LONG)",
                  });
        cn.openFile(path);
    }

    // Row i of a table with every kind of value, Nulls and repeated codes among them.
    static QVariantList rowOf(int i)
    {
        const QString code = i % 7 == 3 ? QString() : QStringLiteral("K%1").arg(i % 5);
        const QString text = i % 4 == 0 ? QStringLiteral("Čas za delo in počitek, vrstica %1").arg(i)
                                        : QStringLiteral("kratko");
        return {code.isNull() ? QVariant() : QVariant(code),
                i % 6 == 5 ? QVariant() : QVariant(text),
                i % 9 == 8 ? QVariant() : QVariant(QDate(2024, 1 + i % 12, 1 + i % 28)),
                i % 5 == 4 ? QVariant() : QVariant(double(i) * 1.25 + 0.0001),
                QVariant(double(i % 97) / 8.0),
                QVariant(i % 2 == 0),
                i % 11 == 10 ? QVariant() : QVariant(qlonglong(i) * 1000)};
    }

    void fill(int rows)
    {
        cn.beginTrans();
        for (int i = 0; i < rows; ++i)
            cn.execute(QStringLiteral("INSERT INTO T (oznaka, opis, datum, znesek, ure, velja, stevilo) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       rowOf(i));
        cn.commitTrans();
    }

    QTemporaryDir dir;
    QString path;
    Connection cn;
};

// A few rows, past the start of sharing repeated texts, past the first full block.
class RowCellsSizes : public RowCellsTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(RowCellsSizes, RecordsetHoldsExactlyWhatTheQueryReads)
{
    fill(GetParam());
    const QString sql = QStringLiteral("SELECT *, KLJUC * 2 AS dvojno, oznaka & 'x' AS izraz, "
                                       "iif(velja, NULL, ure) AS mogoce FROM T ORDER BY KLJUC");
    const QueryResult plain = cn.query(sql);
    Recordset rs;
    rs.open(sql, &cn);
    ASSERT_EQ(rs.recordCount(), plain.rows.size());
    ASSERT_EQ(rs.fieldCount(), plain.columns.size());
    for (int c = 0; c < rs.fieldCount(); ++c) {
        EXPECT_EQ(rs.field(c).type, plain.columns[c].type) << plain.columns[c].name.toStdString();
        EXPECT_EQ(rs.field(c).definedSize, plain.columns[c].definedSize)
            << plain.columns[c].name.toStdString();
    }
    int r = 0;
    for (; !rs.eof(); rs.moveNext(), ++r)
        for (int c = 0; c < rs.fieldCount(); ++c) {
            const QVariant want = plain.rows[r][c];
            const QVariant got = rs.value(c);
            ASSERT_EQ(got.isValid(), want.isValid()) << "row " << r << " column " << c;
            ASSERT_EQ(got.typeId(), want.typeId()) << "row " << r << " column " << c;
            ASSERT_EQ(got, want) << "row " << r << " column " << c;
            ASSERT_EQ(rs.originalValue(rs.field(c).name), want);
        }
    EXPECT_EQ(r, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Rows, RowCellsSizes, ::testing::Values(1, 9, 40000));

TEST_F(RowCellsTest, CopiedRowStaysAsItWasThroughEditsAndClose)
{
    fill(3);
    auto rs = std::make_unique<Recordset>();
    rs->open(QStringLiteral("SELECT * FROM T ORDER BY KLJUC"), &cn, adLockOptimistic);
    const int row = rs->currentRowIndex();
    const Recordset::Row before = rs->rowAt(row);
    rs->setValue(QStringLiteral("oznaka"), QStringLiteral("NOVA"));
    rs->setValue(QStringLiteral("znesek"), Money::fromRaw(123400));
    EXPECT_EQ(rs->text(QStringLiteral("oznaka")), QStringLiteral("NOVA"));
    EXPECT_EQ(before.values.value(1), QVariant(QStringLiteral("K0")));
    EXPECT_EQ(rs->originalValue(QStringLiteral("oznaka")), QVariant(QStringLiteral("K0")));

    // Putting the copy back undoes the edit in the window's rows.
    rs->rowAt(row) = before;
    EXPECT_EQ(rs->text(QStringLiteral("oznaka")), QStringLiteral("K0"));
    rs->cancelUpdate();

    const Recordset::Row kept = rs->rowAt(row);
    rs.reset(); // the copy does not depend on the recordset's rows
    EXPECT_EQ(kept.values.value(1), QVariant(QStringLiteral("K0")));
    EXPECT_EQ(kept.values.value(7), QVariant(qlonglong(0)));
    EXPECT_EQ(kept.values.size(), 8);
    EXPECT_FALSE(kept.values.value(8).isValid());
}

TEST_F(RowCellsTest, EditWrittenAndCancelledEditRestored)
{
    fill(12);
    Recordset rs;
    rs.open(QStringLiteral("SELECT * FROM T ORDER BY KLJUC"), &cn, adLockOptimistic);
    rs.move(9);
    const QVariant was = rs.value(QStringLiteral("opis"));
    rs.setValue(QStringLiteral("opis"), QStringLiteral("preklicano"));
    rs.cancelUpdate();
    EXPECT_EQ(rs.value(QStringLiteral("opis")), was);
    rs.setValue(QStringLiteral("opis"), QStringLiteral("Žaga"));
    rs.setValue(QStringLiteral("datum"), QStringLiteral("15.3.2025"));
    rs.update();
    EXPECT_EQ(rs.originalValue(QStringLiteral("opis")), QVariant(QStringLiteral("Žaga")));
    EXPECT_EQ(cn.scalar(QStringLiteral("SELECT opis FROM T WHERE KLJUC = 10")),
              QVariant(QStringLiteral("Žaga")));
    EXPECT_EQ(cn.scalar(QStringLiteral("SELECT datum FROM T WHERE KLJUC = 10")),
              QVariant(QDate(2025, 3, 15)));
    rs.requery();
    rs.move(9);
    EXPECT_EQ(rs.date(QStringLiteral("datum")), QDate(2025, 3, 15));
}

TEST_F(RowCellsTest, InsertedRowsReadAsWrittenAndStayEditable)
{
    Recordset rs;
    rs.open(QStringLiteral("SELECT * FROM T WHERE KLJUC = 0"), &cn, adLockOptimistic);
    cn.beginTrans();
    const int rows = 300; // past the first blocks of rows and cells
    for (int i = 0; i < rows; ++i) {
        const QVariantList v = rowOf(i);
        rs.addNew();
        static const char *names[] = {"oznaka", "opis", "datum", "znesek", "ure", "velja", "stevilo"};
        for (int c = 0; c < 7; ++c)
            rs.setValue(QString::fromLatin1(names[c]), v[c]);
        rs.update();
    }
    cn.commitTrans();
    ASSERT_EQ(rs.recordCount(), rows);
    const QueryResult stored = cn.query(QStringLiteral("SELECT * FROM T ORDER BY KLJUC"));
    ASSERT_EQ(stored.rows.size(), rows);
    int r = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++r)
        for (int c = 0; c < rs.fieldCount(); ++c)
            ASSERT_EQ(rs.value(c), stored.rows[r][c]) << "row " << r << " column " << c;

    // A written row is edited again like any other.
    rs.moveFirst();
    rs.move(150);
    const qlonglong key = rs.integer(QStringLiteral("KLJUC"));
    rs.setValue(QStringLiteral("ure"), 7.5);
    rs.update();
    EXPECT_EQ(cn.scalar(QStringLiteral("SELECT ure FROM T WHERE KLJUC = ?"), {key}).toDouble(), 7.5);
}

// Short texts are shared per column; each must still read as its own bytes,
// however many there are and whatever they differ in.
TEST(ShortTextsTest, EachTextFindsItsOwnValue)
{
    const std::vector<QByteArray> keys = {
        QByteArray(""),
        QByteArray("a"),
        QByteArray("a\0", 2), // a zero byte is part of the text, not its end
        QByteArray("a\0\0", 3),
        QByteArray("12345678"),
        QByteArray("123456789"),
        QByteArray("1234567812345678"),
        QByteArray("1234567812345679"), // differs in the third word only
        QByteArray("12345678123456781234567"),
        QByteArray("123456781234567812345678"), // the longest kept
        QByteArray("2024-01-31"),
        QByteArray("\xc4\x8d\xc5\xa1\xc5\xbe"),
    };
    ShortTexts<int> table;
    for (size_t i = 0; i < keys.size(); ++i) {
        const ShortTexts<int>::Key k(keys[i].constData(), int(keys[i].size()));
        EXPECT_EQ(table.find(k), nullptr) << i;
        table.add(k, int(i));
    }
    // Many more, past several growths, then every one read back in another order.
    for (int i = 0; i < 3000; ++i) {
        const QByteArray t = QByteArray::number(i * 7919);
        table.add(ShortTexts<int>::Key(t.constData(), int(t.size())), 1000 + i);
    }
    for (size_t i = keys.size(); i-- > 0;) {
        const int *v = table.find(ShortTexts<int>::Key(keys[i].constData(), int(keys[i].size())));
        ASSERT_NE(v, nullptr) << i;
        EXPECT_EQ(*v, int(i));
    }
    for (int i = 2999; i >= 0; --i) {
        const QByteArray t = QByteArray::number(i * 7919);
        const int *v = table.find(ShortTexts<int>::Key(t.constData(), int(t.size())));
        ASSERT_NE(v, nullptr) << i;
        EXPECT_EQ(*v, 1000 + i);
    }
    // Past the most kept, texts are not kept and are not mistaken for others.
    for (int i = 0; i < 2000; ++i) {
        const QByteArray t = "x" + QByteArray::number(i);
        table.add(ShortTexts<int>::Key(t.constData(), int(t.size())), -i);
    }
    EXPECT_EQ(table.size(), ShortTexts<int>::kMostKept);
    const QByteArray last = "x1999";
    EXPECT_EQ(table.find(ShortTexts<int>::Key(last.constData(), int(last.size()))), nullptr);
}

// A column of many distinct short texts, texts about the longest shared length and empty ones,
// read through a recordset: each row holds exactly what was written to it.
TEST_F(RowCellsTest, ManyDistinctShortTextsReadAsWritten)
{
    const int rows = 9000; // more distinct texts than a column shares
    auto textOf = [](int i) {
        switch (i % 4) {
        case 0:
            return QString::number(i);
        case 1:
            return QString(i % 27, QLatin1Char('x')); // 0 to 26 bytes
        case 2:
            return QString(i % 14, QChar(0x10D)); // two bytes a letter: up to 26 bytes
        default:
            return QStringLiteral("K%1").arg(i % 3);
        }
    };
    cn.beginTrans();
    for (int i = 0; i < rows; ++i)
        cn.execute(QStringLiteral("INSERT INTO T (opis, datum) VALUES (?, ?)"),
                   {textOf(i), QDate(2024, 1, 1).addDays(i % 400)});
    cn.commitTrans();
    Recordset rs;
    rs.open(QStringLiteral("SELECT opis, datum FROM T ORDER BY KLJUC"), &cn);
    ASSERT_EQ(rs.recordCount(), rows);
    int i = 0;
    for (; !rs.eof(); rs.moveNext(), ++i) {
        ASSERT_EQ(rs.value(0), QVariant(textOf(i))) << i;
        ASSERT_EQ(rs.value(1), QVariant(QDate(2024, 1, 1).addDays(i % 400))) << i;
    }
    const QueryResult plain = cn.query(QStringLiteral("SELECT opis, datum FROM T ORDER BY KLJUC"));
    ASSERT_EQ(plain.rows.size(), rows);
    for (i = 0; i < rows; ++i) {
        ASSERT_EQ(plain.rows[i][0], QVariant(textOf(i))) << i;
        ASSERT_EQ(plain.rows[i][1], QVariant(QDate(2024, 1, 1).addDays(i % 400))) << i;
    }
}

// Large views are handed on from one recordset to the next: each sees its own rows once.
TEST_F(RowCellsTest, RecordsetsOneAfterAnotherHoldTheirOwnRows)
{
    fill(6000);
    const QString sql = QStringLiteral("SELECT * FROM T ORDER BY KLJUC");
    for (int round = 0; round < 3; ++round) {
        auto first = std::make_unique<Recordset>();
        first->open(sql, &cn);
        EXPECT_EQ(first->recordCount(), 6000);
        Recordset second;
        second.open(QStringLiteral("SELECT * FROM T WHERE KLJUC <= 5000"), &cn);
        EXPECT_EQ(second.recordCount(), 5000);
        first.reset();
        second.close();
        second.open(sql, &cn);
        EXPECT_EQ(second.recordCount(), 6000);
        second.setFilter(QStringLiteral("KLJUC > 1000"));
        EXPECT_EQ(second.recordCount(), 5000);
        second.moveLast();
        EXPECT_EQ(second.integer("KLJUC"), 6000);
        second.setFilter(QString());
        EXPECT_EQ(second.recordCount(), 6000);
        second.requery();
        EXPECT_EQ(second.recordCount(), 6000);
    }
}

struct BoundText {
    const char *what;
    QString text;
    bool fits; // into TEXT(10)
};

class RowCellsTexts : public RowCellsTest, public ::testing::WithParamInterface<BoundText>
{
};

TEST_P(RowCellsTexts, TextKeptWholeOrRefusedByCharacters)
{
    const BoundText &t = GetParam();
    bool refused = false;
    try {
        cn.execute(QStringLiteral("INSERT INTO T (oznaka, opis) VALUES (?, ?)"), {t.text, t.text});
    } catch (const DbError &) {
        refused = true;
    }
    EXPECT_EQ(refused, !t.fits);
    if (t.fits) {
        EXPECT_EQ(cn.scalar(QStringLiteral("SELECT oznaka FROM T")), QVariant(t.text));
        EXPECT_EQ(cn.scalar(QStringLiteral("SELECT count(*) FROM T WHERE opis = ?"), {t.text}).toInt(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RowCellsTexts,
    ::testing::Values(BoundText{"Ascii", QStringLiteral("ABCDEFGHIJ"), true},
                      BoundText{"AsciiTooLong", QStringLiteral("ABCDEFGHIJK"), false},
                      BoundText{"TenLettersTwentyBytes", QStringLiteral("ČŠŽčšžĆćĐđ"), true},
                      BoundText{"ElevenLetters", QStringLiteral("ČŠŽčšžĆćĐđA"), false},
                      BoundText{"Empty", QString(""), true},
                      BoundText{"LongerThanTheBindingBuffer", QString(600, QLatin1Char('x')), false}),
    [](const ::testing::TestParamInfo<BoundText> &i) { return std::string(i.param.what); });

struct Amount {
    const char *what;
    double written;
    double stored;
};

class RowCellsAmounts : public RowCellsTest, public ::testing::WithParamInterface<Amount>
{
};

TEST_P(RowCellsAmounts, CurrencyKeepsFourDecimalsHalvesToEven)
{
    cn.execute(QStringLiteral("INSERT INTO T (znesek) VALUES (?)"), {GetParam().written});
    EXPECT_EQ(cn.scalar(QStringLiteral("SELECT znesek FROM T")).toDouble(), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, RowCellsAmounts,
    ::testing::Values(Amount{"Plain", 123.45, 123.45}, Amount{"FifthDecimalUp", 1.23456, 1.2346},
                      Amount{"FifthDecimalDown", 1.23454, 1.2345}, Amount{"HalfToEvenDown", 0.00005, 0.0},
                      Amount{"HalfToEvenUp", 1.00015, 1.0002}, Amount{"NegativeHalf", -7.12345, -7.1234},
                      Amount{"Large", 98765432.10987, 98765432.1099},
                      Amount{"Huge", 9.0e13 + 0.00005, 9.0e13}),
    [](const ::testing::TestParamInfo<Amount> &i) { return std::string(i.param.what); });

} // namespace
