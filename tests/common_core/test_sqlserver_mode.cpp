// Statements on a SQL Server connection: every one passes the rewrite at the connection, and the
// test stand-in refuses what the server would refuse.
#include "Podjetje.h"
#include "Session.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/SqlServerStandIn.h"
#include "db/zubs_sqlserver.h"

#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <sqlite3.h>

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
             "INSERT INTO brez VALUES ('a', 1)",
             "CREATE TABLE stevci (kljuc INTEGER PRIMARY KEY AUTOINCREMENT, oznaka TEXT(10) COLLATE SL, cena "
             "DECIMAL(10, 2))",
             "INSERT INTO stevci (oznaka) VALUES ('a')"});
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
        {"ampersand_datevalue_true", "SELECT priimek & ', ' & ime AS pime FROM osebe WHERE datum >= "
                                     "DATEVALUE('1.1.2012') AND aktiven=TRUE "
                                     "ORDER BY priimek"},
        {"iif_mid_isnull",
         "SELECT IIF(ISNULL(ime), 'brez', MID(priimek, 2, 3)) AS k FROM osebe ORDER BY kljuc"},
        {"top", "SELECT TOP 1 priimek FROM osebe ORDER BY datum DESC, kljuc DESC"},
        {"alias_in_own_list", "SELECT SUM(znesek) AS bruto, bruto * 2 AS d FROM osebe"},
        {"false_and_double_quotes", "SELECT kljuc FROM osebe WHERE aktiven=FALSE OR priimek = \"Kos\""},
        {"bound_date", "SELECT count(*) FROM osebe WHERE datum <= ?"},
        // true and false as values: compared with blanks between, in parentheses, in VALUES.
        {"true_compared", "SELECT kljuc FROM osebe WHERE aktiven = true AND kljuc <> 2 ORDER BY kljuc"},
        {"false_compared", "SELECT kljuc FROM osebe WHERE aktiven <> false OR (aktiven = (false))"},
        {"true_as_condition", "SELECT kljuc FROM osebe WHERE true AND kljuc > 1 OR true"},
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

// true and false written as values (SET, VALUES) change the same rows on a server and in a file.
TEST_F(SqlServerMode, TrueAndFalseAsValuesWriteInBothModes)
{
    db::Connection plain;
    plain.openFile(rvFile);
    for (db::Connection *c : {&plain, &cn}) {
        SCOPED_TRACE(c->isSqlServer() ? "server" : "file");
        plain.execute("UPDATE osebe SET aktiven = 0");
        EXPECT_EQ(c->execute("UPDATE osebe SET aktiven = (true) WHERE kljuc = 2"), 1);
        EXPECT_EQ(c->execute("UPDATE osebe SET aktiven = true, znesek = 1 WHERE kljuc = 3"), 1);
        EXPECT_EQ(c->execute("INSERT INTO osebe (kljuc, priimek, aktiven) VALUES (9, 'Zupan', false)"), 1);
        EXPECT_EQ(c->scalar("SELECT count(*) FROM osebe WHERE aktiven = true").toInt(), 2);
        EXPECT_EQ(c->scalar("SELECT count(*) FROM osebe WHERE aktiven = false").toInt(), 2);
        plain.execute("DELETE FROM osebe WHERE kljuc = 9");
    }
    EXPECT_TRUE(standIn->refused().isEmpty()) << standIn->refused().join('\n').toStdString();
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
    EXPECT_EQ(cn.execute("UPDATE osebe SET aktiven=TRUE WHERE kljuc = ?", {2}), 1);
    EXPECT_EQ(cn.scalar("SELECT count(*) FROM osebe WHERE aktiven=TRUE").toInt(), 3);
}

// The rules of the stand-in, one table: each statement as its caller writes it (through the
// connection's rewrite) or, marked raw, as it arrives at the server; with the rule that refuses it,
// or none for a statement the server runs. Each construct is named in the refusal.
TEST_F(SqlServerMode, RefusesWhatTheServerRefuses)
{
    QStringList rows, params;
    for (int i = 0; i < 1001; ++i)
        rows << QStringLiteral("('a', %1)").arg(i);
    for (int i = 0; i < 2101; ++i)
        params << QStringLiteral("?");
    struct Case {
        const char *rule; // "" where the server runs the statement
        QString sql;
        bool raw = false;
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
        // The rewrite turns these into the server's forms before they arrive.
        {"true/false", "SELECT * FROM OSEBE WHERE AKTIVEN=TRUE", true},
        {"&", "SELECT PRIIMEK & IME FROM OSEBE", true},
        {"DATEVALUE", "SELECT * FROM OSEBE WHERE DATUM>=DATEVALUE(X)", true},
        {"\"text\"", "SELECT * FROM OSEBE WHERE PRIIMEK=\"Kos\"", true},
        {"DISTINCTROW", "SELECT DISTINCTROW PRIIMEK FROM OSEBE", true},
        {"DELETE *", "DELETE * FROM OSEBE WHERE KLJUC = 9", true},
        {"IN 'file'", "SELECT PRIIMEK FROM OSEBE IN 'C:\\PLACE\\STARO.MDB'", true},

        // Conditions the rewrite leaves dangling or chained, and values as conditions.
        {"comparison dangling or chained", " = 1", true},
        {"comparison dangling or chained", "= 1", true},
        {"comparison dangling or chained", " <> ", true},
        {"comparison dangling or chained", "SELECT priimek FROM osebe WHERE kljuc = AND aktiven = 1", true},
        {"IS between two values", "SELECT priimek FROM osebe WHERE aktiven IS true"},
        {"value as a condition", "SELECT priimek FROM osebe WHERE aktiven"},
        {"value as a condition", "SELECT priimek FROM osebe WHERE NOT aktiven"},
        {"value as a condition", "SELECT priimek FROM osebe WHERE kljuc = 1 OR aktiven"},
        {"value as a condition", "SELECT CASE WHEN aktiven THEN 'D' ELSE 'N' END FROM osebe"},

        // Statements and syntax of SQLite alone.
        {"REPLACE INTO", "REPLACE INTO osebe (kljuc, priimek) VALUES (9, 'Zupan')"},
        {"RETURNING", "DELETE FROM osebe WHERE kljuc = 9 RETURNING kljuc"},
        {"ATTACH", "ATTACH 'drugo.db' AS drugo"},
        {"CREATE TEMP TABLE", "CREATE TEMP TABLE zacasna (kljuc INTEGER)"},
        {"SQLite trigger",
         "CREATE TRIGGER osebe_brisanje BEFORE DELETE ON osebe BEGIN SELECT RAISE(ABORT, 'ne'); END"},
        {"IF NOT EXISTS", "CREATE TABLE IF NOT EXISTS izbira (oznaka NVARCHAR(10))"},
        {"IF NOT EXISTS", "CREATE INDEX IF NOT EXISTS osebe_priimek ON osebe (priimek)"},
        {"SAVEPOINT", "SAVEPOINT pred_brisanjem"},
        {"INDEXED BY", "SELECT priimek FROM osebe INDEXED BY osebe_priimek"},
        {"pragma function", "SELECT name FROM pragma_table_info('osebe')"},
        {"x'..'", "SELECT x'41' FROM osebe"},
        {"`name`", "SELECT `priimek` FROM osebe"},
        {"==", "SELECT priimek FROM osebe WHERE kljuc == 1"},
        {"IS between two values", "SELECT priimek FROM osebe WHERE ime IS priimek"},
        {"NULLS LAST", "SELECT priimek FROM osebe ORDER BY ime NULLS LAST"},
        {"WITH RECURSIVE",
         "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 3) SELECT x FROM n"},
        {"CURRENT_DATE", "SELECT priimek FROM osebe WHERE datum <= CURRENT_DATE"},

        // Functions the server lacks or reads otherwise.
        {"Access or SQLite function", "SELECT length(priimek) FROM osebe"},
        {"Access or SQLite function", "SELECT trim(ime) FROM osebe"},
        {"Access or SQLite function", "SELECT format(znesek, '0.00') FROM osebe"},
        {"Access or SQLite function", "SELECT total(znesek) FROM osebe"},
        {"Access or SQLite function", "SELECT random() FROM osebe"},
        {"Access or SQLite function", "SELECT hex(priimek) FROM osebe"},
        {"Access or SQLite function", "SELECT datetime('now') FROM osebe"},
        {"Access or SQLite function", "SELECT time('now') FROM osebe"},
        {"Access or SQLite function", "SELECT last_insert_rowid()"},
        {"Access or SQLite function", "SELECT changes()"},
        {"CAST AS TEXT/BLOB", "SELECT CAST(kljuc AS TEXT) FROM osebe"},
        {"CAST AS TEXT/BLOB", "SELECT CAST(priimek AS BLOB) FROM osebe"},
        {"ROUND with one argument", "SELECT ROUND(znesek) FROM osebe"},
        {"MAX/MIN of two values", "SELECT MAX(znesek, 10) FROM osebe"},
        {"MAX/MIN of two values", "SELECT MIN(znesek, 10) FROM osebe"},
        {"LTRIM/RTRIM of characters", "SELECT LTRIM(priimek, 'N') FROM osebe"},
        {"SUBSTRING with two arguments", "SELECT SUBSTRING(priimek, 2) FROM osebe"},
        {"GETDATE with arguments", "SELECT priimek FROM osebe WHERE datum < date(datum, '+10 days')"},

        // The structure of a statement.
        {"derived table without alias", "SELECT count(*) FROM (SELECT priimek FROM osebe)"},
        {"IN ()", "SELECT priimek FROM osebe WHERE kljuc IN ()"},
        {"ORDER BY in a subquery",
         "SELECT priimek FROM osebe WHERE kljuc IN (SELECT kljuc FROM osebe ORDER BY datum)"},
        {"DISTINCT ... ORDER BY", "SELECT DISTINCT priimek FROM osebe ORDER BY datum"},
        {"GROUP BY position", "SELECT priimek, count(*) FROM osebe GROUP BY 1"},
        {"select alias in WHERE", "SELECT znesek * 2 AS dvojni FROM osebe WHERE dvojni > 10"},
        {"column beside an aggregate", "SELECT priimek, SUM(znesek) FROM osebe"},
        {"column not grouped", "SELECT priimek, ime, SUM(znesek) AS s FROM osebe GROUP BY priimek"},
        {"column not grouped", "SELECT o.*, COUNT(*) AS n FROM osebe o GROUP BY o.kljuc"},
        {"column not grouped", "SELECT * FROM brez GROUP BY oznaka, n"},
        {"column not grouped",
         "SELECT priimek FROM osebe GROUP BY priimek HAVING SUM(znesek) > 1 OR ime IS NULL"},
        {"column not grouped", "SELECT priimek, COUNT(*) AS n FROM osebe GROUP BY priimek ORDER BY datum"},
        {"column not grouped", "SELECT LEFT(priimek, 1) AS z FROM osebe GROUP BY LEFT(priimek, 2)"},
        {"column not grouped", "SELECT MAX(znesek) AS m FROM osebe ORDER BY priimek"},
        {"aggregate of a subquery", "SELECT SUM((SELECT COUNT(*) FROM brez)) AS s FROM osebe"},
        {"aggregate of a subquery",
         "SELECT priimek, SUM(znesek + (SELECT MAX(n) FROM brez)) AS s FROM osebe GROUP BY priimek"},
        {"aggregate of a subquery", "SELECT MAX(COUNT(*)) AS m FROM osebe GROUP BY priimek"},
        {"comparison as a value", "SELECT kljuc = 1 FROM osebe"},
        {"comparison as a value", "SELECT priimek, (znesek > 10) + 1 AS v FROM osebe"},
        {"comparison as a value", "UPDATE osebe SET aktiven = (kljuc = 1)"},
        {"comparison as a value", "UPDATE osebe SET ime = 'a', aktiven = (kljuc > 1) WHERE kljuc = 2"},
        {"comparison as a value", "INSERT INTO brez (oznaka, n) VALUES ('a', 1 = 1)"},
        {"comparison as a value", "SELECT COALESCE(ime = 'Ana', 0) FROM osebe"},
        {"comparison as a value", "SELECT IIF(aktiven <> 0, kljuc = 1, 0) AS v FROM osebe"},
        {"comparison as a value", "SELECT CASE WHEN aktiven <> 0 THEN znesek > 1 END AS v FROM osebe"},
        {"comparison as a value", "SELECT priimek FROM osebe ORDER BY ime = 'Ana', priimek"},

        // The grammar of the server, where SQLite's is wider.
        {"CAST to a type the server lacks", "SELECT CAST(znesek AS DOUBLE) FROM osebe"},
        {"CAST to a type the server lacks", "SELECT CAST(aktiven AS BOOLEAN) FROM osebe"},
        {"CAST to a type the server lacks", "SELECT CAST(kljuc AS LONG) FROM osebe"},
        {"NATURAL JOIN or USING", "SELECT priimek FROM osebe NATURAL JOIN brez"},
        {"NATURAL JOIN or USING", "SELECT priimek FROM osebe INNER JOIN brez USING (n)"},
        {"JOIN without ON", "SELECT priimek FROM osebe INNER JOIN brez WHERE n = 1"},
        {"JOIN without ON", "SELECT priimek FROM osebe LEFT JOIN brez"},
        {"column twice", "UPDATE osebe SET ime = 'a', IME = 'b' WHERE kljuc = 1"},
        {"column twice", "INSERT INTO brez (oznaka, n, oznaka) VALUES ('a', 1, 'b')"},
        {"column twice", "SELECT priimek FROM osebe ORDER BY priimek, ime, priimek"},
        {"DDL of another dialect", "ALTER TABLE brez ADD COLUMN opis NVARCHAR(10)"},
        {"DDL of another dialect", "ALTER TABLE brez RENAME TO drugo"},
        {"DDL of another dialect", "CREATE TABLE kopija AS SELECT * FROM brez"},
        {"DDL of another dialect", "CREATE TABLE golo (a, b INT)"},
        {"DDL of another dialect", "DROP INDEX osebe_priimek"},
        {"DDL of another dialect", "CREATE INDEX izraz ON osebe (priimek + ime)"},
        {"derived table column unnamed or twice", "SELECT count(*) FROM (SELECT znesek * 2 FROM osebe) AS q"},
        {"derived table column unnamed or twice",
         "SELECT count(*) FROM (SELECT o.kljuc, b.n AS kljuc FROM osebe o CROSS JOIN brez b) AS q"},
        {"derived table column unnamed or twice",
         "WITH q AS (SELECT kljuc, kljuc FROM osebe) SELECT count(*) FROM q"},

        {"statement kind", "VACUUM"},
        {"statement kind", "ANALYZE osebe", true},
        {"statement kind", "MERGE INTO osebe USING brez ON 1 = 1 WHEN MATCHED THEN DELETE;", true},
        {"server's own statement", "BACKUP DATABASE RV TO DISK = 'C:\\RV.BAK'", true},
        {"server's own statement", "USE RV", true},
        {"server's own statement", "DBCC SHRINKDATABASE (RV)", true},
        {"server's own statement", "EXEC sp_rename 'brez', 'drugo'", true},
        {"server's own statement", "sp_helpfile", true},
        {"", "SET NOCOUNT ON; DECLARE @r int; EXEC @r = sp_getapplock @Resource = N'x'", true},

        // The server numbers an identity column itself.
        {"identity value", "INSERT INTO stevci (kljuc, oznaka) VALUES (5, 'b')"},
        {"identity value", "INSERT INTO stevci VALUES (5, 'b', 1)"},
        {"identity value", "INSERT INTO stevci SELECT * FROM stevci"},
        {"identity value", "INSERT INTO stevci (oznaka, [KLJUC]) SELECT priimek, kljuc FROM osebe"},
        {"identity value", "UPDATE stevci SET oznaka = 'b', kljuc = 7 WHERE oznaka = 'a'"},
        {"identity value", "SET IDENTITY_INSERT stevci ON", true},
        {"", "INSERT INTO stevci (oznaka) VALUES ('b')"},
        {"", "INSERT INTO stevci (oznaka) SELECT priimek FROM osebe WHERE kljuc = 1"},
        {"", "UPDATE stevci SET oznaka = 'c' WHERE kljuc = 1"},
        {"", "INSERT INTO osebe (kljuc, priimek) VALUES (10, 'Zupan')"},
        {"", "UPDATE osebe SET znesek = COALESCE(znesek, 0) + ?, datum = ? WHERE kljuc = ?"},
        {"",
         "INSERT INTO osebe (kljuc, znesek, datum) SELECT kljuc + 20 AS k, kljuc * 1.5 AS z, '20120101' AS d "
         "FROM stevci WHERE kljuc = 1"},

        // Limits.
        {"1000 rows of VALUES", "INSERT INTO brez (oznaka, n) VALUES " + rows.join(", ")},
        {"2100 parameters", "SELECT priimek FROM osebe WHERE kljuc IN (" + params.join(", ") + ")"},

        // Their neighbours, which the server runs.
        {"", "SELECT CAST(znesek AS DOUBLE PRECISION) + CAST(kljuc AS INT) FROM osebe"},
        {"", "SELECT o.priimek FROM osebe o CROSS JOIN brez b INNER JOIN osebe p ON p.kljuc = o.kljuc"},
        {"", "UPDATE osebe SET ime = CASE WHEN kljuc = 1 THEN 'a' ELSE ime END, znesek = 1 WHERE kljuc = 1"},
        {"", "SELECT count(*) FROM (SELECT znesek * 2 AS d, kljuc, o.priimek FROM osebe o) AS q"},
        {"", "WITH q (a, b) AS (SELECT kljuc, kljuc FROM osebe) SELECT count(*) FROM q"},
        {"", "CREATE INDEX osebe_ime ON osebe (priimek, ime DESC)", true},
        {"", "DROP INDEX osebe.osebe_ime", true},
        {"", "CREATE TABLE tipi (a INT NOT NULL, b NVARCHAR(10), PRIMARY KEY (a))", true},
        {"", "SELECT priimek FROM osebe WHERE aktiven = true AND priimek = 'Kos'"},
        {"", "SELECT priimek FROM osebe WHERE aktiven = true"},
        {"", "SELECT priimek FROM osebe WHERE kljuc BETWEEN 1 AND 2 AND aktiven=TRUE"},
        {"", "SELECT priimek FROM osebe WHERE (aktiven=TRUE OR kljuc = 2) AND NOT ime IS NULL"},
        {"", "SELECT CASE aktiven WHEN 1 THEN 'D' ELSE 'N' END AS a FROM osebe"},
        {"", "SELECT IIF(aktiven=TRUE, 'D', 'N') AS a FROM osebe WHERE EXISTS (SELECT 1 FROM brez)"},
        {"", "SELECT DISTINCT o.priimek, ime AS i FROM osebe o ORDER BY priimek, i DESC, 1"},
        {"", "SELECT count(*) FROM (SELECT TOP 2 priimek FROM osebe ORDER BY datum) AS q"},
        {"", "SELECT priimek AS znesek FROM osebe WHERE znesek > 1"},
        {"", "SELECT priimek, SUM(znesek) AS s, COUNT(*) FROM osebe GROUP BY priimek ORDER BY 2"},
        {"", "SELECT COALESCE(SUM(znesek), 0) * 2 AS s, MAX(datum) FROM osebe"},
        {"", "SELECT o.priimek, LEFT(o.priimek, 1) + 'x' AS z, SUM(znesek) AS s, (SELECT COUNT(*) FROM brez) "
             "AS b "
             "FROM osebe o GROUP BY priimek, LEFT(o.priimek, 1) HAVING COUNT(*) > 0 AND o.priimek <> 'x' "
             "ORDER BY z, SUM(znesek) DESC, [priimek], 2"},
        {"",
         "SELECT COUNT(*) AS n, MAX(CAST(kljuc AS FLOAT)) AS m FROM osebe HAVING COUNT(*) > 0 ORDER BY n"},
        {"",
         "SELECT IIF((aktiven <> 0) AND (kljuc = 1 OR NOT (kljuc > 2)), 'D', 'N') AS v FROM osebe o INNER "
         "JOIN "
         "brez b ON (b.n = o.kljuc) WHERE (SELECT COUNT(*) FROM brez WHERE n = o.kljuc) = 1 AND CASE WHEN "
         "kljuc = 1 THEN 1 ELSE 0 END = 1"},
        {"", "UPDATE osebe SET aktiven = 1, ime = CASE WHEN kljuc > 1 THEN 'b' END, [priimek] = 'c' WHERE "
             "kljuc = 9"},
        {"", "SELECT DISTINCT b.oznaka FROM brez b WHERE b.n IN (SELECT MAX(n) FROM brez GROUP BY oznaka)"},
        {"", "SELECT ROUND(znesek, 2), LTRIM(RTRIM(ime)), MID(priimek, 2) AS m FROM osebe"},
        {"", "SELECT priimek FROM osebe WHERE kljuc IN (?, ?) AND DATEDIFF(D, datum, ?) < 10"},
        {"", "UPDATE osebe SET ime = ?, znesek = znesek + 1 WHERE kljuc = ? AND aktiven <> 0"},
        {"", "INSERT INTO brez (oznaka, n) VALUES ('b', 2), ('c', 3)"},
        {"",
         "SELECT * FROM brez ORDER BY CASE WHEN ISNUMERIC(oznaka) = 1 THEN CAST(oznaka AS FLOAT) ELSE 0 END"},
        {"",
         "SELECT priimek FROM osebe WHERE aktiven<>0 AND CASE WHEN ime IS NULL THEN '-' ELSE ime END = '-'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql.left(200).toStdString());
        QString rule;
        if (c.raw) {
            try {
                standIn->forSqlite(c.sql, cn.connectionString());
            } catch (const db::DbError &e) {
                const qsizetype a = e.description().indexOf(u"rule \"");
                rule = e.description().mid(a + 6, e.description().indexOf(u"\": ", a + 6) - a - 6);
            }
        } else {
            QVariantList p;
            if (c.sql.count(u'?') <= 3)
                for (int k = 0; k < c.sql.count(u'?'); ++k)
                    p << (c.sql.contains(u"DATEDIFF") && k == 2 ? QVariant(QDate(2012, 1, 20))
                                                                : QVariant(k + 1));
            try {
                if (c.sql.startsWith(u"SELECT") || c.sql.startsWith(u"WITH"))
                    cn.query(c.sql, p);
                else
                    cn.execute(c.sql, p);
            } catch (const db::DbError &e) {
                const qsizetype a = e.description().indexOf(u"rule \"");
                rule = a < 0 ? QStringLiteral("other error: ") + e.description()
                             : e.description().mid(a + 6, e.description().indexOf(u"\": ", a + 6) - a - 6);
            }
        }
        EXPECT_EQ(rule.toStdString(), c.rule);
    }
    // Every rule has its reason and a case above.
    for (const auto &r : db::SqlServerStandIn::rules()) {
        EXPECT_GT(std::strlen(r.reason), 10u) << r.name;
        EXPECT_TRUE(std::any_of(std::begin(cases), std::end(cases), [&](const Case &c) {
            return std::strcmp(c.rule, r.name) == 0;
        })) << r.name;
    }
}

// Where both engines take a statement and answer otherwise, the mode answers as the server: one
// table, each statement with the server's answer and the file database's (null: Access has no such
// function), or the server's error.
TEST_F(SqlServerMode, GivesTheServersResultsWhereTheEnginesDiffer)
{
    db::Connection plain;
    plain.openFile(rvFile);
    struct Case {
        const char *sql;
        const char *server; // the answer, or the start of the server's error after "error: "
        const char *file;   // nullptr: not asked of the file database
    };
    const Case cases[] = {
        // ROUND halves away from zero, on the decimal value.
        {"SELECT ROUND(2.5, 0)", "3", "2"},
        {"SELECT ROUND(-2.5, 0)", "-3", "-2"},
        {"SELECT ROUND(1000.125, 2)", "1000.13", "1000.12"},
        {"SELECT ROUND(2.675, 2)", "2.68", "2.68"},
        {"SELECT ROUND(1234, -2)", "1200", nullptr},
        // LEN leaves out trailing blanks.
        {"SELECT LEN('ab  ')", "2", "4"},
        {"SELECT LEN('  ab')", "4", "4"},
        // A column's comparisons and groups leave out trailing blanks.
        {"SELECT count(*) FROM osebe WHERE priimek = 'Kos   '", "1", "0"},
        {"SELECT count(*) FROM (SELECT oznaka FROM brez UNION SELECT 'a  ' AS oznaka FROM osebe) AS q", "1",
         "2"},
        // LIKE's classes of characters.
        {"SELECT count(*) FROM osebe WHERE priimek LIKE '[H-K]%'", "2", "0"},
        {"SELECT count(*) FROM osebe WHERE priimek LIKE '[^H-K]%'", "1", "0"},
        {"SELECT count(*) FROM osebe WHERE priimek LIKE '%[ov]%'", "3", "0"},
        {"SELECT count(*) FROM osebe WHERE priimek LIKE '%\\[%' ESCAPE '\\'", "0", "0"},
        // ISNUMERIC as the server answers it.
        {"SELECT ISNUMERIC('-') + ISNUMERIC('$') + ISNUMERIC('1d2') + ISNUMERIC('.') + ISNUMERIC('1,000')",
         "5", nullptr},
        {"SELECT ISNUMERIC('abc') + ISNUMERIC('') + ISNUMERIC('1e') + ISNUMERIC('1-')", "0", nullptr},
        // Conversions that fail stop the statement; those in range convert.
        {"SELECT CAST('-' AS FLOAT)", "error: Conversion failed", nullptr},
        {"SELECT CAST(priimek AS INT) FROM osebe", "error: Conversion failed", nullptr},
        {"SELECT CAST(3000000000 AS INT)", "error: Arithmetic overflow", nullptr},
        {"SELECT CAST(' 12 ' AS INT) + CAST('1.5' AS FLOAT)", "13.5", nullptr},
        {"SELECT CASE WHEN ISNUMERIC(priimek) = 1 THEN CAST(priimek AS FLOAT) ELSE 0 END FROM osebe", "0",
         nullptr},
        // A text beside a number converts to it, and one that is no number stops the statement.
        {"SELECT count(*) FROM osebe WHERE kljuc = 'abc'", "error: Conversion failed", "0"},
        {"SELECT count(*) FROM osebe WHERE 'x' < znesek", "error: Conversion failed", "0"},
        {"SELECT count(*) FROM osebe WHERE kljuc > '' AND priimek = 'Kos'", "1", "0"},
        {"SELECT 'abc' + 1", "error: Conversion failed", nullptr},
        {"SELECT kljuc * 'x' FROM osebe WHERE kljuc = 1", "error: Conversion failed", nullptr},
        {"SELECT count(*) FROM osebe WHERE 'Novak' = priimek OR ime = 'Marko'", "2", "2"},
        // A subquery used as a value that gives two rows stops the statement; the file database takes
        // the first.
        {"SELECT (SELECT oznaka FROM brez) FROM osebe WHERE kljuc = 1",
         "error: Subquery returned more than 1", "a"},
        {"SELECT count(*) FROM osebe o WHERE o.kljuc = (SELECT b.n FROM brez b WHERE b.n >= o.kljuc)",
         "error: Subquery returned more than 1", "1"},
        {"SELECT (SELECT p.ime FROM osebe p WHERE p.kljuc = o.kljuc + 1) FROM osebe o WHERE o.kljuc = 1",
         "Marko", "Marko"},
        {"SELECT COALESCE((SELECT MAX(n) FROM brez), 0) + (SELECT n FROM brez WHERE n > 5)", "", ""},
        // Integers divide into an integer.
        {"SELECT 7 / 2 + kljuc * 7 / 2 FROM osebe WHERE kljuc = 1", "6", "7"},
        {"SELECT -7 / 2, 7.0 / 2", "-3", "-3.5"},
        {"SELECT (kljuc + 6) / 2 / 2 * 10 FROM osebe WHERE kljuc = 1", "10", "17.5"},
        {"SELECT znesek / 2 FROM osebe WHERE kljuc = 2", "10", "10"},
        // Division by zero stops the statement; the file database gives Null.
        {"SELECT znesek / (kljuc - 1) FROM osebe WHERE kljuc = 1", "error: Divide by zero", ""},
        {"SELECT -znesek / -(kljuc - 0) * 2 FROM osebe WHERE kljuc = 2", "20", "20"},
        {"SELECT count(*) FROM osebe WHERE znesek / CASE WHEN kljuc > 2 THEN 0 ELSE 1 END > 0",
         "error: Divide by zero", "2"},
        // A conversion to a type with decimals rounds to them, halves away from zero.
        {"SELECT CAST(2.675 AS DECIMAL(10, 2))", "2.68", nullptr},
        {"SELECT CAST(-1.00005 AS MONEY)", "-1.0001", nullptr},
        {"SELECT CAST(2.5 AS NUMERIC(10))", "3", nullptr},
        {"SELECT CAST(2.7 AS INT)", "2", nullptr},
        // + and - with a date add and take days; date less date counts from 1 January 1900.
        {"SELECT datum + 1 FROM osebe WHERE kljuc = 1", "2012-01-16", "2013"},
        {"SELECT datum - 16 FROM osebe WHERE kljuc = 1", "2011-12-30", "1996"},
        {"SELECT 1 + datum + 0.5 FROM osebe WHERE kljuc = 3", "2012-01-01 12:00:00", nullptr},
        {"SELECT datum - (SELECT MIN(d.datum) FROM osebe d) FROM osebe WHERE kljuc = 2", "1900-02-02",
         nullptr},
        {"SELECT count(*) FROM osebe WHERE datum + 20 > '20120201'", "2", nullptr},
        {"SELECT DATEADD(m, 1, datum) - 2 * 3 FROM osebe WHERE kljuc = 1", "2012-02-09", nullptr},
        // A text of digits beside a number is a number, or stops the statement.
        {"SELECT '20120115' + 1", "20120116", nullptr},
        {"SELECT '2012-01-15' + 1", "error: Conversion failed", nullptr},
        // The server's date functions.
        {"SELECT DATEADD(m, 1, '20120131')", "2012-02-29", nullptr},
        {"SELECT DATEADD(dd, -1, datum) FROM osebe WHERE kljuc = 2", "2012-01-31", nullptr},
        {"SELECT DATEADD(hh, 36, datum) FROM osebe WHERE kljuc = 2", "2012-02-02 12:00:00", nullptr},
        {"SELECT DATEPART(dw, datum) FROM osebe WHERE kljuc = 1", "1", nullptr},
        {"SELECT DATEPART(yyyy, datum) * 100 + DATEPART(m, datum) FROM osebe WHERE kljuc = 3", "201112",
         nullptr},
        {"SELECT DATEDIFF(w, '20120101', '20120115') + DATEDIFF(wk, '20120101', '20120115')", "16", nullptr},
        {"SELECT DATEADD(xx, 1, datum) FROM osebe", "error: Invalid parameter 1", nullptr},
        {"SELECT DATEADD(yy, 9000, datum) FROM osebe", "error: Adding a value", nullptr},
        {"SELECT DATEADD(d, 1e300, datum) FROM osebe", "error: Arithmetic overflow", nullptr},
        {"SELECT CONVERT(NVARCHAR(10), datum, 104) FROM osebe WHERE kljuc = 1", "15.01.2012", nullptr},
        {"SELECT CONVERT(VARCHAR(8), datum, 112) + ' ' + CONVERT(NCHAR(5), priimek) + '.' FROM osebe WHERE "
         "kljuc = 3",
         "20111231 Kos  .", nullptr},
        {"SELECT CONVERT(DATETIME, '31.12.2011', 104)", "2011-12-31", nullptr},
        {"SELECT CONVERT(NVARCHAR(4), priimek) FROM osebe WHERE kljuc = 1", "Nova", nullptr},
        {"SELECT CONVERT(INT, '12') + CONVERT(MONEY, 1.23456)", "13.2346", nullptr},
        // A text compared with, converted to or added to a date converts to a date, or stops the
        // statement; the server reads the text as a date, not as the characters it holds.
        {"SELECT count(*) FROM osebe WHERE datum > 'abc'", "error: Conversion failed when converting date",
         "0"},
        {"SELECT count(*) FROM osebe WHERE '2012-13-01' < datum", "error: Conversion failed", "0"},
        {"SELECT count(*) FROM osebe WHERE datum BETWEEN '20111231' AND '2012-1-32'",
         "error: Conversion failed", nullptr},
        {"SELECT count(*) FROM osebe WHERE datum >= '2012-1-5'", "2", "0"},
        {"SELECT count(*) FROM osebe WHERE datum = ''", "0", "0"},
        {"SELECT count(*) FROM osebe WHERE datum NOT IN ('2012-1-15', '20111231')", "1", nullptr},
        {"SELECT count(*) FROM osebe WHERE datum IN ('20120115', 'jutri')", "error: Conversion failed",
         nullptr},
        {"SELECT count(*) FROM osebe o INNER JOIN brez b ON o.datum = b.oznaka", "error: Conversion failed",
         "0"},
        {"SELECT count(*) FROM osebe o, brez b WHERE b.oznaka < datum", "error: Conversion failed", nullptr},
        {"SELECT count(*) FROM osebe o INNER JOIN brez b ON o.priimek = b.oznaka WHERE o.datum > ?", "0",
         nullptr},
        {"SELECT CAST('31.12.2011' AS DATETIME)", "error: Conversion failed", nullptr},
        {"SELECT CAST('12/31/2011' AS DATETIME)", "2011-12-31", nullptr},
        {"SELECT datum - 'x' FROM osebe", "error: Conversion failed", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        QString server;
        try {
            server = cn.scalar(c.sql).toString();
        } catch (const db::DbError &e) {
            server = QStringLiteral("error: ") + e.description();
        }
        const QString expected = QString::fromUtf8(c.server);
        EXPECT_TRUE(expected.startsWith(u"error: ") ? server.startsWith(expected) : server == expected)
            << server.toStdString();
        if (c.file) {
            EXPECT_EQ(plain.scalar(c.sql).toString().toStdString(), c.file);
        }
    }
    EXPECT_TRUE(standIn->refused().isEmpty()) << standIn->refused().join('\n').toStdString();
    plain.close();
}

// An expression sorts, groups and is made distinct in its column's collation on the server, as a
// column does; a file database takes an expression as binary.
TEST_F(SqlServerMode, AnExpressionSortsInItsColumnsCollation)
{
    db::Connection plain;
    plain.openFile(rvFile);
    plain.execute("DELETE FROM brez");
    for (const char *o : {"UP", "ZU", "up", "ČI", "ŠI"})
        plain.execute("INSERT INTO brez (oznaka, n) VALUES (?, 1)", {QString::fromUtf8(o)});
    plain.execute("INSERT INTO brez (oznaka, n) VALUES (NULL, 2)");
    auto list = [](db::Connection &c, const char *sql) {
        QStringList l;
        for (const auto &r : c.query(sql).rows)
            l << r[0].toString();
        return l.join(" ; ");
    };
    const char *distinct = "SELECT DISTINCT IIF(oznaka IS NULL, '', oznaka) AS o FROM brez ORDER BY 1";
    EXPECT_EQ(list(cn, distinct), QString::fromUtf8(" ; ČI ; ŠI ; UP ; ZU"));
    EXPECT_EQ(list(plain, distinct), QString::fromUtf8(" ; UP ; ZU ; up ; ČI ; ŠI"));
    const char *ordered = "SELECT oznaka FROM brez WHERE n = 1 ORDER BY oznaka & '', n";
    EXPECT_EQ(list(cn, ordered), QString::fromUtf8("ČI ; ŠI ; UP ; up ; ZU"));
    const char *compared = "SELECT count(*) FROM brez WHERE IIF(oznaka IS NULL, '', oznaka) = 'up'";
    EXPECT_EQ(list(cn, compared), "2");
    EXPECT_EQ(list(plain, compared), "1");
    const char *grouped =
        "SELECT MIN(oznaka) AS o, COUNT(*) FROM brez WHERE n = 1 GROUP BY UCASE(oznaka) ORDER BY 1";
    EXPECT_EQ(list(cn, grouped), QString::fromUtf8("ČI ; ŠI ; UP ; ZU"));
    EXPECT_TRUE(standIn->refused().isEmpty()) << standIn->refused().join('\n').toStdString();
    plain.close();
}

// A value written into a column is converted to the column's type on the server: a money column
// keeps four decimals, rounded away from zero at the half; an integer column the whole part; a yes/no
// column 1 or 0; a date column a date, a text that is none stopping the statement. The file database
// keeps what it is given. A bound value compared with a date converts the same way.
TEST_F(SqlServerMode, AValueWrittenIntoAColumnTakesTheColumnsType)
{
    db::Connection plain;
    plain.openFile(rvFile);
    struct Written {
        const char *column;
        const char *server;
        const char *file;
    };
    // The file's values as SQLite holds them, without the reading layer's types.
    auto stored = [&](const QString &sql) {
        sqlite3_stmt *st = nullptr;
        std::string v;
        if (sqlite3_prepare_v2(plain.sqliteHandle(), sql.toUtf8().constData(), -1, &st, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
            v = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        return v;
    };
    // The file database keeps money as Access does, rounded to four decimals halves to even.
    const Written expected[] = {{"znesek", "2.0001", "2"},
                                {"aktiven", "1", "-1"},
                                {"datum", "2012-03-01", "3/1/2012"},
                                {"ime", "Eva", "Eva"}};
    for (db::Connection *c : {&cn, &plain}) {
        SCOPED_TRACE(c->isSqlServer() ? "server" : "file");
        plain.execute("DELETE FROM osebe WHERE kljuc >= 9");
        EXPECT_EQ(c->execute("INSERT INTO osebe (kljuc, priimek, znesek, aktiven, datum, ime) VALUES (9, "
                             "'Zupan', ?, ?, ?, ?)",
                             {2.00005, -1, QStringLiteral("3/1/2012"), QStringLiteral("Eva")}),
                  1);
        for (const Written &w : expected)
            EXPECT_EQ(stored(QStringLiteral("SELECT %1 FROM osebe WHERE kljuc = 9").arg(w.column)),
                      c->isSqlServer() ? w.server : w.file)
                << w.column;
        EXPECT_EQ(c->execute("UPDATE osebe SET znesek = znesek * 1.00005, aktiven = 0 WHERE kljuc = 9"), 1);
        EXPECT_EQ(stored("SELECT znesek FROM osebe WHERE kljuc = 9"), c->isSqlServer() ? "2.0002" : "2.0001");
        // A money value read into a recordset and written back keeps its four decimals.
        db::Recordset rs;
        rs.open("SELECT kljuc, znesek, datum FROM osebe WHERE kljuc = 9", c, db::adLockOptimistic);
        rs.setValue("znesek", 7.12345);
        rs.setValue("datum", QDate(2012, 4, 30));
        ASSERT_NO_THROW(rs.update());
        rs.close();
        EXPECT_EQ(stored("SELECT znesek FROM osebe WHERE kljuc = 9"), c->isSqlServer() ? "7.1235" : "7.1234");
        EXPECT_EQ(plain.scalar("SELECT datum FROM osebe WHERE kljuc = 9").toString(), "2012-04-30");
        EXPECT_EQ(c->execute("UPDATE stevci SET cena = ? WHERE kljuc = 1", {2.675}), 1);
        EXPECT_EQ(stored("SELECT cena FROM stevci WHERE kljuc = 1"), c->isSqlServer() ? "2.68" : "2.675");
        EXPECT_EQ(c->execute("UPDATE brez SET n = 2.7 WHERE n = 1"), 2);
        EXPECT_EQ(stored("SELECT MAX(n) FROM brez"), c->isSqlServer() ? "2" : "2.7");
        plain.execute("UPDATE brez SET n = 1");
        // A bound text compared with a date is read as a date.
        EXPECT_EQ(
            c->scalar("SELECT count(*) FROM osebe WHERE datum >= ?", {QStringLiteral("2012-1-20")}).toInt(),
            c->isSqlServer() ? 2 : 0);
    }
    // Texts that are no date, no number: the server stops the statement.
    for (const char *sql :
         {"UPDATE osebe SET datum = 'dan' WHERE kljuc = 9",
          "INSERT INTO osebe (kljuc, datum) VALUES (10, '2012-02-30')",
          "UPDATE osebe SET znesek = 'x' WHERE kljuc = 9", "UPDATE osebe SET aktiven = 'da' WHERE kljuc = 9",
          "UPDATE brez SET n = 3000000000"}) {
        SCOPED_TRACE(sql);
        EXPECT_THROW(cn.execute(sql), db::DbError);
    }
    EXPECT_THROW(cn.scalar("SELECT count(*) FROM osebe WHERE datum < ?", {QStringLiteral("30.1.2012")}),
                 db::DbError);
    EXPECT_EQ(plain.scalar("SELECT count(*) FROM osebe WHERE kljuc = 10").toInt(), 0);
    EXPECT_TRUE(standIn->refused().isEmpty()) << standIn->refused().join('\n').toStdString();
    plain.close();
}

// A refusal names the construct where it stands.
TEST_F(SqlServerMode, ARefusalNamesTheConstruct)
{
    try {
        cn.query("SELECT hex(priimek) FROM osebe");
        ADD_FAILURE() << "not refused";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("at \"HEX(PRIIMEK)")))
            << e.description().toStdString();
    }
}

// Texts joined with + are Null when a part is Null, on the server as here; a statement that must
// keep the other parts joins what may be Null through ISNULL.
TEST_F(SqlServerMode, TextJoinedWithANullIsNull)
{
    EXPECT_TRUE(cn.scalar("SELECT priimek & ', ' & ime FROM osebe WHERE kljuc = 3").isNull());
    EXPECT_EQ(cn.scalar("SELECT priimek & ', ' & ISNULL(ime, '') FROM osebe WHERE kljuc = 3").toString(),
              QStringLiteral("Kos, "));
    db::Connection plain;
    plain.openFile(rvFile);
    EXPECT_EQ(plain.scalar("SELECT priimek & ', ' & ISNULL(ime, '') FROM osebe WHERE kljuc = 3").toString(),
              QStringLiteral("Kos, "));
    plain.close();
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
