// Jet's rules for amounts, texts and column types, kept by statements that
// run on a SQLite company file: each case runs an Access statement through
// the connection and reads the result as a recordset, value and field type.

#include "Podjetje.h"
#include "db/AccessToSqlite.h"
#include "db/AccessToSqliteCatalog.h"
#include "db/AdoTypes.h"
#include "db/Criteria.h"
#include "db/DbError.h"
#include "db/Recordset.h"

#include <QDate>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace db;

namespace
{

const QStringList kSchema = {
    "CREATE TABLE placa (id INTEGER PRIMARY KEY AUTOINCREMENT, delavec TEXT(5) COLLATE SL, znesek CURRENCY,"
    " neizplacano CURRENCY, datumo DATETIME, ure LONG)",
    "CREATE TABLE vp (sifra TEXT(2) COLLATE SL, naziv TEXT(10) COLLATE SL, znesek CURRENCY)",
    "CREATE TABLE vpkopija (znesek CURRENCY, naziv TEXT(10) COLLATE SL, sifra TEXT(2) COLLATE SL)",
    "INSERT INTO vp VALUES ('01', 'Redno delo', 10), ('02', 'Nadure', 20.5), ('09', NULL, NULL)",
    "INSERT INTO placa (delavec, znesek, datumo) VALUES ('A', 0.1, '2011-01-31'), ('A', 0.1, '2011-02-28'),"
    " ('A', 0.1, '2011-01-31'), ('A', 0.1, '2011-01-31'), ('A', 0.1, '2011-01-31'), ('A', 0.1, '2011-01-31'),"
    " ('A', 0.1, '2011-01-31'), ('A', 0.1, '2011-01-31'), ('A', 0.1, '2011-01-31'), ('A', 0.1, '2011-01-31')",
    "INSERT INTO placa (delavec, znesek, neizplacano, datumo) VALUES ('B', 0.1, NULL, '2011-03-31'),"
    " ('B', 0.2, 0.1, '2011-03-31'), ('B', -0.3, -0.1, '2011-03-31')",
    "INSERT INTO placa (delavec, znesek, datumo) VALUES ('01', 1, '2011-04-30'), ('02', 2, '2011-04-30'),"
    " ('07', 7, '2011-04-30')",
};

struct SqlCase {
    const char *name;
    const char *run;    // executed first (with the parameters), or null
    const char *query;  // read as a recordset (with the parameters when nothing ran first)
    const char *params; // "|"-separated; numbers bind as numbers
    const char *value;  // rows by ";", columns by "|", Null as NULL
    int type;           // field type of the first column, 0 when not checked
};

void PrintTo(const SqlCase &c, std::ostream *os)
{
    *os << (c.run ? c.run : c.query);
}

const SqlCase kCases[] = {
    // Amounts are exact and typed as amounts.
    {"TenTenthsSumToOne", nullptr, "SELECT sum(znesek) FROM placa WHERE delavec = 'A'", "", "1",
     ado::adCurrency},
    {"TenthsCancelToZero", nullptr, "SELECT sum(znesek) AS s FROM placa WHERE delavec = 'B'", "", "0",
     ado::adCurrency},
    {"HavingSumEqualsOne", nullptr,
     "SELECT delavec FROM placa GROUP BY delavec HAVING sum(znesek) = 1 ORDER BY delavec", "", "01;A", 0},
    {"HavingSumNotZero", nullptr,
     "SELECT delavec FROM placa WHERE delavec IN ('A','B') GROUP BY delavec HAVING sum(znesek) <> 0", "", "A",
     0},
    {"SumOfAmountExpression", nullptr,
     "SELECT sum(znesek + iif(isnull(neizplacano), 0, neizplacano)) FROM placa WHERE delavec = 'B'", "", "0",
     ado::adCurrency},
    {"DifferenceOfSumsComparesExactly", nullptr,
     "SELECT count(*) FROM placa WHERE delavec = 'B' HAVING sum(znesek) - sum(neizplacano) = 0", "", "3", 0},
    {"AverageOfAmounts", nullptr, "SELECT avg(znesek) FROM placa WHERE delavec = 'A'", "", "0.1",
     ado::adCurrency},
    {"MinOfAmounts", nullptr, "SELECT min(znesek) AS najmanj FROM placa", "", "-0.3", ado::adCurrency},
    {"AmountSumInWhere", nullptr, "SELECT id FROM placa WHERE znesek + neizplacano = 0.3", "", "12", 0},
    // An aggregate keeps its column's type.
    {"MaxOfDateIsDate", nullptr, "SELECT max(datumo) AS zadnji FROM placa WHERE delavec = 'A'", "",
     "2011-02-28", ado::adDate},
    // Jet's & yields Null only for Null & Null.
    {"NullAmpersandNullIsNull", nullptr,
     "SELECT v.naziv & w.naziv FROM placa AS p LEFT JOIN vp AS v ON v.sifra = 'zz' LEFT JOIN vp AS w ON "
     "w.sifra = 'zz' WHERE p.id = 1",
     "", "NULL", 0},
    // A bound value is never taken twice nor out of turn.
    {"RightWithParameter", nullptr, "SELECT Right(naziv, ?) FROM vp WHERE sifra = ?", "4|01", "delo", 0},
    {"AliasHoldingParameter", nullptr, "SELECT znesek * ? AS a, a + 1 AS b FROM vp WHERE sifra = ?", "2|02",
     "41|42", 0},
    {"UpdateWithRightParameter", "UPDATE vp SET naziv = Right(naziv, ?) WHERE sifra = ?",
     "SELECT naziv FROM vp ORDER BY sifra", "3|02", "Redno delo;ure;NULL", 0},
    // Amounts are written with four decimals, on every statement.
    {"UpdateRoundsAmount", "UPDATE vp SET znesek = 1.23456 WHERE sifra = '01'",
     "SELECT sifra FROM vp WHERE znesek = 1.2346", "", "01", 0},
    {"InsertRoundsBoundAmount", "INSERT INTO vp (sifra, naziv, znesek) VALUES ('03', 'x', ?)",
     "SELECT znesek * 10000 FROM vp WHERE sifra = '03'", "2.00005", "20000", 0},
    {"InsertSelectRoundsAmount",
     "INSERT INTO vp (sifra, znesek) SELECT '04', znesek / 3 FROM vp WHERE sifra = '01'",
     "SELECT znesek FROM vp WHERE sifra = '04' AND znesek = 3.3333", "", "3.3333", ado::adCurrency},
    {"InsertSelectAllMatchesByName", "INSERT INTO vpkopija SELECT * FROM vp WHERE sifra = ?",
     "SELECT sifra, naziv, znesek FROM vpkopija", "02", "02|Nadure|20.5", 0},
    // Jet's UPDATE over joins.
    {"UpdateInnerJoin",
     "UPDATE placa INNER JOIN vp ON vp.sifra = placa.delavec SET placa.znesek = vp.znesek + ? WHERE vp.sifra "
     "<> ?",
     "SELECT znesek FROM placa WHERE id > 13 ORDER BY id", "0.5|02", "10.5;2;7", 0},
    {"UpdateLeftJoinReachesRowsWithoutPartner",
     "UPDATE placa AS p LEFT JOIN vp AS v ON v.sifra = p.delavec SET p.neizplacano = iif(isnull(v.znesek), "
     "-1, v.znesek) WHERE p.id > 13",
     "SELECT neizplacano FROM placa WHERE id > 13 ORDER BY id", "", "10;20.5;-1", 0},
    {"UpdateOverTwoJoins",
     "UPDATE (placa INNER JOIN vp ON vp.sifra = placa.delavec) INNER JOIN vp AS v2 ON v2.sifra = '02' "
     "SET placa.ure = v2.znesek * 2",
     "SELECT ure FROM placa WHERE id > 13 ORDER BY id", "", "41;41;NULL", 0},
};

class JetSql : public ::testing::TestWithParam<SqlCase>
{
protected:
    void SetUp() override
    {
        path = dir.filePath("RV.MDB");
        testsupport::createDatabase(path, kSchema);
        cn.openFile(path);
    }

    static QVariantList paramsOf(const char *text)
    {
        QVariantList out;
        if (!*text)
            return out;
        for (const QString &p : QString::fromUtf8(text).split(QLatin1Char('|'))) {
            bool ok = false;
            const double d = p.toDouble(&ok);
            out << (ok && !p.startsWith(QLatin1Char('0')) ? QVariant(d) : QVariant(p));
        }
        return out;
    }

    static QString show(const QVariant &v)
    {
        if (!v.isValid() || v.isNull())
            return QStringLiteral("NULL");
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().toString(Qt::ISODate);
        if (v.typeId() == QMetaType::Double)
            return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
        return v.toString();
    }

    QTemporaryDir dir;
    QString path;
    Connection cn;
};

TEST_P(JetSql, GivesJetValueAndType)
{
    const SqlCase &c = GetParam();
    const QVariantList params = paramsOf(c.params);
    if (c.run)
        cn.execute(QString::fromUtf8(c.run), params);
    Recordset rs;
    rs.open(QString::fromUtf8(c.query), &cn, adLockReadOnly, adCmdUnknown, c.run ? QVariantList() : params);
    QStringList rows;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList cols;
        for (int i = 0; i < rs.fieldCount(); ++i)
            cols << show(rs.value(i));
        rows << cols.join(QLatin1Char('|'));
    }
    EXPECT_EQ(rows.join(QLatin1Char(';')).toStdString(), c.value)
        << cn.translate(QString::fromUtf8(c.query)).toStdString();
    if (c.type) {
        EXPECT_EQ(rs.field(0).type, c.type);
    }
}

INSTANTIATE_TEST_SUITE_P(JetSql, JetSql, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SqlCase> &info) {
                             return std::string(info.param.name);
                         });

// A text longer than its column is refused, naming the column; nothing is written.
struct TooLongCase {
    const char *name;
    const char *statement;
    const char *params;
};

const TooLongCase kTooLong[] = {
    {"InsertValues", "INSERT INTO vp (sifra, naziv) VALUES ('05', 'Predolgo besedilo')", ""},
    {"InsertBound", "INSERT INTO vp (sifra, naziv) VALUES (?, ?)", "05|Predolgo besedilo"},
    {"InsertWithoutColumns", "INSERT INTO vp VALUES ('05', 'Predolgo besedilo', 0)", ""},
    {"Update", "UPDATE vp SET naziv = naziv & ' in še nekaj' WHERE sifra = '01'", ""},
    {"UpdateJoin", "UPDATE vp INNER JOIN placa ON placa.delavec = vp.sifra SET vp.naziv = 'Enajst znakov'",
     ""},
};

TEST_F(JetSql, TooLongTextIsRefused)
{
    for (const TooLongCase &c : kTooLong) {
        SCOPED_TRACE(c.name);
        try {
            cn.execute(QString::fromUtf8(c.statement), paramsOf(c.params));
            ADD_FAILURE() << "stored: " << c.statement;
        } catch (const DbError &e) {
            EXPECT_EQ(e.number(), ErrFieldTooSmall);
            EXPECT_TRUE(e.description().startsWith(QStringLiteral("Polje \"naziv\" je premajhno")))
                << e.description().toStdString();
        }
        EXPECT_EQ(cn.scalar("SELECT count(*) FROM vp WHERE naziv LIKE '%besedilo%' OR naziv LIKE '%nekaj%' "
                            "OR naziv LIKE 'Enajst%'")
                      .toInt(),
                  0);
    }
    // Exactly the declared size fits.
    EXPECT_EQ(cn.execute("INSERT INTO vp (sifra, naziv) VALUES ('06', 'Deset zn.x')"), 1);
}

// A copy from a column of the same declared type takes the values as they are: they passed the same rule
// when they were stored. Any other item is checked where it is written.
TEST_F(JetSql, ACopyBetweenColumnsOfOneTypeIsNotCheckedAgain)
{
    struct Primer {
        const char *stavek;
        int preverjenih; // items wrapped in the write rule
    } primeri[] = {
        {"INSERT INTO vpkopija (znesek, naziv, sifra) SELECT znesek, naziv, sifra FROM vp", 0},
        {"INSERT INTO vpkopija (znesek, naziv, sifra) SELECT v.znesek AS z, v.naziv, [v].[sifra] FROM vp AS "
         "v",
         0},
        {"INSERT INTO vp (sifra, naziv, znesek) SELECT '05', naziv & 'x', znesek * 2 FROM vp", 3},
        // Another type: the employee's number (5 characters) into a code of 2, a sum into an amount.
        {"INSERT INTO vp (sifra, naziv, znesek) SELECT delavec, delavec, SUM(znesek) FROM placa GROUP BY "
         "delavec",
         3},
        {"INSERT INTO vp (naziv, znesek) SELECT p.delavec, p.ure FROM placa AS p", 2},
    };
    for (const Primer &p : primeri) {
        const QString t = cn.translate(QString::fromUtf8(p.stavek));
        EXPECT_EQ(t.count(QStringLiteral("rv_txt(")) + t.count(QStringLiteral("rv_cur(")), p.preverjenih)
            << t.toStdString();
    }
    // The copy runs, and a text too long for its column is still refused on the way.
    EXPECT_EQ(cn.execute("INSERT INTO vpkopija (znesek, naziv, sifra) SELECT znesek, naziv, sifra FROM vp"),
              3);
    EXPECT_EQ(cn.scalar("SELECT count(*) FROM vpkopija WHERE naziv = 'Redno delo' AND znesek = 10").toInt(),
              1);
    EXPECT_THROW(cn.execute("INSERT INTO vp (sifra, naziv) SELECT sifra, naziv & ' in še' FROM vp"), DbError);
}

TEST_F(JetSql, RecordsetWritesKeepJetRules)
{
    Recordset rs;
    rs.open("SELECT * FROM vp WHERE sifra = '01'", &cn, adLockOptimistic);
    rs.setValue("znesek", 1.23456);
    rs.update();
    EXPECT_EQ(cn.scalar("SELECT count(*) FROM vp WHERE znesek = 1.2346").toInt(), 1);
    rs.addNew();
    rs.setValue("sifra", "07");
    rs.setValue("naziv", "Preveč dolg naziv");
    try {
        rs.update();
        ADD_FAILURE() << "a too long text was stored";
    } catch (const DbError &e) {
        EXPECT_EQ(e.number(), ErrFieldTooSmall);
        EXPECT_TRUE(e.description().contains(QStringLiteral("\"naziv\""))) << e.description().toStdString();
    }
    rs.cancelUpdate();
    EXPECT_EQ(cn.scalar("SELECT count(*) FROM vp WHERE sifra = '07'").toInt(), 0);
}

// A #date# filter on an aggregated date column compares dates.
TEST_F(JetSql, FilterOnAggregatedDate)
{
    Recordset rs;
    rs.open("SELECT delavec, max(datumo) AS zadnji FROM placa GROUP BY delavec ORDER BY delavec", &cn);
    rs.setFilter("zadnji >= #1.3.2011#");
    QStringList who;
    for (; !rs.eof(); rs.moveNext())
        who << rs.text("delavec");
    EXPECT_EQ(who, (QStringList{"01", "02", "07", "B"}));
}

// Access's "IN 'file'" reaches a table of another file for one statement.
TEST_F(JetSql, ExternalDatabaseClause)
{
    const QString other = dir.filePath("ARHIV.MDB");
    testsupport::createDatabase(other,
                                {"CREATE TABLE vp (sifra TEXT(2) COLLATE SL, naziv TEXT(10) COLLATE SL, "
                                 "znesek CURRENCY)",
                                 "INSERT INTO vp VALUES ('55', 'Arhiv', 5)"});
    const QString old = QDir::currentPath();
    QDir::setCurrent(dir.path());
    struct Restore {
        QString folder;
        ~Restore() { QDir::setCurrent(folder); }
    } restore{old};
    EXPECT_EQ(cn.scalar("SELECT naziv FROM vp IN 'arhiv.mdb' WHERE sifra = ?", {"55"}).toString(), "Arhiv");
    EXPECT_EQ(
        cn.execute("INSERT INTO vp IN 'ARHIV.MDB' (sifra, naziv, znesek) SELECT sifra, naziv, znesek FROM vp "
                   "WHERE sifra = ?",
                   {"01"}),
        1);
    EXPECT_EQ(cn.scalar("SELECT count(*) FROM vp AS a IN 'ARHIV.MDB'").toInt(), 2);
    // Attached only while the statement ran.
    EXPECT_EQ(cn.scalar("SELECT count(*) FROM pragma_database_list WHERE name LIKE 'rvx%'").toInt(), 0);
    // Inside a transaction the file stays attached until the next statement outside it.
    cn.beginTrans();
    EXPECT_EQ(cn.execute("DELETE FROM vp IN 'ARHIV.MDB' WHERE sifra = '01'"), 1);
    cn.commitTrans();
    EXPECT_EQ(cn.scalar("SELECT count(*) FROM vp").toInt(), 3);
    EXPECT_EQ(cn.scalar("SELECT count(*) FROM pragma_database_list WHERE name LIKE 'rvx%'").toInt(), 0);
    // Each statement read from the attached file, or refused; never from the local table instead.
    struct Primer {
        const char *sql;
        const char *naziv; // nullptr: refused
    };
    const Primer primeri[] = {
        {"SELECT naziv FROM vp IN 'ARHIV.MDB' WHERE sifra = '55'", "Arhiv"},
        {"SELECT naziv FROM [vp] IN 'ARHIV.MDB' WHERE sifra = '55'", "Arhiv"},
        {"SELECT naziv FROM vp a IN 'ARHIV.MDB' WHERE a.sifra = '55'", "Arhiv"},
        {"SELECT count(*) & '' FROM \"vp\" IN 'ARHIV.MDB'", nullptr},
        {"SELECT count(*) & '' FROM 'vp' IN 'ARHIV.MDB'", nullptr},
        {"SELECT count(*) & '' FROM (\"vp\") IN 'ARHIV.MDB'", nullptr},
    };
    for (const Primer &p : primeri) {
        SCOPED_TRACE(p.sql);
        try {
            const QString r = cn.scalar(QString::fromUtf8(p.sql)).toString();
            EXPECT_EQ(r, p.naziv ? QString::fromUtf8(p.naziv) : QStringLiteral("<refused>"));
        } catch (const DbError &e) {
            EXPECT_EQ(p.naziv, nullptr) << e.description().toStdString();
        }
    }
    EXPECT_EQ(cn.scalar("SELECT count(*) FROM pragma_database_list WHERE name LIKE 'rvx%'").toInt(), 0);
    try {
        cn.scalar("SELECT * FROM vp IN 'NIMAGA.MDB'");
        ADD_FAILURE() << "a missing file was read";
    } catch (const DbError &e) {
        EXPECT_EQ(e.number(), ErrOpenFailed);
    }
}

// The payroll connection reaches the ledger's tables as GK.<table>.
TEST_F(JetSql, LedgerTablesThroughGkPrefix)
{
    const QString ledger = dir.filePath("GK.MDB");
    testsupport::createDatabase(ledger, {"CREATE TABLE virmani (KLJUC INTEGER PRIMARY KEY AUTOINCREMENT, "
                                         "datum DATETIME, saldo CURRENCY)",
                                         "INSERT INTO virmani (datum, saldo) VALUES ('2011-01-05', 12.5)"});
    attachLedger(cn, QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + ledger);
    EXPECT_EQ(cn.scalar("SELECT sum(saldo) FROM GK.virmani WHERE datum >= DATEVALUE('1.1.2011')").toDouble(),
              12.5);
    cn.execute("INSERT INTO GK.virmani (datum, saldo) VALUES ('2011-02-01', 0.12345)");
    EXPECT_EQ(cn.scalar("SELECT count(*) FROM GK.virmani WHERE saldo = 0.1234").toInt(), 1);
    // A company without a ledger file (or with one on a server) attaches nothing.
    Connection other;
    other.openFile(path);
    attachLedger(other, QString());
    attachLedger(other, QStringLiteral("Provider=SQLOLEDB;Data Source=srv;Initial Catalog=GK"));
    attachLedger(other, QStringLiteral("Data Source=") + dir.filePath("NI.MDB"));
    EXPECT_EQ(other.scalar("SELECT count(*) FROM pragma_database_list WHERE name = 'GK'").toInt(), 0);
}

// Deep nesting ends in an error, never in a crash.
TEST(JetSqlLimits, DeepNestingIsRefused)
{
    const QString deep =
        QString(5000, QLatin1Char('(')) + QStringLiteral("1") + QString(5000, QLatin1Char(')'));
    try {
        accessToSqlite(QStringLiteral("SELECT ") + deep);
        ADD_FAILURE() << "no error";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("gnezden"))) << e.description().toStdString();
    }
    // Up to the limit the rewrite works.
    const QString fine =
        QString(100, QLatin1Char('(')) + QStringLiteral("1") + QString(100, QLatin1Char(')'));
    EXPECT_EQ(accessToSqlite(QStringLiteral("SELECT ") + fine), QStringLiteral("SELECT ") + fine);
    QString error;
    EXPECT_FALSE(ado::Criteria::parse(QStringLiteral("a = 1 AND ") + QString(5000, QLatin1Char('(')) +
                                          QStringLiteral("b = 2") + QString(5000, QLatin1Char(')')),
                                      &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(JetSqlText, ParametersKeepTheirValues)
{
    const struct {
        const char *access;
        const char *sqlite;
    } cases[] = {
        {"SELECT Right(naziv, ?) FROM vp WHERE sifra = ?",
         "SELECT substr(naziv,-( ?1), ?1) FROM vp WHERE sifra = ?2"},
        {"SELECT a * ? AS b, b + ? AS c FROM t WHERE d = ?; DELETE FROM t WHERE e = ?",
         "SELECT a * ?1 AS b, (a * ?1) + ?2 AS c FROM t WHERE d = ?3; DELETE FROM t WHERE e = ?"},
        {"UPDATE t SET a = ? WHERE b = ?", "UPDATE t SET a = ? WHERE b = ?"},
        {"SELECT x & y, 'a' & x FROM t", "SELECT rv_cat(x,y), 'a' || ifnull(x,'') FROM t"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(accessToSqlite(QString::fromUtf8(c.access)).toStdString(), c.sqlite) << c.access;
}

// A marker typed straight before digits stays a marker of its own: the digits
// never become its number, nor part of the number the rewrite gives it.
TEST(JetSqlText, ATypedMarkerNeverMergesWithTheDigitsAfterIt)
{
    const struct {
        const char *access;
        const char *sqlite;
    } cases[] = {
        {"SELECT a FROM t WHERE b = ?1", "SELECT a FROM t WHERE b = ? 1"},
        {"UPDATE t SET a = ?12 WHERE b = ?", "UPDATE t SET a = ? 12 WHERE b = ?"},
        {"SELECT Right(n, ?) FROM t WHERE s = ?1", "SELECT substr(n,-( ?1), ?1) FROM t WHERE s = ?2 1"},
        {"SELECT a FROM t WHERE b = ? 1", "SELECT a FROM t WHERE b = ? 1"},
        {"SELECT a FROM t WHERE b = '?1'", "SELECT a FROM t WHERE b = '?1'"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(accessToSqlite(QString::fromUtf8(c.access)).toStdString(), c.sqlite) << c.access;
}

} // namespace

namespace
{

// Date functions take any number: beyond Jet's dates they fail, never misbehave.
TEST_F(JetSql, DateFunctionsOutOfRange)
{
    EXPECT_EQ(cn.scalar("SELECT year(40000) & '-' & month(40000.5) & '-' & day(40000)").toString(),
              "2009-7-6");
    for (const char *sql : {"SELECT year(1e300)", "SELECT month(-1e300)", "SELECT day(9e18)",
                            "SELECT datevalue(1e300)", "SELECT datediff('d', 1e300, 0)"}) {
        try {
            cn.scalar(QString::fromUtf8(sql));
            ADD_FAILURE() << "no error: " << sql;
        } catch (const DbError &e) {
            EXPECT_EQ(e.number(), ErrSql) << sql;
        }
    }
}

} // namespace
