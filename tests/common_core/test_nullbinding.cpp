// What a value bound to a statement becomes in the database: a Null of any
// kind (no value at all, or a type without a value as the ODBC driver reads a
// Null cell) is stored as Null on every path a value takes into a statement;
// a text, the empty one included, stays a text.

#include "Podjetje.h"
#include "db/AdoTypes.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "db/RowCells.h"

#include <gtest/gtest.h>

using namespace db;

namespace
{

const char *kColumns[] = {"T", "D", "I", "DT", "B"};

struct NullCase {
    const char *name;
    QVariant value;
    bool null; // stored as Null; otherwise as the empty text
};

std::vector<NullCase> nullCases()
{
    return {
        {"no value", QVariant(), true},
        {"a text type without a value", QVariant(QMetaType::fromType<QString>()), true},
        {"a double type without a value", QVariant(QMetaType::fromType<double>()), true},
        {"an int type without a value", QVariant(QMetaType::fromType<int>()), true},
        {"a long type without a value", QVariant(QMetaType::fromType<qlonglong>()), true},
        {"a date type without a value", QVariant(QMetaType::fromType<QDate>()), true},
        {"a yes/no type without a value", QVariant(QMetaType::fromType<bool>()), true},
        {"the empty text", QVariant(QStringLiteral("")), false},
        // The rule of the binder: a null QString is the empty text, not Null.
        {"a null QString", QVariant(QString()), false},
    };
}

class NullBinding : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QStringList ddl = {
            "CREATE TABLE N (ID INTEGER PRIMARY KEY AUTOINCREMENT, T TEXT(20), D DOUBLE, I LONG, "
            "DT DATETIME, B YESNO)",
        };
        testsupport::createDatabase(dir.filePath(QStringLiteral("A.MDB")), ddl);
        testsupport::createDatabase(dir.filePath(QStringLiteral("B.MDB")), ddl);
        a.openFile(dir.filePath(QStringLiteral("A.MDB")));
        b.openFile(dir.filePath(QStringLiteral("B.MDB")));
    }

    // "IS NULL/typeof" of a column of the last row written into N of a connection.
    static QString stored(Connection &cn, const char *column)
    {
        const auto rows =
            cn.query(QStringLiteral("SELECT %1 IS NULL, typeof(%1) FROM N ORDER BY ID DESC").arg(column))
                .rows;
        if (rows.isEmpty())
            return QStringLiteral("no row");
        return rows.first()[0].toString() + "/" + rows.first()[1].toString();
    }
    static QString expected(const NullCase &c)
    {
        return c.null ? QStringLiteral("1/null") : QStringLiteral("0/text");
    }

    QTemporaryDir dir;
    Connection a, b;
};

} // namespace

TEST_F(NullBinding, EveryPathStoresANullAsNull)
{
    for (const NullCase &c : nullCases()) {
        SCOPED_TRACE(c.name);
        for (const char *col : kColumns) {
            SCOPED_TRACE(col);
            // A statement with its values in a list.
            a.execute(QStringLiteral("INSERT INTO N (%1) VALUES (?)").arg(col), {c.value});
            EXPECT_EQ(stored(a, col), expected(c)) << "execute";
            // A query's parameter.
            const auto q = a.query(QStringLiteral("SELECT ? IS NULL, typeof(?)"), {c.value, c.value}).rows;
            ASSERT_EQ(q.size(), 1);
            EXPECT_EQ(q.first()[0].toString() + "/" + q.first()[1].toString(), expected(c)) << "query";
            // A value bound where it lies, and the same value as a cell of a row read.
            Connection::Kept kept(QStringLiteral("INSERT INTO N (%1) VALUES (?)").arg(col));
            Connection::BindRef ref;
            ref.variant = &c.value;
            a.execute(kept, &ref, 1);
            EXPECT_EQ(stored(a, col), expected(c)) << "bound in place";
            CellTable cells;
            Connection::BindRef cellRef;
            cellRef.cell = cells.cellOf(c.value);
            a.execute(kept, &cellRef, 1);
            EXPECT_EQ(stored(a, col), expected(c)) << "bound as a cell";
        }
        // A recordset: a new row, and a row that held values before.
        a.execute(QStringLiteral("INSERT INTO N (T, D, I, DT, B) VALUES ('x', 1.5, 2, '2024-01-31', 1)"));
        const qlonglong held = a.scalar(QStringLiteral("SELECT max(ID) FROM N")).toLongLong();
        Recordset fresh;
        fresh.open(QStringLiteral("SELECT * FROM N WHERE ID = 0"), &a, adLockOptimistic);
        fresh.addNew();
        fresh.setValue(QStringLiteral("T"), c.value);
        fresh.update();
        EXPECT_EQ(stored(a, "T"), expected(c)) << "recordset, new row";
        Recordset old;
        old.open(QStringLiteral("SELECT * FROM N WHERE ID = ?"), &a, adLockOptimistic, adCmdText, {held});
        ASSERT_FALSE(old.eof());
        // A text typed into a date or yes/no field is the field's business; here only Nulls go everywhere.
        const std::vector<const char *> columns =
            c.null ? std::vector<const char *>(std::begin(kColumns), std::end(kColumns))
                   : std::vector<const char *>{"T"};
        for (const char *col : columns)
            old.setValue(QString::fromLatin1(col), c.value);
        old.update();
        for (const char *col : columns) {
            const auto r =
                a.query(QStringLiteral("SELECT %1 IS NULL, typeof(%1) FROM N WHERE ID = ?").arg(col), {held})
                    .rows;
            EXPECT_EQ(r.first()[0].toString() + "/" + r.first()[1].toString(), expected(c))
                << "recordset, changed row, " << col;
        }
    }
}

// Values copied from one company's database into another's, as the transfer
// of an employee copies them: a Null cell read on one connection stays Null.
TEST_F(NullBinding, ANullReadOnOneConnectionIsWrittenAsNullThroughAnother)
{
    a.execute(QStringLiteral("INSERT INTO N (T, D, I, DT, B) VALUES (NULL, NULL, NULL, NULL, NULL)"));
    a.execute(QStringLiteral("INSERT INTO N (T, D, I, DT, B) VALUES ('', 0, 0, '2024-01-31', 0)"));
    Recordset from;
    from.open(QStringLiteral("SELECT T, D, I, DT, B FROM N ORDER BY ID"), &a);
    QStringList got;
    for (; !from.eof(); from.moveNext()) {
        QVariantList values;
        for (int i = 0; i < from.fieldCount(); ++i)
            values << from.value(i);
        b.execute(QStringLiteral("INSERT INTO N (T, D, I, DT, B) VALUES (?, ?, ?, ?, ?)"), values);
        Recordset to;
        to.open(QStringLiteral("SELECT * FROM N WHERE ID = 0"), &b, adLockOptimistic);
        to.addNew();
        for (int i = 0; i < from.fieldCount(); ++i)
            to.setValue(from.field(i).name, from.value(i));
        to.update();
    }
    for (const auto &r :
         b.query(QStringLiteral("SELECT typeof(T), typeof(D), typeof(I), typeof(DT), typeof(B) "
                                "FROM N ORDER BY ID"))
             .rows) {
        QStringList row;
        for (const QVariant &v : r)
            row << v.toString();
        got << row.join(',');
    }
    EXPECT_EQ(got, QStringList({"null,null,null,null,null", "null,null,null,null,null",
                                "text,real,integer,text,integer", "text,real,integer,text,integer"}));
}

// The values the ODBC back end is given: the same rule as the SQLite binder's.
TEST(NullBindingStorage, ValuesForTheOdbcBackEndFollowTheSameRule)
{
    for (const NullCase &c : nullCases()) {
        SCOPED_TRACE(c.name);
        const QVariant v = toStorage(c.value);
        EXPECT_EQ(v.isNull(), c.null);
        if (!c.null) {
            EXPECT_EQ(v.typeId(), QMetaType::QString);
            EXPECT_FALSE(v.toString().isNull()); // Qt's SQL drivers bind a null QString as Null
            EXPECT_TRUE(v.toString().isEmpty());
        }
    }
}
