#include "Session.h"
#include "TempCompany.h"
#include "db/AdoTypes.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/RecordsetModel.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTableView>
#include <gtest/gtest.h>

using namespace db;

namespace
{

class RecordsetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("RV.MDB"));
        testsupport::createDatabase(
            path,
            {
                "CREATE TABLE VP (SIFRA TEXT(3) COLLATE SL NOT NULL, NAZIV TEXT(40) COLLATE SL, TIP TEXT(1) "
                "COLLATE SL, "
                "ZNESEK CURRENCY, AKTIVEN YESNO, DATUM DATETIME)",
                "CREATE UNIQUE INDEX VP__vp ON VP(SIFRA)",
                "INSERT INTO VP VALUES ('01','Redno delo','U',1000.5,1,'2006-12-31')",
                "INSERT INTO VP VALUES ('02','Čas','U',20,0,'2007-01-31')",
                "INSERT INTO VP VALUES ('03','Šola','Z',NULL,1,NULL)",
                "INSERT INTO VP VALUES ('04','cesta','Z',5.25,1,'2007-02-28')",
                "CREATE TABLE ulog (KLJUC INTEGER PRIMARY KEY AUTOINCREMENT, uporabnik TEXT(50) COLLATE SL, "
                "datum_vstopa DATETIME, odprta_baza TEXT(255) COLLATE SL, datum_izstopa DATETIME)",
            });
        cn.openFile(path);
    }
    QTemporaryDir dir;
    QString path;
    Connection cn;
};

TEST_F(RecordsetTest, OpensWalksAndReadsTypedFields)
{
    Recordset rs;
    rs.open("SELECT * FROM VP ORDER BY SIFRA", &cn);
    EXPECT_EQ(rs.recordCount(), 4);
    EXPECT_FALSE(rs.bof());
    EXPECT_EQ(rs.absolutePosition(), 1);
    EXPECT_EQ(rs.field(rs.fieldIndex("ZNESEK")).type, ado::adCurrency);
    EXPECT_EQ(rs.field(rs.fieldIndex("AKTIVEN")).type, ado::adBoolean);
    EXPECT_EQ(rs.field(rs.fieldIndex("DATUM")).type, ado::adDate);
    EXPECT_EQ(rs.field(rs.fieldIndex("NAZIV")).type, ado::adVarWChar);
    EXPECT_EQ(rs.field(rs.fieldIndex("NAZIV")).definedSize, 40);
    EXPECT_EQ(rs.value("DATUM").toDate(), QDate(2006, 12, 31));
    EXPECT_EQ(rs.money("ZNESEK"), Money::fromRaw(10005000));
    EXPECT_TRUE(rs.flag("aktiven"));
    int n = 0;
    while (!rs.eof()) {
        ++n;
        rs.moveNext();
    }
    EXPECT_EQ(n, 4);
    EXPECT_EQ(rs.absolutePosition(), adPosEOF);
    EXPECT_THROW(rs.value("SIFRA"), DbError);
    EXPECT_THROW(rs.moveNext(), DbError);
    rs.movePrevious();
    EXPECT_EQ(rs.text("SIFRA"), "04");
    // Null-safe readers of a Null money and date.
    rs.moveFirst();
    rs.move(2);
    EXPECT_EQ(rs.text("SIFRA"), "03");
    EXPECT_TRUE(rs.money("ZNESEK").isZero());
    EXPECT_FALSE(rs.date("DATUM").isValid());
    EXPECT_EQ(rs.source(), "SELECT * FROM VP ORDER BY SIFRA");
}

TEST_F(RecordsetTest, FindFilterSortAndBookmarks)
{
    Recordset rs;
    rs.open("SELECT * FROM VP ORDER BY SIFRA", &cn);
    EXPECT_TRUE(rs.find("NAZIV = 'šola'"));
    EXPECT_EQ(rs.text("SIFRA"), "03");
    Bookmark b = rs.bookmark();
    EXPECT_FALSE(rs.find("NAZIV = 'šola'", 1));
    EXPECT_TRUE(rs.eof());
    rs.setBookmark(b);
    EXPECT_EQ(rs.text("SIFRA"), "03");
    EXPECT_TRUE(rs.find("TIP = 'U'", 0, adSearchBackward));
    EXPECT_EQ(rs.text("SIFRA"), "02");

    rs.setFilter("TIP = 'Z'");
    EXPECT_EQ(rs.recordCount(), 2);
    rs.setSort("NAZIV DESC");
    EXPECT_EQ(rs.text("NAZIV"), "Šola");
    rs.setFilter("");
    rs.setSort("NAZIV");
    QStringList order;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        order << rs.text("NAZIV");
    EXPECT_EQ(order, (QStringList{"cesta", "Čas", "Redno delo", "Šola"}));
    EXPECT_THROW(rs.setFilter("NIMA = 1"), DbError);
    EXPECT_THROW(rs.find("NAZIV = 'O'Brien'"), DbError);
    EXPECT_FALSE(rs.find("NAZIV = 'O''Brien'"));
}

TEST_F(RecordsetTest, TableDirectSeekInIndexOrder)
{
    Recordset rs;
    rs.setIndex("vp");
    rs.open("VP", &cn, adLockReadOnly, adCmdTableDirect);
    EXPECT_TRUE(rs.supports(adSeek));
    EXPECT_EQ(rs.indexColumns(), QStringList{"SIFRA"});
    EXPECT_TRUE(rs.seek(QVariant("03")));
    EXPECT_EQ(rs.text("NAZIV"), "Šola");
    EXPECT_FALSE(rs.seek(QVariant("09")));
    EXPECT_TRUE(rs.eof());
    Recordset q;
    q.open("SELECT * FROM VP", &cn);
    EXPECT_FALSE(q.supports(adSeek));
}

TEST_F(RecordsetTest, SeekFindsRowsAddedThroughTheSameRecordset)
{
    Recordset rs;
    rs.setIndex("vp");
    rs.open("VP", &cn, adLockOptimistic, adCmdTableDirect);
    for (const char *k : {"00", "07", "025"}) {
        rs.addNew();
        rs.setValue("SIFRA", k);
        rs.update();
    }
    for (const char *k : {"00", "01", "025", "03", "04", "07"})
        EXPECT_TRUE(rs.seek(QVariant(QString(k)))) << k;
    QStringList order;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        order << rs.text("SIFRA");
    EXPECT_EQ(order, (QStringList{"00", "01", "02", "025", "03", "04", "07"}));
}

TEST_F(RecordsetTest, EditsWriteBackWithOptimisticCheck)
{
    Recordset rs;
    rs.open("SELECT * FROM VP ORDER BY SIFRA", &cn, adLockOptimistic);
    rs.setValue("NAZIV", "Redno delo - popravek");
    rs.setValue("ZNESEK", Money::fromRaw(12345678));
    rs.update();
    EXPECT_EQ(cn.scalar("SELECT NAZIV FROM VP WHERE SIFRA='01'").toString(), "Redno delo - popravek");
    EXPECT_DOUBLE_EQ(cn.scalar("SELECT ZNESEK FROM VP WHERE SIFRA='01'").toDouble(), 1234.5678);

    // Another workstation changes the row after it was read: the save must fail, not overwrite.
    Recordset other;
    other.open("SELECT * FROM VP WHERE SIFRA='02'", &cn, adLockOptimistic);
    cn.execute("UPDATE VP SET NAZIV='Drugi' WHERE SIFRA='02'");
    other.setValue("NAZIV", "Moj");
    EXPECT_THROW(other.update(), DbError);
    EXPECT_EQ(cn.scalar("SELECT NAZIV FROM VP WHERE SIFRA='02'").toString(), "Drugi");
    other.cancelUpdate();

    // Add and delete.
    rs.addNew();
    rs.setValue("SIFRA", "05");
    rs.setValue("NAZIV", "Nova");
    rs.setValue("DATUM", "15.3.2007");
    rs.update();
    EXPECT_EQ(cn.scalar("SELECT DATUM FROM VP WHERE SIFRA='05'").toString(), "2007-03-15");
    rs.moveFirst();
    rs.deleteCurrent();
    rs.moveNext();
    EXPECT_EQ(rs.text("SIFRA"), "02");
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM VP").toInt(), 4);

    Recordset ro;
    ro.open("SELECT * FROM VP", &cn);
    EXPECT_THROW(ro.setValue("NAZIV", "x"), DbError);
}

TEST_F(RecordsetTest, AutonumberReadBackAfterInsert)
{
    Recordset rs;
    rs.open("SELECT * FROM ulog WHERE KLJUC = 0", &cn, adLockOptimistic);
    rs.addNew();
    rs.setValue("uporabnik", "marko\\Marko");
    rs.update();
    qlonglong k1 = rs.integer("KLJUC");
    rs.addNew();
    rs.setValue("uporabnik", "ana");
    rs.update();
    EXPECT_GT(k1, 0);
    EXPECT_EQ(rs.integer("KLJUC"), k1 + 1);
}

TEST_F(RecordsetTest, BatchIsWrittenWholeOrNotAtAll)
{
    Recordset rs;
    rs.open("SELECT * FROM VP ORDER BY SIFRA", &cn, adLockBatchOptimistic);
    rs.setValue("NAZIV", "A");
    rs.moveNext();
    rs.setValue("NAZIV", "B");
    rs.update();
    // The second row is changed behind our back: nothing of the batch may land.
    cn.execute("UPDATE VP SET NAZIV='X' WHERE SIFRA='02'");
    EXPECT_THROW(rs.updateBatch(), DbError);
    EXPECT_EQ(cn.scalar("SELECT NAZIV FROM VP WHERE SIFRA='01'").toString(), "Redno delo");
}

TEST_F(RecordsetTest, FabricatedRecordsetLivesInMemory)
{
    Recordset rs;
    rs.appendField("oznaka", ado::adVarWChar, 10);
    rs.appendField("znesek", ado::adCurrency);
    rs.openFabricated();
    for (int i = 0; i < 3; ++i) {
        rs.addNew();
        rs.setValue("oznaka", QString::number(i));
        rs.setValue("znesek", i * 1.5);
        rs.update();
    }
    EXPECT_EQ(rs.recordCount(), 3);
    rs.setFilter("znesek > 1");
    EXPECT_EQ(rs.recordCount(), 2);
}

TEST_F(RecordsetTest, MissingDatabaseIsReportedNotCreated)
{
    Connection c;
    const QString missing = dir.filePath("NIMA.MDB");
    try {
        c.open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + missing);
        FAIL() << "opened a missing database";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.description().contains("NIMA.MDB"));
    }
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_FALSE(c.isOpen());
    // The file name is found whatever its letter case.
    Connection d;
    d.open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + dir.filePath("rv.mdb"));
    EXPECT_TRUE(d.isOpen());
}

TEST_F(RecordsetTest, TypedApostropheNeitherFailsNorChangesStatement)
{
    Recordset rs;
    rs.open("SELECT * FROM VP WHERE NAZIV = ?", &cn, adLockReadOnly, adCmdText,
            {QStringLiteral("x' OR '1'='1")});
    EXPECT_TRUE(rs.eof());
    cn.execute("UPDATE VP SET NAZIV = ? WHERE SIFRA = '01'", {QStringLiteral("O'Brien & sin")});
    EXPECT_EQ(cn.scalar("SELECT NAZIV FROM VP WHERE SIFRA='01'").toString(), "O'Brien & sin");
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM VP").toInt(), 4);
}

TEST_F(RecordsetTest, TransactionRollsBackEverything)
{
    cn.beginTrans();
    cn.execute("DELETE * FROM VP");
    cn.rollbackTrans();
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM VP").toInt(), 4);
}

TEST_F(RecordsetTest, PresenceLockSeesOtherConnections)
{
    EXPECT_FALSE(PresenceLock::isFree(path));
    cn.close();
    EXPECT_TRUE(PresenceLock::isFree(path));
    // While a maintenance command has the file to itself, nobody opens it.
    PresenceLock exclusive;
    ASSERT_TRUE(exclusive.acquire(path, PresenceLock::Mode::Exclusive));
    Connection other;
    try {
        other.openFile(path);
        FAIL() << "opened a database held exclusively";
    } catch (const DbError &e) {
        EXPECT_EQ(e.number(), ErrInUse);
    }
    other.openFile(path, false, false); // the holder itself works under its lock
    EXPECT_TRUE(other.isOpen());
}

TEST(PresenceOfLinks, AttachedLinkTargetsCountAsInUse)
{
    QTemporaryDir dir;
    testsupport::createDatabase(dir.filePath("PARTNER.MDB"), {"CREATE TABLE partner (idepa TEXT(10))"});
    testsupport::createDatabase(dir.filePath("RV.MDB"),
                                {"CREATE TABLE rv_links (name TEXT, target TEXT)",
                                 "INSERT INTO rv_links VALUES ('Partner','PARTNER.MDB')"});
    Connection rv;
    rv.openFile(dir.filePath("RV.MDB"));
    EXPECT_FALSE(PresenceLock::isFree(dir.filePath("PARTNER.MDB")));
    rv.close();
    EXPECT_TRUE(PresenceLock::isFree(dir.filePath("PARTNER.MDB")));
}

TEST_F(RecordsetTest, ModelShowsAndEditsRowsInStepWithView)
{
    Recordset rs;
    rs.open("SELECT SIFRA, NAZIV, ZNESEK FROM VP ORDER BY SIFRA", &cn, adLockOptimistic);
    QTableView view;
    RecordsetModel model(&rs);
    model.attachView(&view);
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.data(model.index(0, 2)).toString(), "1000,50");
    rs.moveLast();
    EXPECT_EQ(view.currentIndex().row(), 3);
    view.setCurrentIndex(model.index(1, 1));
    EXPECT_EQ(rs.text("SIFRA"), "02");
    EXPECT_TRUE(model.setData(model.index(2, 1), "Šola 2"));
    EXPECT_EQ(cn.scalar("SELECT NAZIV FROM VP WHERE SIFRA='03'").toString(), "Šola 2");
}

struct RouteCase {
    const char *cs;
    bool sqlServer;
};

TEST(ConnectionRouting, ProviderWordsDecideTheBackend)
{
    const RouteCase cases[] = {
        {"Provider=SQLOLEDB.1;Data Source=srv;Initial Catalog=RV", true},
        {"provider=sqloledb;data source=srv", true},
        {"Provider=SQLNCLI10;Server=srv;Database=RV", true},
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=RV.MDB", false},
        {"Provider=MSDataShape;Data Provider=Microsoft.Jet.OLEDB.4.0;Data Source=RV.MDB", false},
        {"Data Source=C:\\RV\\RV.MDB", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Connection::isSqlServerString(c.cs), c.sqlServer) << c.cs;
    EXPECT_EQ(Connection::dataSourceOf(
                  "Provider=MSDataShape;Data Provider=Microsoft.Jet.OLEDB.4.0;Data Source=RV.MDB"),
              "RV.MDB");
    EXPECT_EQ(
        Connection::odbcConnectString(
            "Provider=SQLOLEDB.1;Password=tajno;User ID=sa;Initial Catalog=RV;Data Source=srv", "FreeTDS"),
        "DRIVER={FreeTDS};SERVER=srv;DATABASE=RV;UID=sa;PWD=tajno");
    EXPECT_EQ(Connection::redacted("Provider=SQLOLEDB.1;Password=tajno;User ID=sa"),
              "Provider=SQLOLEDB.1;Password=***;User ID=sa");
}

} // namespace
