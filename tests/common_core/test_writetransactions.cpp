// A write transaction takes the database's write lock when it begins: a second
// writer waits there for the first (up to the busy timeout) instead of reading
// first and then failing at its first write with "database is locked".

#include "Podjetje.h"
#include "db/Connection.h"
#include "db/DbError.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <thread>

using namespace db;

namespace
{

class WriteTransactionTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path;
    Connection cn;
    sqlite3 *other = nullptr;
    void SetUp() override
    {
        path = dir.filePath("RV.MDB");
        testsupport::createDatabase(path, {"CREATE TABLE t (k INTEGER PRIMARY KEY, v CURRENCY)"});
        cn.openFile(path);
        ASSERT_EQ(
            sqlite3_open_v2(QFile::encodeName(path).constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
            SQLITE_OK);
        sqlite3_busy_timeout(other, 5000);
    }
    void TearDown() override { sqlite3_close(other); }
    int run(const char *sql) { return sqlite3_exec(other, sql, nullptr, nullptr, nullptr); }
};

TEST_F(WriteTransactionTest, ASecondWriterWaitsForTheFirstInsteadOfFailing)
{
    // Another workstation is in the middle of its own write and commits a little later.
    ASSERT_EQ(run("BEGIN IMMEDIATE; INSERT INTO t (k, v) VALUES (1, 1)"), SQLITE_OK);
    // Started before the other's wait, so that the wait below is at least its 300 ms however slowly
    // the threads are run.
    QElapsedTimer t;
    t.start();
    std::thread later([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        run("COMMIT");
    });
    QString error;
    try {
        // What an employee's calculation does: read, then write, in one transaction.
        cn.beginTrans();
        const int before = cn.scalar("SELECT COUNT(*) FROM t").toInt();
        cn.execute("INSERT INTO t (k, v) VALUES (?, 2)", {before + 1});
        cn.commitTrans();
    } catch (const DbError &e) {
        error = e.description();
        cn.rollbackTrans();
    }
    later.join();
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_GE(t.elapsed(), 250);
    // It read what the first writer committed.
    EXPECT_EQ(cn.scalar("SELECT group_concat(k) FROM (SELECT k FROM t ORDER BY k)").toString(), "1,2");
}

TEST_F(WriteTransactionTest, NestedLevelsRollBackAndCommitAsBefore)
{
    struct Case {
        bool innerCommits, outerCommits;
        const char *rows;
    } cases[] = {{true, true, "1,2"}, {false, true, "1"}, {true, false, ""}, {false, false, ""}};
    for (const Case &c : cases) {
        cn.execute("DELETE FROM t");
        cn.beginTrans();
        cn.execute("INSERT INTO t (k, v) VALUES (1, 1)");
        cn.beginTrans();
        cn.execute("INSERT INTO t (k, v) VALUES (2, 2)");
        c.innerCommits ? cn.commitTrans() : cn.rollbackTrans();
        EXPECT_TRUE(cn.inTransaction());
        c.outerCommits ? cn.commitTrans() : cn.rollbackTrans();
        EXPECT_FALSE(cn.inTransaction());
        EXPECT_EQ(
            cn.scalar("SELECT COALESCE(group_concat(k), '') FROM (SELECT k FROM t ORDER BY k)").toString(),
            c.rows)
            << c.innerCommits << c.outerCommits;
        // Nothing is left open that would keep the other connection from writing.
        EXPECT_EQ(run("BEGIN IMMEDIATE; ROLLBACK"), SQLITE_OK);
    }
}

TEST_F(WriteTransactionTest, OnlyTheMainFileIsLockedNotTheFilesItLinks)
{
    // The payroll file links the partner file, which another connection of the program writes
    // in its own transaction around the payroll file's (the euro conversion does so).
    const QString partner = dir.filePath("PARTNER.MDB");
    testsupport::createDatabase(partner, {"CREATE TABLE p (k INTEGER PRIMARY KEY)"});
    cn.attach(partner, "PARTNER");
    sqlite3 *pisec = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(partner).constData(), &pisec, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(pisec, "BEGIN IMMEDIATE; INSERT INTO p (k) VALUES (1)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // With no busy timeout, a lock on the linked file, held by the other, would fail the write at once.
    sqlite3_busy_timeout(cn.sqliteHandle(), 0);
    cn.beginTrans();
    cn.execute("INSERT INTO t (k, v) VALUES (1, 1)");
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM PARTNER.p").toInt(), 0);
    cn.commitTrans();
    EXPECT_EQ(sqlite3_exec(pisec, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(pisec);
    // The main file is locked from the start: another writer cannot slip in.
    cn.beginTrans();
    sqlite3_busy_timeout(other, 0);
    EXPECT_EQ(run("BEGIN IMMEDIATE"), SQLITE_BUSY);
    cn.rollbackTrans();
    EXPECT_EQ(run("BEGIN IMMEDIATE; ROLLBACK"), SQLITE_OK);
}

} // namespace
