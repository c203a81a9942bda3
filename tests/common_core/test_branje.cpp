// A report's reads under one read transaction: it sees one snapshot, yet a write on the same
// thread (through this or another connection on the file) commits at once instead of waiting
// for a read of its own thread, and another user's write on another thread gets in at the
// next breath. The scope leaves the connection as it found it.

#include "Podjetje.h"
#include "db/Connection.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <thread>

using namespace db;

namespace
{

class BranjeTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path;
    Connection cn;
    void SetUp() override
    {
        path = dir.filePath("RV.MDB");
        testsupport::createDatabase(path, {"CREATE TABLE t (k INTEGER PRIMARY KEY, v CURRENCY)"});
        cn.openFile(path);
        cn.execute("INSERT INTO t (k, v) VALUES (1, 1)");
    }
    int vrstic(Connection &c) { return c.scalar("SELECT count(*) FROM t").toInt(); }
    bool samodejno(Connection &c) { return sqlite3_get_autocommit(c.sqliteHandle()) != 0; }
};

TEST_F(BranjeTest, AWriteOnTheSameThreadCommitsAtOnceAndTheReadGoesOn)
{
    Connection drugi;
    drugi.openFile(path);
    {
        Connection::Branje branje(cn);
        EXPECT_EQ(vrstic(cn), 1);
        EXPECT_TRUE(cn.bere());
        // Another connection of this thread writes while the read holds the file: it must not
        // wait out the busy timeout for a read that cannot end while it waits. With no busy
        // timeout at all, any wait fails the write at once.
        sqlite3_busy_timeout(drugi.sqliteHandle(), 0);
        drugi.beginTrans();
        drugi.execute("INSERT INTO t (k, v) VALUES (2, 2)");
        drugi.commitTrans();
        EXPECT_FALSE(cn.bere());
        // The next record takes the read up again, on the new snapshot.
        branje.predah();
        EXPECT_EQ(vrstic(cn), 2);
        EXPECT_TRUE(cn.bere());
        // A write through the reading connection itself is final at once, seen by another
        // connection before the scope ends.
        cn.execute("INSERT INTO t (k, v) VALUES (3, 3)");
        EXPECT_FALSE(cn.bere());
        EXPECT_EQ(vrstic(drugi), 3);
        // An inner scope leaves the outer one's read alone.
        branje.predah();
        EXPECT_EQ(vrstic(cn), 3);
        {
            Connection::Branje notranje(cn);
            notranje.predah();
        }
        EXPECT_TRUE(cn.bere());
    }
    EXPECT_FALSE(cn.bere());
    EXPECT_TRUE(samodejno(cn));
    // With the scope gone a statement commits by itself, as before.
    cn.execute("INSERT INTO t (k, v) VALUES (4, 4)");
    EXPECT_TRUE(samodejno(cn));
    EXPECT_EQ(vrstic(drugi), 4);
}

TEST_F(BranjeTest, AnotherUsersWriteGetsInAtTheNextBreath)
{
    Connection::Branje branje(cn);
    EXPECT_EQ(vrstic(cn), 1);
    std::atomic<bool> zapisal = false, koncal = false;
    std::thread pisec([&] {
        Connection c;
        c.openFile(path);
        try {
            c.beginTrans();
            c.execute("INSERT INTO t (k, v) VALUES (2, 2)");
            c.commitTrans();
            zapisal = true;
        } catch (const std::exception &) {
        }
        koncal = true;
    });
    // The report goes on record by record; its read is let go within a tenth of a second, so the
    // writer gets in before its busy timeout runs out (a read never let go fails the write).
    QElapsedTimer t;
    t.start();
    int videno = 1;
    while (videno < 2 && !(koncal && !zapisal) && t.elapsed() < 60000) {
        branje.predah();
        videno = vrstic(cn);
    }
    pisec.join();
    EXPECT_TRUE(zapisal);
    EXPECT_EQ(videno, 2);
}

TEST_F(BranjeTest, AFileIsAttachedAndATransactionRolledBackBesideTheRead)
{
    const QString drugaPot = dir.filePath("DRUGA.MDB");
    testsupport::createDatabase(drugaPot, {"CREATE TABLE d (k INTEGER PRIMARY KEY)"});
    Connection::Branje branje(cn);
    EXPECT_EQ(vrstic(cn), 1);
    // Attaching is refused inside a transaction: the read steps aside.
    cn.attach(drugaPot, "druga");
    EXPECT_EQ(cn.scalar("SELECT count(*) FROM druga.d").toInt(), 0);
    cn.detach("druga");
    branje.predah();
    EXPECT_TRUE(cn.bere());
    // A transaction rolled back inside the scope leaves nothing and no read behind.
    cn.beginTrans();
    cn.execute("DELETE FROM t");
    cn.rollbackTrans();
    EXPECT_TRUE(samodejno(cn));
    branje.predah();
    EXPECT_EQ(vrstic(cn), 1);
}

} // namespace
