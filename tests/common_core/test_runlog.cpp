// A run of short transactions writes through the write-ahead log: every commit is as
// visible and as final as before, another user's connection reads and writes beside it,
// and afterwards the file is back on its rollback journal with nothing left in the folder,
// at once or as soon as the last other connection leaves.

#include "Podjetje.h"
#include "db/Connection.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace db;

namespace
{

class RunLogTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path;
    QString journal, wal;
    Connection cn;
    void SetUp() override
    {
        path = dir.filePath("RV.MDB");
        journal = path + QStringLiteral("-journal");
        wal = path + QStringLiteral("-wal");
        testsupport::createDatabase(path, {"CREATE TABLE t (k INTEGER PRIMARY KEY, v CURRENCY)"});
        cn.openFile(path);
    }
    QString mode() { return cn.scalar("PRAGMA main.journal_mode").toString().toLower(); }
};

TEST_F(RunLogTest, CommitsStayFinalAndTheLogGoesAfterwards)
{
    Connection other;
    other.openFile(path);
    {
        Connection::RunLog log(cn);
        EXPECT_EQ(mode(), "wal");
        for (int i = 1; i <= 3; ++i) {
            cn.beginTrans();
            cn.execute("INSERT INTO t (k, v) VALUES (?, ?)", {i, 1.25 * i});
            cn.commitTrans();
            // Each commit is seen at once by another user.
            EXPECT_EQ(other.scalar("SELECT count(*) FROM t").toInt(), i);
        }
        EXPECT_TRUE(QFileInfo::exists(wal));
        // The other user writes between the run's commits.
        other.beginTrans();
        other.execute("INSERT INTO t (k, v) VALUES (100, 1)");
        other.commitTrans();
        // A rolled back transaction leaves nothing, as before.
        cn.beginTrans();
        cn.execute("DELETE FROM t");
        cn.rollbackTrans();
        EXPECT_EQ(cn.scalar("SELECT count(*) FROM t").toInt(), 4);
    }
    // The other connection has the file open in the log's mode, so the run's end cannot leave
    // it yet; the last one to close does.
    EXPECT_EQ(mode(), "wal");
    cn.close();
    EXPECT_TRUE(QFileInfo::exists(wal));
    other.close();
    EXPECT_FALSE(QFileInfo::exists(wal));
    EXPECT_FALSE(QFileInfo::exists(journal));
    Connection again;
    again.openFile(path);
    EXPECT_EQ(again.scalar("SELECT sum(v) FROM t").toDouble(), 1.25 + 2.5 + 3.75 + 1);
}

TEST_F(RunLogTest, AloneTheRunLeavesTheLogAtItsEndAndAKilledRunsLogIsReadBack)
{
    {
        Connection::RunLog log(cn);
        cn.beginTrans();
        cn.execute("INSERT INTO t (k, v) VALUES (1, 2.5)");
        cn.commitTrans();
    }
    EXPECT_EQ(mode(), "delete");
    EXPECT_FALSE(QFileInfo::exists(wal));

    // A run that never reached its end (the process killed) leaves its log; the next opening
    // takes its commits in and puts the file back on its journal.
    {
        Connection::RunLog log(cn);
        cn.beginTrans();
        cn.execute("INSERT INTO t (k, v) VALUES (2, 3.5)");
        cn.commitTrans();
        ASSERT_TRUE(QFileInfo::exists(wal));
        QFile::copy(path, dir.filePath("kopija.MDB"));
        QFile::copy(wal, dir.filePath("kopija.MDB-wal"));
    }
    Connection po;
    po.openFile(dir.filePath("kopija.MDB"));
    EXPECT_EQ(po.scalar("SELECT sum(v) FROM t").toDouble(), 6.0);
    EXPECT_EQ(po.scalar("PRAGMA main.journal_mode").toString().toLower(), "delete");
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("kopija.MDB-wal")));
}

TEST_F(RunLogTest, InsideATransactionNothingChanges)
{
    cn.beginTrans();
    {
        Connection::RunLog log(cn);
        cn.execute("INSERT INTO t (k, v) VALUES (1, 1)");
    }
    cn.commitTrans();
    EXPECT_EQ(mode(), "delete");
    EXPECT_FALSE(QFileInfo::exists(journal));
    EXPECT_FALSE(QFileInfo::exists(wal));
    EXPECT_EQ(cn.scalar("SELECT count(*) FROM t").toInt(), 1);
}

} // namespace
