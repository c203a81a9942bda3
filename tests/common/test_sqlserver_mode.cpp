// Statements on a SQL Server connection: every one passes the rewrite at the connection, and the
// test stand-in refuses what the server would refuse.
#include "Session.h"
#include "TempCompany.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/SqlServerStandIn.h"
#include "db/zubs_sqlserver.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

class SqlServerMode : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        rvFile = dir.filePath("RV.MDB");
        gkFile = dir.filePath("GK.MDB");
        testsupport::createDatabase(
            rvFile,
            {"CREATE TABLE osebe (kljuc INTEGER PRIMARY KEY, priimek TEXT(30) COLLATE SL, ime TEXT(30) "
             "COLLATE SL, datum DATETIME, aktiven YESNO, znesek CURRENCY)",
             "INSERT INTO osebe VALUES (1, 'Novak', 'Ana', '2012-01-15', 1, 100.5)",
             "INSERT INTO osebe VALUES (2, 'Horvat', 'Marko', '2012-02-01', 0, 20)",
             "INSERT INTO osebe VALUES (3, 'Kos', NULL, '2011-12-31', 1, 7)",
             "CREATE TABLE brez (oznaka TEXT(10) COLLATE SL, n INTEGER)", "INSERT INTO brez VALUES ('a', 1)",
             "INSERT INTO brez VALUES ('a', 1)"});
        testsupport::createDatabase(gkFile, {"CREATE TABLE konti (konto TEXT(10) COLLATE SL, naziv TEXT(40))",
                                             "INSERT INTO konti VALUES ('4700', 'Plače')"});
        // The ledger's catalog is GK, as a bureau names it: a statement a caller rewrote before
        // must come out of the connection's rewrite the same.
        session.iniGK = db::SqlServerStandIn::connectionString("GK");
        standIn = std::make_shared<db::SqlServerStandIn>(
            QList<db::SqlServerStandIn::Database>{{"RV", rvFile}, {"GK", gkFile}}, "GK");
        db::Connection::setSqlServerStandIn(standIn);
        cn.open(db::SqlServerStandIn::connectionString("RV"));
    }
    void TearDown() override
    {
        cn.close();
        db::Connection::setSqlServerStandIn(nullptr);
    }

    // The rule named in the error a statement gets, or "" when it runs.
    QString refusedBy(const QString &sql)
    {
        try {
            cn.query(sql);
            return {};
        } catch (const db::DbError &e) {
            const qsizetype a = e.description().indexOf(u"rule \"");
            if (a < 0)
                return QStringLiteral("other error: ") + e.description();
            const qsizetype b = e.description().indexOf(u'"', a + 6);
            return e.description().mid(a + 6, b - a - 6);
        }
    }

    QTemporaryDir dir;
    QString rvFile, gkFile;
    rv::Session session;
    rv::Session::Scope scope{session};
    std::shared_ptr<db::SqlServerStandIn> standIn;
    db::Connection cn;
};

TEST_F(SqlServerMode, AnswersAsAServerConnection)
{
    EXPECT_TRUE(cn.isSqlServer());
    EXPECT_EQ(cn.backend(), db::Connection::Backend::Odbc);
    EXPECT_EQ(cn.sqliteHandle(), nullptr);
    EXPECT_TRUE(cn.filePath().isEmpty());
}

// Access statements as callers write them: the connection's rewrite makes them the server's, and
// the stand-in runs them with the rows SQLite gives the same statement.
TEST_F(SqlServerMode, RewrittenStatementsRun)
{
    db::Connection plain;
    plain.openFile(rvFile);
    struct Case {
        const char *name;
        QString sql;
    };
    const Case cases[] = {
        {"ampersand_datevalue_true",
         "SELECT priimek & ', ' & ime AS pime FROM osebe WHERE datum >= DATEVALUE('1.1.2012') AND aktiven = "
         "TRUE ORDER BY priimek"},
        {"iif_mid_isnull",
         "SELECT IIF(ISNULL(ime), 'brez', MID(priimek, 2, 3)) AS k FROM osebe ORDER BY kljuc"},
        {"top", "SELECT TOP 1 priimek FROM osebe ORDER BY datum DESC, kljuc DESC"},
        {"alias_in_own_list", "SELECT SUM(znesek) AS s, s * 2 AS d FROM osebe"},
        {"false_and_double_quotes", "SELECT kljuc FROM osebe WHERE aktiven = FALSE OR priimek = \"Kos\""},
        {"bound_date", "SELECT count(*) FROM osebe WHERE datum <= ?"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QVariantList p = c.sql.contains(u'?') ? QVariantList{QDate(2012, 1, 31)} : QVariantList{};
        db::QueryResult server, file;
        ASSERT_NO_THROW(server = cn.query(c.sql, p));
        file = plain.query(c.sql, p);
        ASSERT_EQ(server.rows.size(), file.rows.size());
        for (int r = 0; r < server.rows.size(); ++r)
            for (int k = 0; k < server.rows[r].size(); ++k)
                EXPECT_EQ(server.rows[r][k].toString().toStdString(),
                          file.rows[r][k].toString().toStdString());
    }
    plain.close();
}

// The ledger named GK after FROM reaches its catalog, also when the caller rewrote the statement
// before (a ledger whose catalog is GK); a recordset and a write take the same path.
TEST_F(SqlServerMode, LedgerAndCallersOwnRewrite)
{
    QString sql = QStringLiteral("select naziv from gk.konti where konto='4700'");
    EXPECT_EQ(cn.scalar(sql).toString(), QStringLiteral("Plače"));
    zubs::vSQLServer(sql, session.iniGK);
    EXPECT_EQ(cn.scalar(sql).toString(), QStringLiteral("Plače"));
    EXPECT_EQ(cn.execute("UPDATE osebe SET aktiven = TRUE WHERE kljuc = ?", {2}), 1);
    EXPECT_EQ(cn.scalar("SELECT count(*) FROM osebe WHERE aktiven = TRUE").toInt(), 3);
}

// Each rule of the stand-in: statements that reach the server after the rewrite still carrying a
// form the server refuses.
TEST_F(SqlServerMode, RefusesWhatTheServerRefuses)
{
    struct Case {
        const char *rule;
        QString sql;
    };
    const Case cases[] = {
        {"LIMIT", "SELECT priimek FROM osebe ORDER BY datum DESC LIMIT 1"},
        {"rowid", "SELECT rowid, priimek FROM osebe"},
        {"TEXT(n)", "CREATE TABLE izbira (oznaka TEXT(50))"},
        {"#date#", "SELECT priimek FROM osebe WHERE datum >= #1/1/2012#"},
        {"||", "SELECT priimek || ime FROM osebe"},
        {"Access or SQLite function", "SELECT Nz(ime, '') FROM osebe"},
        {"Access or SQLite function", "SELECT priimek FROM osebe WHERE datum <= Now()"},
        {"DATEDIFF/DATEADD interval", "SELECT DATEDIFF('m', datum, ?) FROM osebe"},
        {"GK.<table>", "SELECT o.priimek FROM osebe o INNER JOIN GK.konti k ON k.konto = o.priimek"},
        {"SQLite's own", "INSERT OR REPLACE INTO osebe (kljuc) VALUES (9)"},
        {"Access type", "CREATE TABLE izbira (znesek CURRENCY)"},
        {"UPDATE ... JOIN", "UPDATE osebe INNER JOIN GK.konti ON konto = priimek SET aktiven = 0"},
        {"LIKE with *", "SELECT priimek FROM osebe WHERE priimek LIKE 'N*'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        EXPECT_EQ(refusedBy(c.sql).toStdString(), c.rule);
    }
    // The rewrite turns these into the server's forms before they arrive; arriving as they are,
    // the stand-in refuses them.
    const Case raw[] = {
        {"true/false", "SELECT * FROM OSEBE WHERE AKTIVEN=TRUE"},
        {"&", "SELECT PRIIMEK & IME FROM OSEBE"},
        {"DATEVALUE", "SELECT * FROM OSEBE WHERE DATUM>=DATEVALUE(X)"},
        {"\"text\"", "SELECT * FROM OSEBE WHERE PRIIMEK=\"Kos\""},
    };
    for (const Case &c : raw) {
        SCOPED_TRACE(c.sql.toStdString());
        try {
            standIn->forSqlite(c.sql, cn.connectionString());
            ADD_FAILURE() << "not refused";
        } catch (const db::DbError &e) {
            EXPECT_TRUE(e.description().contains(QStringLiteral("rule \"%1\"").arg(c.rule)))
                << e.description().toStdString();
        }
    }
    // Every rule has its reason, and the table is tried as a whole.
    for (const auto &r : db::SqlServerStandIn::rules())
        EXPECT_GT(std::strlen(r.reason), 10u) << r.name;
}

// A recordset's write to a table without a key names the first row with the read values in the
// server's way (TOP (1)), not by a rowid; of two equal rows one changes.
TEST_F(SqlServerMode, KeylessTableWritesOneRowWithoutRowid)
{
    db::Recordset rs;
    rs.open("SELECT oznaka, n FROM brez", &cn, db::adLockOptimistic);
    ASSERT_FALSE(rs.eof());
    rs.setValue("n", 5);
    ASSERT_NO_THROW(rs.update());
    rs.close();
    EXPECT_EQ(cn.scalar("SELECT count(*) FROM brez WHERE n = 5").toInt(), 1);
    EXPECT_EQ(cn.scalar("SELECT count(*) FROM brez WHERE n = 1").toInt(), 1);
    EXPECT_TRUE(standIn->refused().isEmpty()) << standIn->refused().join('\n').toStdString();
    EXPECT_TRUE(standIn->statements().filter("UPDATE TOP (1)").size() == 1)
        << standIn->statements().join('\n').toStdString();
}

TEST_F(SqlServerMode, CountsDistinctStatements)
{
    cn.query("SELECT priimek FROM osebe WHERE kljuc = ?", {1});
    cn.query("SELECT priimek FROM osebe WHERE kljuc = ?", {2});
    cn.query("select priimek from osebe where kljuc = ?", {3});
    cn.execute("UPDATE osebe SET ime = ? WHERE kljuc = ?", {QStringLiteral("Eva"), 3});
    EXPECT_EQ(standIn->statements().size(), 2);
}

} // namespace
