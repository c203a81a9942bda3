#include "db/DbError.h"
#include "db/Recordset.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace db;

namespace
{

// The SQL Server road is ODBC; Debian's SQLite ODBC driver stands in for a server here.
bool odbcDriverPresent()
{
    QFile f("/etc/odbcinst.ini");
    return f.open(QIODevice::ReadOnly) && f.readAll().contains("[SQLite3]");
}

TEST(OdbcBackend, ServerStringsGoThroughOdbcWithBoundValues)
{
    if (!odbcDriverPresent())
        GTEST_SKIP() << "no SQLite3 ODBC driver";
    QTemporaryDir dir;
    const QString file = dir.filePath("server.db");
    const QString cs = "Provider=SQLOLEDB.1;Driver=SQLite3;Database=" + file;
    Connection cn;
    cn.open(cs);
    ASSERT_TRUE(cn.isOpen());
    EXPECT_TRUE(cn.isSqlServer());
    cn.execute("CREATE TABLE vp (sifra VARCHAR(2), naziv VARCHAR(40), znesek DOUBLE)");
    cn.execute("INSERT INTO vp VALUES (?, ?, ?)",
               {QStringLiteral("01"), QStringLiteral("O'Brien & sin"), 12.5});
    cn.execute("INSERT INTO vp VALUES (?, ?, ?)", {QStringLiteral("02"), QStringLiteral("Čas"), 3.0});
    Recordset rs;
    rs.open("SELECT * FROM vp WHERE sifra = ?", &cn, adLockReadOnly, adCmdText, {QStringLiteral("01")});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text("naziv"), "O'Brien & sin");
    EXPECT_DOUBLE_EQ(rs.number("znesek"), 12.5);
    EXPECT_THROW(cn.execute("SELECT * FROM nima"), DbError);
    // A connection that cannot be made names no password.
    Connection bad;
    try {
        bad.open("Provider=SQLOLEDB.1;Driver=NiGonilnika;Password=skrivno;Database=x");
        FAIL();
    } catch (const DbError &e) {
        EXPECT_FALSE(e.description().contains("skrivno"));
    }
}

} // namespace
