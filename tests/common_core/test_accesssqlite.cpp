// Access-dialect statements run on SQLite through the rewrite and the
// registered functions; each case checks the rows, not the SQL text, except
// for the token cases at the end where the exact text matters.

#include "db/AccessToSqlite.h"
#include "db/SqliteFunctions.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <time.h>

namespace
{

struct RunCase {
    const char *name;
    const char *access;   // the statement as the program writes it
    const char *expected; // rows joined by ";", columns by "|", Null as NULL, {today} for today's date
    const char *check;    // for a statement without rows: the query whose rows are compared instead
};

void PrintTo(const RunCase &c, std::ostream *os)
{
    *os << c.access;
}

const char *const kFixture[] = {
    "CREATE TABLE osebe (id INTEGER PRIMARY KEY, priimek TEXT COLLATE SL, ime TEXT COLLATE SL, datum TEXT,"
    " ure INTEGER, znesek REAL, opomba TEXT COLLATE SL)",
    "INSERT INTO osebe VALUES (1, 'Novak', 'Ana', '2011-01-15', 7, 100.5, NULL)",
    "INSERT INTO osebe VALUES (2, 'Čeh', 'Žiga', '2011-03-01', 8, 200, 'šola')",
    "INSERT INTO osebe VALUES (3, 'Cvetko', NULL, NULL, 3, 50.25, '50% popust')",
    "INSERT INTO osebe VALUES (4, 'Dolenc', 'Špela', '2011-02-01', 5, 49.25, '12')",
    "ATTACH ':memory:' AS GK",
    "CREATE TABLE GK.virmani (znesek REAL)",
    "INSERT INTO GK.virmani VALUES (12.5)",
};

// The text columns of the fixture, as the connection's declared-type cache would report them.
bool fixtureTextColumn(const QString &identifier)
{
    QString col = identifier.section(QLatin1Char('.'), -1).toLower();
    col.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    return col == u"priimek" || col == u"ime" || col == u"opomba";
}

const RunCase kRunCases[] = {
    {"AmpersandJoinsAndTakesNullAsEmpty",
     "SELECT priimek & ', ' & ime FROM osebe WHERE id IN (1,3) ORDER BY id", "Novak, Ana;Cvetko, ", nullptr},
    {"AmpersandBindsLooserThanArithmetic", "SELECT 'SI' & id, 'x' & ure + 1 FROM osebe WHERE id = 1",
     "SI1|x8", nullptr},
    {"PlusJoinsTextColumnsAndLiterals",
     "SELECT priimek + ' ' + ime, osebe.priimek + [osebe].[ime] FROM osebe WHERE id IN (1,3) ORDER BY id",
     "Novak Ana|NovakAna;NULL|NULL", nullptr},
    {"PlusAddsWhenANumberTakesPart", "SELECT ure + id, opomba + 1, ure - 1 + opomba FROM osebe WHERE id = 4",
     "9|13|16", nullptr},
    {"IsNullWithOneArgument", "SELECT id FROM osebe WHERE ISNULL(ime) OR isnull(datum) ORDER BY id", "3",
     nullptr},
    {"NotIsNullAndIsNullInsideIif",
     "SELECT COUNT(*), SUM(iif(isnull(opomba), 1, 0)) FROM osebe WHERE NOT ISNULL(ime)", "3|1", nullptr},
    {"TopWithOrderBy", "SELECT TOP 1 priimek FROM osebe ORDER BY znesek DESC", "Čeh", nullptr},
    {"TopInsideSubSelect",
     "SELECT TOP 2 priimek FROM osebe WHERE id <> (SELECT TOP 1 id FROM osebe ORDER BY znesek) ORDER BY "
     "priimek",
     "Cvetko;Čeh", nullptr},
    {"DeleteStar", "DELETE * FROM osebe WHERE ure > 6", "3;4", "SELECT id FROM osebe ORDER BY id"},
    {"DateValueLiterals",
     "SELECT id FROM osebe WHERE datum >= DATEVALUE('1.2.2011') AND datum < DATEVALUE(\"1. 3. 2011\")", "4",
     nullptr},
    {"DateValueOfExpressions",
     "SELECT DATEVALUE(DAY(datum) & '.' & MONTH(datum) & '.' & YEAR(datum)), DATEVALUE(datum) FROM osebe "
     "WHERE id = 2",
     "2011-03-01|2011-03-01", nullptr},
    {"Mid", "SELECT MID(priimek, 2, 3), MID(priimek, 3), MID(priimek, 9) FROM osebe WHERE id = 1", "ova|vak|",
     nullptr},
    {"LeftAndRightBesideLeftJoin",
     "SELECT LEFT(a.priimek, 1), RIGHT(a.priimek, 2), RIGHT(a.priimek, a.ure), b.id FROM osebe AS a"
     " LEFT JOIN osebe AS b ON b.id = a.id + 10 WHERE a.id = 2",
     "Č|eh|Čeh|NULL", nullptr},
    {"CaseFunctionsKnowSlovenianLetters",
     "SELECT UCASE(opomba), LCASE('ŠČŽ'), UPPER(ime), LOWER(priimek) FROM osebe WHERE id = 2",
     "ŠOLA|ščž|ŽIGA|čeh", nullptr},
    {"DateDiffCountsBoundaries",
     "SELECT DATEDIFF('d', '2011-01-31', '2011-02-01'), DATEDIFF(\"m\", '2011-01-31', '2011-02-01'),"
     " DATEDIFF('yyyy', '2010-12-31', '2011-01-01'), DATEDIFF('d', datum, '2011-02-01') FROM osebe WHERE id "
     "= 1",
     "1|1|1|17", nullptr},
    {"DateIsLocalTodayAndKeepsModifiers",
     "SELECT DATE(), DATE() <> date('now'), date('2011-01-15', '+1 day')", "{today}|1|2011-01-16", nullptr},
    {"AliasReusedInItsSelectList",
     "SELECT SUM(znesek) AS bruto, bruto * 0.1 AS davek, round(davek / 3, 2) AS tretjina FROM osebe",
     "400|40|13.33", nullptr},
    {"DivisionIsFloating", "SELECT 7/2, ure / 2, id/4 FROM osebe WHERE id = 3", "3.5|1.5|0.75", nullptr},
    {"RoundHalfToEven",
     "SELECT round(2.5), round(3.5), round(-2.5), round(2.675, 2), round(2.665, 2), round(0.125, 2), "
     "round(7), round(-0.5)",
     "2|4|-2|2.68|2.66|0.12|7|0", nullptr},
    {"CollationIgnoresSlovenianCase", "SELECT COUNT(*) FROM osebe WHERE ime = 'šPELA' OR priimek = 'čEH'",
     "2", nullptr},
    {"OrderPutsCaronLettersAfterBase", "SELECT priimek FROM osebe ORDER BY priimek",
     "Cvetko;Čeh;Dolenc;Novak", nullptr},
    {"LikeFoldsUnicodeCaseAndEscapes",
     "SELECT id FROM osebe WHERE opomba LIKE 'Š%' OR ime LIKE 'š%' OR opomba LIKE '50!%%' ESCAPE '!' ORDER "
     "BY id",
     "2;3;4", nullptr},
    {"LiteralsComeBackUnchanged",
     "SELECT 'TOP 1 & + DATEVALUE(''1.1.2011'') ISNULL(x) / [a] LEFT(b,1) \"q\"', \"Novak & sin "
     "\"\"d.o.o.\"\" it's\"",
     "TOP 1 & + DATEVALUE('1.1.2011') ISNULL(x) / [a] LEFT(b,1) \"q\"|Novak & sin \"d.o.o.\" it's", nullptr},
    {"ValAndLen",
     "SELECT VAL(' 12.5abc'), VAL('1 2 3'), VAL('&HFFFF'), VAL('x'), LEN(priimek) FROM osebe WHERE id = 1",
     "12.5|123|-1|0|5", nullptr},
    {"UpdateWithConcatenationAndDivision", "UPDATE osebe SET opomba = priimek & '/' & ure / 2 WHERE id = 1",
     "Novak/3.5", "SELECT opomba FROM osebe WHERE id = 1"},
    {"LedgerSchemaPrefix", "SELECT COUNT(*), SUM(znesek) FROM GK.virmani", "1|12.5", nullptr},
};

class AccessSqliteRun : public ::testing::TestWithParam<RunCase>
{
protected:
    // A zone whose date differs from UTC's right now, so that SQLite's own
    // date() (UTC) cannot pass for the local one.
    static void SetUpTestSuite()
    {
        s_oldTz = qgetenv("TZ");
        s_hadTz = qEnvironmentVariableIsSet("TZ");
        const int utcHour = QDateTime::currentDateTimeUtc().time().hour();
        qputenv("TZ", utcHour >= 12 ? "<+14>-14" : "<-12>12");
        tzset();
    }

    static void TearDownTestSuite()
    {
        if (s_hadTz)
            qputenv("TZ", s_oldTz);
        else
            qunsetenv("TZ");
        tzset();
    }

    static inline QByteArray s_oldTz;
    static inline bool s_hadTz = false;

    void SetUp() override
    {
        static int serial = 0;
        m_name = QStringLiteral("accesssqlite_%1").arg(++serial);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        sqlite3 *handle = *static_cast<sqlite3 *const *>(db.driver()->handle().data());
        QString error;
        ASSERT_TRUE(db::registerAccessFunctions(handle, &error)) << error.toStdString();
        QSqlQuery q(db);
        for (const char *stmt : kFixture)
            ASSERT_TRUE(q.exec(QString::fromUtf8(stmt)))
                << stmt << ": " << q.lastError().text().toStdString();
    }

    void TearDown() override
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }

    QString rows(const QString &sql)
    {
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        if (!q.exec(sql))
            return QStringLiteral("ERROR: ") + q.lastError().text();
        QStringList out;
        while (q.next()) {
            QStringList cols;
            for (int i = 0; i < q.record().count(); ++i)
                cols << (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
            out << cols.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char(';'));
    }

    QString m_name;
};

TEST_P(AccessSqliteRun, GivesJetResult)
{
    const RunCase &c = GetParam();
    const QString sql = db::accessToSqlite(QString::fromUtf8(c.access), fixtureTextColumn);
    QString got = rows(sql);
    if (c.check) {
        ASSERT_EQ(got.toStdString(), "") << sql.toStdString();
        got = rows(db::accessToSqlite(QString::fromUtf8(c.check), fixtureTextColumn));
    }
    const QString expected =
        QString::fromUtf8(c.expected)
            .replace(QStringLiteral("{today}"), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(got.toStdString(), expected.toStdString()) << "ran: " << sql.toStdString();
}

INSTANTIATE_TEST_SUITE_P(AccessSqlite, AccessSqliteRun, ::testing::ValuesIn(kRunCases),
                         [](const ::testing::TestParamInfo<RunCase> &info) {
                             return std::string(info.param.name);
                         });

struct TextCase {
    const char *access;
    const char *sqlite;
};

// Token cases where the exact text shows the rule (no column is text here).
const TextCase kTextCases[] = {
    {"SELECT TOP 1 * FROM t ORDER BY a DESC", "SELECT * FROM t ORDER BY a DESC LIMIT 1"},
    {"SELECT a FROM t WHERE b IN (SELECT TOP 1 b FROM u ORDER BY c) ORDER BY a",
     "SELECT a FROM t WHERE b IN (SELECT b FROM u ORDER BY c LIMIT 1) ORDER BY a"},
    {"select distinct top 5 a from t;", "select distinct a from t LIMIT 5;"},
    {"SELECT TOP 1 a FROM t UNION SELECT b FROM u",
     "SELECT * FROM (SELECT a FROM t LIMIT 1) UNION SELECT b FROM u"},
    {"SELECT TOP 10 PERCENT a FROM t", "SELECT TOP 10 PERCENT a FROM t"},
    {"DELETE t.* FROM t WHERE a=1", "DELETE FROM t WHERE a=1"},
    {"SELECT * FROM a LEFT JOIN b ON a.x=b.x RIGHT JOIN c ON c.y=b.y",
     "SELECT * FROM a LEFT JOIN b ON a.x=b.x RIGHT JOIN c ON c.y=b.y"},
    {"SELECT LEFT (x, 2), RIGHT(x,0), RIGHT(x, n) FROM t",
     "SELECT substr(x,1, 2), substr(x,1,0), substr(x,-( n), n) FROM t"},
    {"NOT ISNULL(a) AND ISNULL(b, 0) = 0", "NOT ((a) IS NULL) AND ifnull(b, 0) = 0"},
    {"SELECT [a/b] / 2, x/y/z FROM t", "SELECT [a/b] *1.0/ 2, x*1.0/y*1.0/z FROM t"},
    {"UPDATE t SET a = ? WHERE b LIKE ? AND c = ?", "UPDATE t SET a = ? WHERE b LIKE ? AND c = ?"},
    {"x = 'it''s' & \"say \"\"hi\"\" it's\"", "x = 'it''s' || 'say \"hi\" it''s'"},
    {"SELECT 'a' & b & (c + d) FROM t", "SELECT 'a' || ifnull(b,'') || ifnull((c + d),'') FROM t"},
    {"x = DATEVALUE( '5.3.2011' ) OR y = DATEVALUE('31.2.2011')",
     "x = '2011-03-05' OR y = DATEVALUE('31.2.2011')"},
    {"SELECT SUM(a) AS s, t.s + 1 AS u, s.x FROM t", "SELECT SUM(a) AS s, t.s + 1 AS u, s.x FROM t"},
    {"SELECT a * 2 AS a, a + 1 AS b FROM t", "SELECT a * 2 AS a, a + 1 AS b FROM t"},
    {"SELECT x AS [p q], [p q] * 2 AS r, r + 1, f(r) FROM t ORDER BY r",
     "SELECT x AS [p q], (x) * 2 AS r, ((x) * 2) + 1, f(((x) * 2)) FROM t ORDER BY r"},
    {"SELECT a AS b, (SELECT b FROM u) AS c FROM t", "SELECT a AS b, (SELECT b FROM u) AS c FROM t"},
    {"SELECT 'x' + a, 'x' + 1, a - 1 + 'x', -a + 'x', ucase(a) + b + c, a + b FROM t",
     "SELECT 'x' || a, 'x' + 1, a - 1 + 'x', -a + 'x', ucase(a) || b || c, a + b FROM t"},
    {"WHERE d >= #1/31/2011# AND e < #2011-02-01 10:30# AND f = #2/30/2011#",
     "WHERE d >= '2011-01-31' AND e < '2011-02-01 10:30:00' AND f = #2/30/2011#"},
    {"SELECT 'abc", "SELECT 'abc"},
};

TEST(AccessSqliteText, RewritesTokens)
{
    for (const TextCase &c : kTextCases)
        EXPECT_EQ(db::accessToSqlite(QString::fromUtf8(c.access)).toStdString(), c.sqlite) << c.access;
}

} // namespace
