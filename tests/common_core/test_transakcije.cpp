// The transaction helpers: whatever ends the work (success, a database error, any other
// exception, a commit that fails), each file is left committed or rolled back, never open.

#include "Podjetje.h"
#include "db/Connection.h"
#include "db/DbError.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>
#include <stdexcept>

using namespace db;

namespace
{

enum class Izid { Uspeh, NapakaBaze, DrugaIzjema, PotrditevNotranje, PotrditevZunanje };

const char *ime(Izid i)
{
    switch (i) {
    case Izid::Uspeh:
        return "uspeh";
    case Izid::NapakaBaze:
        return "napaka baze";
    case Izid::DrugaIzjema:
        return "druga izjema";
    case Izid::PotrditevNotranje:
        return "potrditev (notranja) ne uspe";
    case Izid::PotrditevZunanje:
        return "potrditev zunanje ne uspe";
    }
    return "";
}

class TransakcijeTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    Connection a, b;
    void SetUp() override
    {
        odpri(a, QStringLiteral("A.MDB"));
        odpri(b, QStringLiteral("B.MDB"));
    }
    void odpri(Connection &cn, const QString &ime)
    {
        const QString pot = dir.filePath(ime);
        // A row of t whose parent is missing makes the commit fail (a deferred key is checked there).
        testsupport::createDatabase(pot, {"CREATE TABLE s (k INTEGER PRIMARY KEY)",
                                          "CREATE TABLE t (k INTEGER PRIMARY KEY, s INTEGER REFERENCES s(k) "
                                          "DEFERRABLE INITIALLY DEFERRED)",
                                          "INSERT INTO s (k) VALUES (1)"});
        cn.openFile(pot);
        ASSERT_EQ(sqlite3_exec(cn.sqliteHandle(), "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    // One row of work on `cn`; `neveljavna` gives it a missing parent, so that its commit fails.
    static void vpisi(Connection &cn, bool neveljavna)
    {
        cn.execute(QStringLiteral("INSERT INTO t (k, s) VALUES (1, ?)"), {neveljavna ? 99 : 1});
    }
    static int vrstic(Connection &cn) { return cn.scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(); }
    static bool odprta(Connection &cn) { return sqlite3_get_autocommit(cn.sqliteHandle()) == 0; }
    static void vrzi(Izid i)
    {
        if (i == Izid::NapakaBaze)
            throw DbError(ErrSql, QStringLiteral("napaka"));
        if (i == Izid::DrugaIzjema)
            throw std::runtime_error("drugo");
    }
    // Which exception came out: "" none, "DbError", "drugo".
    template <class F> static std::string izjema(F &&f)
    {
        try {
            f();
        } catch (const DbError &) {
            return "DbError";
        } catch (const std::exception &) {
            return "drugo";
        }
        return "";
    }
};

struct EnaPovezava {
    Izid izid;
    int vrstic;
    const char *izjema;
};

const EnaPovezava enaPovezava[] = {
    {Izid::Uspeh, 1, ""},
    {Izid::NapakaBaze, 0, "DbError"},
    {Izid::DrugaIzjema, 0, "drugo"},
    {Izid::PotrditevNotranje, 0, "DbError"},
};

TEST_F(TransakcijeTest, EnaPovezavaPotrdiAliPreklice)
{
    for (const EnaPovezava &c : enaPovezava) {
        for (int oblika = 0; oblika < 2; ++oblika) {
            SCOPED_TRACE(std::string(ime(c.izid)) + (oblika ? ", Transakcija" : ", vTransakciji"));
            a.execute(QStringLiteral("DELETE FROM t"));
            auto delo = [&] {
                vpisi(a, c.izid == Izid::PotrditevNotranje);
                vrzi(c.izid);
            };
            const std::string e = izjema([&] {
                if (oblika == 0) {
                    vTransakciji(a, delo);
                } else {
                    Transakcija t(a);
                    delo();
                    t.potrdi();
                }
            });
            EXPECT_EQ(e, c.izjema);
            EXPECT_FALSE(odprta(a));
            EXPECT_EQ(vrstic(a), c.vrstic);
        }
    }
    // Left without potrdi() (an early return), the scope rolls back.
    {
        Transakcija t(a);
        vpisi(a, false);
    }
    EXPECT_FALSE(odprta(a));
    EXPECT_EQ(vrstic(a), 0);
    // What the work returns comes back once committed.
    EXPECT_EQ(vTransakciji(a,
                           [&] {
                               vpisi(a, false);
                               return 7;
                           }),
              7);
    EXPECT_EQ(vrstic(a), 1);
}

struct DvePovezavi {
    Izid izid;
    int zunanja, notranja; // rows left in each file
    const char *izjema;
    bool notranjaPotrjena;
};

const DvePovezavi dvePovezavi[] = {
    {Izid::Uspeh, 1, 1, "", true},
    {Izid::NapakaBaze, 0, 0, "DbError", false},
    {Izid::DrugaIzjema, 0, 0, "drugo", false},
    // The first commit fails: the second file is not committed either.
    {Izid::PotrditevNotranje, 0, 0, "DbError", false},
    // The one window two files leave: the first committed, the second's commit failed.
    {Izid::PotrditevZunanje, 0, 1, "DbError", true},
};

TEST_F(TransakcijeTest, DvePovezaviPotrdiObeAliNobene)
{
    for (const DvePovezavi &c : dvePovezavi) {
        SCOPED_TRACE(ime(c.izid));
        a.execute(QStringLiteral("DELETE FROM t"));
        b.execute(QStringLiteral("DELETE FROM t"));
        bool potrjena = !c.notranjaPotrjena;
        const std::string e = izjema([&] {
            vDvehTransakcijah(
                a, b,
                [&] {
                    vpisi(a, c.izid == Izid::PotrditevZunanje);
                    vpisi(b, c.izid == Izid::PotrditevNotranje);
                    vrzi(c.izid);
                },
                &potrjena);
        });
        EXPECT_EQ(e, c.izjema);
        EXPECT_EQ(potrjena, c.notranjaPotrjena);
        EXPECT_FALSE(odprta(a));
        EXPECT_FALSE(odprta(b));
        EXPECT_EQ(vrstic(a), c.zunanja);
        EXPECT_EQ(vrstic(b), c.notranja);
    }
    // The same connection twice is one transaction.
    a.execute(QStringLiteral("DELETE FROM t"));
    EXPECT_EQ(izjema([&] {
                  vDvehTransakcijah(a, a, [&] {
                      vpisi(a, false);
                      vrzi(Izid::DrugaIzjema);
                  });
              }),
              "drugo");
    EXPECT_FALSE(odprta(a));
    EXPECT_EQ(vrstic(a), 0);
    EXPECT_EQ(vDvehTransakcijah(a, a,
                                [&] {
                                    vpisi(a, false);
                                    return 3;
                                }),
              3);
    EXPECT_EQ(vrstic(a), 1);
}

} // namespace
