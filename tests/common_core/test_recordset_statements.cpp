// Statements a connection keeps prepared for reuse: one per text, bounded,
// renewed when the schema changes, released at close and detach, and never
// in the way of errors, transactions or several statements in one text.

#include "Podjetje.h"
#include "db/AdoTypes.h"
#include "db/DbError.h"
#include "db/Recordset.h"

#include <gtest/gtest.h>

#include <functional>

using namespace db;

namespace
{

class ConnectionStatements : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("RV.MDB"));
        testsupport::createDatabase(path, {
                                              "CREATE TABLE T (A TEXT(10) COLLATE SL, B TEXT(10) COLLATE SL)",
                                              "INSERT INTO T VALUES ('1', '2')",
                                              "CREATE TABLE U (K TEXT(5) COLLATE SL PRIMARY KEY, N LONG)",
                                          });
        testsupport::createDatabase(dir.filePath("GK.MDB"), {"CREATE TABLE konti (konto TEXT(10))",
                                                             "INSERT INTO konti VALUES ('1000')"});
        cn.openFile(path);
    }
    QStringList columnsOf(const QString &sql)
    {
        QStringList out;
        for (const ColumnInfo &c : cn.query(sql).columns)
            out << c.name;
        return out;
    }
    QTemporaryDir dir;
    QString path;
    Connection cn;
};

TEST_F(ConnectionStatements, OneStatementPerTextWithinBound)
{
    const int before = cn.cachedStatementCount();
    for (int i = 0; i < 10; ++i)
        cn.execute("INSERT INTO U (K, N) VALUES (?, ?)", {QString::number(i), i});
    EXPECT_EQ(cn.cachedStatementCount(), before + 1);
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM U").toInt(), 10);
    for (int i = 0; i < Connection::kStatementCacheSize + 20; ++i)
        EXPECT_EQ(cn.scalar(QStringLiteral("SELECT N + %1 FROM U WHERE K = ?").arg(i), {"3"}).toInt(), 3 + i);
    EXPECT_EQ(cn.cachedStatementCount(), Connection::kStatementCacheSize);
    // A text pushed out earlier is prepared again.
    cn.execute("INSERT INTO U (K, N) VALUES (?, ?)", {"x", 1});
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM U").toInt(), 11);
}

// After the tables change, the same text answers for the new tables.
struct SchemaCase {
    const char *name;
    QStringList change; // statements run between the two reads
    bool otherConnection;
    const char *query;
    const char *before;
    const char *after;
};

TEST_F(ConnectionStatements, SameTextFollowsSchemaChanges)
{
    const SchemaCase cases[] = {
        {"a column added here",
         {"ALTER TABLE T ADD COLUMN C LONG"},
         false,
         "SELECT * FROM T",
         "A,B",
         "A,B,C"},
        {"a column added by another connection",
         {"ALTER TABLE T ADD COLUMN D LONG"},
         true,
         "SELECT * FROM T",
         "A,B,C",
         "A,B,C,D"},
        {"a table made anew by another connection",
         {"DROP TABLE T", "CREATE TABLE T (X DOUBLE)", "INSERT INTO T VALUES (1)"},
         true,
         "SELECT * FROM T",
         "A,B,C,D",
         "X"},
    };
    for (const SchemaCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(columnsOf(c.query).join(','), QString::fromUtf8(c.before));
        if (c.otherConnection) {
            Connection other;
            other.openFile(path);
            for (const QString &s : c.change)
                other.execute(s);
        } else {
            for (const QString &s : c.change)
                cn.execute(s);
        }
        EXPECT_EQ(columnsOf(c.query).join(','), QString::fromUtf8(c.after));
    }
}

TEST_F(ConnectionStatements, TranslationFollowsColumnTypesChangedHere)
{
    // `+` joins texts and adds numbers; the same text is translated anew for the new table.
    EXPECT_EQ(cn.scalar("SELECT A + B FROM T").toString(), "12");
    cn.execute("DROP TABLE T");
    cn.execute("CREATE TABLE T (A DOUBLE, B DOUBLE)");
    cn.execute("INSERT INTO T VALUES (1, 2)");
    EXPECT_DOUBLE_EQ(cn.scalar("SELECT A + B FROM T").toDouble(), 3.0);
}

TEST_F(ConnectionStatements, ErrorsLeaveTheStatementUsable)
{
    struct Step {
        const char *key;
        int error;
    } const steps[] = {{"a", 0}, {"a", ErrConstraint}, {"b", 0}, {"b", ErrConstraint}, {"c", 0}};
    for (const Step &s : steps) {
        SCOPED_TRACE(s.key);
        try {
            cn.execute("INSERT INTO U (K) VALUES (?)", {QString::fromUtf8(s.key)});
            EXPECT_EQ(s.error, 0);
        } catch (const DbError &e) {
            EXPECT_EQ(e.number(), s.error);
        }
    }
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM U").toInt(), 3);
    EXPECT_THROW(cn.query("SELECT * FROM NIMA"), DbError);
    EXPECT_THROW(cn.query("SELECT * FROM NIMA"), DbError);
}

TEST_F(ConnectionStatements, KeptStatementsDoNotHinderTransactionsCloseOrDetach)
{
    cn.beginTrans();
    cn.execute("INSERT INTO U (K, N) VALUES (?, ?)", {"t", 1});
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM U").toInt(), 1);
    cn.rollbackTrans();
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM U").toInt(), 0);

    cn.attach(dir.filePath("GK.MDB"), "GK");
    EXPECT_EQ(cn.scalar("SELECT konto FROM GK.konti").toString(), "1000");
    cn.detach("GK");
    EXPECT_TRUE(PresenceLock::isFree(dir.filePath("GK.MDB")));
    EXPECT_THROW(cn.scalar("SELECT konto FROM GK.konti"), DbError);

    cn.close();
    EXPECT_TRUE(PresenceLock::isFree(path));
    cn.openFile(path);
    EXPECT_EQ(cn.scalar("SELECT A FROM T").toString(), "1");
}

TEST_F(ConnectionStatements, SeveralStatementsInOneTextShareTheParameters)
{
    for (int round = 0; round < 2; ++round)
        cn.execute("INSERT INTO U (K, N) VALUES (?, 1); INSERT INTO U (K, N) VALUES (?, 2);",
                   {QStringLiteral("p%1").arg(round), QStringLiteral("q%1").arg(round)});
    EXPECT_EQ(cn.scalar("SELECT SUM(N) FROM U").toInt(), 6);
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM U WHERE K IN ('p0', 'q0', 'p1', 'q1')").toInt(), 4);
}

// An aggregate keeps the type of the column it aggregates also when its
// statement comes from the kept ones.
TEST_F(ConnectionStatements, KeptStatementKeepsExpressionColumnTypes)
{
    cn.execute("CREATE TABLE Z (zn CURRENCY)");
    cn.execute("INSERT INTO Z VALUES (?)", {1.5});
    for (int i = 0; i < 3; ++i) {
        const QueryResult r = cn.query("SELECT max(zn) AS m FROM Z");
        ASSERT_EQ(r.columns.size(), 1);
        EXPECT_EQ(r.columns[0].type, ado::adCurrency) << "run " << i;
    }
}

// A statement on a file named by "IN 'file'" is prepared for its run alone:
// the file is attached before it and let go after, every time.
TEST_F(ConnectionStatements, ExternalFileStatementsAreNotKept)
{
    const QString other = dir.filePath("ARHIV.MDB");
    testsupport::createDatabase(
        other, {"CREATE TABLE vp (sifra TEXT(2), znesek CURRENCY)", "INSERT INTO vp VALUES ('55', 5)"});
    const QString sql = QStringLiteral("SELECT sum(znesek) AS skupaj FROM vp IN '%1'").arg(other);
    for (int i = 0; i < 2; ++i) {
        const QueryResult r = cn.query(sql);
        ASSERT_EQ(r.rows.size(), 1);
        EXPECT_DOUBLE_EQ(r.rows[0][0].toDouble(), 5.0);
        EXPECT_EQ(cn.cachedStatementCount(), 0);
        EXPECT_EQ(cn.scalar("SELECT count(*) FROM pragma_database_list WHERE name LIKE 'rvx%'").toInt(), 0);
        EXPECT_EQ(cn.execute(QStringLiteral("DELETE FROM vp IN '%1' WHERE sifra = 'xx'").arg(other)), 0);
        EXPECT_EQ(cn.cachedStatementCount(), 0);
    }
}

// A recordset keeps where its write statements lie in the connection's cache;
// whatever made the cache let them go since, the next write finds them again.
TEST_F(ConnectionStatements, RecordsetWritesFollowTheCache)
{
    struct Case {
        const char *name;
        std::function<void(Connection &)> between;
    } const cases[] = {
        {"nothing", [](Connection &) {}},
        {"the cache filled with other texts",
         [](Connection &c) {
             for (int i = 0; i < Connection::kStatementCacheSize + 5; ++i)
                 c.scalar(QStringLiteral("SELECT %1 FROM U WHERE K = ?").arg(i), {"x"});
         }},
        {"the schema changed", [](Connection &c) { c.execute("CREATE TABLE V (X LONG)"); }},
        {"the connection closed and opened again",
         [this](Connection &c) {
             c.close();
             c.openFile(path);
         }},
    };
    cn.execute("INSERT INTO U (K, N) VALUES ('a', 1)");
    cn.execute("INSERT INTO U (K, N) VALUES ('b', 2)");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        cn.execute("DROP TABLE IF EXISTS V");
        Recordset rs;
        rs.open("SELECT * FROM U ORDER BY K", &cn, adLockOptimistic);
        rs.setValue("N", 10);
        rs.update();
        rs.addNew();
        rs.setValue("K", "n1");
        rs.setValue("N", 30);
        rs.update();
        c.between(cn);
        rs.moveFirst();
        rs.moveNext();
        rs.setValue("N", 20);
        rs.update();
        rs.addNew();
        rs.setValue("K", "n2");
        rs.setValue("N", 40);
        rs.update();
        EXPECT_EQ(rs.recordCount(), 4);
        const QueryResult r = cn.query("SELECT K, N FROM U ORDER BY K");
        QStringList rows;
        for (const auto &row : r.rows)
            rows << row[0].toString() + '=' + row[1].toString();
        EXPECT_EQ(rows.join(' '), "a=10 b=20 n1=30 n2=40");
        cn.execute("DELETE FROM U WHERE K IN ('n1', 'n2')");
        cn.execute("UPDATE U SET N = 0");
    }
}

} // namespace
