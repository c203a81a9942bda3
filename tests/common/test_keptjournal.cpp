// A run of short transactions keeps the rollback journal between its commits:
// every commit is as visible and as final as before, another user's connection
// writes beside it as usual, and nothing is left in the folder afterwards.

#include "TempCompany.h"
#include "db/Connection.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace db;

namespace
{

class KeptJournalTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path;
    QString journal;
    Connection cn;
    void SetUp() override
    {
        path = dir.filePath("RV.MDB");
        journal = path + QStringLiteral("-journal");
        testsupport::createDatabase(path, {"CREATE TABLE t (k INTEGER PRIMARY KEY, v CURRENCY)"});
        cn.openFile(path);
    }
    QString mode() { return cn.scalar("PRAGMA main.journal_mode").toString().toLower(); }
};

TEST_F(KeptJournalTest, CommitsStayFinalAndTheJournalGoesAfterwards)
{
    Connection other;
    other.openFile(path);
    {
        Connection::KeptJournal kept(cn);
        EXPECT_EQ(mode(), "persist");
        for (int i = 1; i <= 3; ++i) {
            cn.beginTrans();
            cn.execute("INSERT INTO t (k, v) VALUES (?, ?)", {i, 1.25 * i});
            cn.commitTrans();
            // Each commit is seen at once by another user.
            EXPECT_EQ(other.scalar("SELECT count(*) FROM t").toInt(), i);
        }
        EXPECT_TRUE(QFileInfo::exists(journal));
        // The other user, in the usual mode, writes between the run's commits.
        other.beginTrans();
        other.execute("INSERT INTO t (k, v) VALUES (100, 1)");
        other.commitTrans();
        // A rolled back transaction leaves nothing, as before.
        cn.beginTrans();
        cn.execute("DELETE FROM t");
        cn.rollbackTrans();
        EXPECT_EQ(cn.scalar("SELECT count(*) FROM t").toInt(), 4);
    }
    EXPECT_EQ(mode(), "delete");
    EXPECT_FALSE(QFileInfo::exists(journal));
    cn.close();
    other.close();
    Connection again;
    again.openFile(path);
    EXPECT_EQ(again.scalar("SELECT sum(v) FROM t").toDouble(), 1.25 + 2.5 + 3.75 + 1);
}

TEST_F(KeptJournalTest, InsideATransactionNothingChanges)
{
    cn.beginTrans();
    {
        Connection::KeptJournal kept(cn);
        cn.execute("INSERT INTO t (k, v) VALUES (1, 1)");
    }
    cn.commitTrans();
    EXPECT_EQ(mode(), "delete");
    EXPECT_FALSE(QFileInfo::exists(journal));
    EXPECT_EQ(cn.scalar("SELECT count(*) FROM t").toInt(), 1);
}

} // namespace
