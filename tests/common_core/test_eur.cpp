#include "Podjetje.h"
#include "Session.h"
#include "db/DbError.h"
#include "db/SqlServerStandIn.h"
#include "db/zub_eur.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

class EurTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::createDatabase(
            dir.filePath("RV.MDB"),
            {"CREATE TABLE odpk (sifra TEXT(2) COLLATE SL, vrednost CURRENCY, opis TEXT(20))",
             "INSERT INTO odpk VALUES ('01', 2396.4, 'a'), ('02', 479.28, 'b'), ('10', 119.82, 'c')",
             "CREATE TABLE partner (idepa TEXT(5), valuta TEXT(3))",
             "INSERT INTO partner VALUES ('1','SIT'),('2','EUR'),('3',NULL),('4','sit')"});
        cn.openFile(dir.filePath("RV.MDB"));
    }
    QTemporaryDir dir;
    db::Connection cn;
};

TEST(EurRate, WrittenWithPointAndAtMostThreeDecimals)
{
    const struct {
        double rate;
        const char *text;
    } cases[] = {{239.64, "239.64"}, {240, "240."}, {239.6449, "239.645"}, {1.0, "1."}};
    for (const auto &c : cases)
        EXPECT_EQ(zub::tecajBesedilo(c.rate), c.text);
}

TEST_F(EurTest, ARateThatRoundsToZeroIsRefusedAndNothingChanges)
{
    const struct {
        double rate;
        bool usable;
    } cases[] = {{0.0004, false}, {0.00049999, false}, {0.0, false},  {-1.0, false}, {qQNaN(), false},
                 {qInf(), false}, {0.0006, true},      {0.001, true}, {239.64, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rate);
        EXPECT_EQ(zub::tecajUporaben(c.rate), c.usable);
        if (c.usable)
            continue;
        try {
            zub::preracunEUR(cn, "odpk", "vrednost", c.rate, 2);
            ADD_FAILURE() << "no refusal";
        } catch (const db::DbError &e) {
            EXPECT_TRUE(e.description().startsWith("Tečaj ")) << e.description().toStdString();
        }
        EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM odpk WHERE vrednost IS NULL").toInt(), 0);
    }
}

TEST_F(EurTest, StatementTakesOnlyExistingColumnsWhateverTheirCase)
{
    EXPECT_EQ(zub::preracunEURStavek(cn, "odpk", "vrednost", 239.64, 2,
                                     " where sifra='01' or sifra='10' or sifra='11' "),
              "update odpk SET vrednost= round(vrednost / 239.64,2)  where sifra='01' or sifra='10' or "
              "sifra='11' ");
    EXPECT_EQ(zub::preracunEURStavek(cn, "odpk", "nima,VREDNOST, ", 239.64, 2),
              "update odpk SET VREDNOST= round(VREDNOST / 239.64,2) ");
    QStringList shown;
    EXPECT_FALSE(
        zub::preracunEUR(cn, "odpk", "nima,tudi_ne", 239.64, 2, [&](const QString &s) { shown << s; }));
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_THROW(zub::preracunEUR(cn, "ni_tabele", "x", 239.64, 2), db::DbError);
}

TEST_F(EurTest, ConditionLimitsTheRowsAndBlankConditionTakesAll)
{
    QStringList shown;
    EXPECT_TRUE(zub::preracunEURpogoj(cn, "odpk", "vrednost", 239.64, 2, " where sifra='01' ",
                                      [&](const QString &s) { shown << s; }));
    EXPECT_EQ(shown, QStringList{"odpk vrednost"});
    EXPECT_DOUBLE_EQ(cn.scalar("SELECT vrednost FROM odpk WHERE sifra='01'").toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(cn.scalar("SELECT vrednost FROM odpk WHERE sifra='02'").toDouble(), 479.28);
    EXPECT_TRUE(zub::preracunEURpogoj(cn, "odpk", "vrednost", 239.64, 2, " "));
    EXPECT_DOUBLE_EQ(cn.scalar("SELECT vrednost FROM odpk WHERE sifra='02'").toDouble(), 2.0);
}

// The conversion rounds with the database's own round: an amount on a half cent goes to the even cent
// in a file database (its round halves to even) and away from zero on SQL Server.
TEST_F(EurTest, AHalfCentIsRoundedByEachDatabasesOwnRound)
{
    cn.execute("INSERT INTO odpk VALUES ('20', 2.05, 'h'), ('21', -0.05, 'i')");
    const QString pogoj = " where sifra='20' or sifra='21' ";
    EXPECT_TRUE(zub::preracunEURpogoj(cn, "odpk", "vrednost", 2, 2, pogoj));
    EXPECT_DOUBLE_EQ(cn.scalar("SELECT vrednost FROM odpk WHERE sifra='20'").toDouble(), 1.02);
    EXPECT_DOUBLE_EQ(cn.scalar("SELECT vrednost FROM odpk WHERE sifra='21'").toDouble(), -0.02);
    cn.execute("UPDATE odpk SET vrednost = 2.05 WHERE sifra='20'");
    cn.execute("UPDATE odpk SET vrednost = -0.05 WHERE sifra='21'");

    rv::Session session;
    rv::Session::Scope scope{session};
    db::Connection::setSqlServerStandIn(std::make_shared<db::SqlServerStandIn>(
        QList<db::SqlServerStandIn::Database>{{"RV", dir.filePath("RV.MDB")}}, "GK"));
    {
        db::Connection server;
        server.open(db::SqlServerStandIn::connectionString("RV"));
        EXPECT_TRUE(zub::preracunEURpogoj(server, "odpk", "vrednost", 2, 2, pogoj));
        EXPECT_DOUBLE_EQ(server.scalar("SELECT vrednost FROM odpk WHERE sifra='20'").toDouble(), 1.03);
        EXPECT_DOUBLE_EQ(server.scalar("SELECT vrednost FROM odpk WHERE sifra='21'").toDouble(), -0.03);
        EXPECT_TRUE(db::Connection::sqlServerStandIn()->refused().isEmpty());
    }
    db::Connection::setSqlServerStandIn(nullptr);
}

TEST_F(EurTest, CurrencyCodeChangesOnlyExactSit)
{
    EXPECT_TRUE(zub::valutaEUR(cn, "partner", "valuta"));
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM partner WHERE valuta='EUR'").toInt(), 2);
    EXPECT_TRUE(cn.scalar("SELECT valuta FROM partner WHERE idepa='3'").isNull());
    EXPECT_FALSE(zub::valutaEUR(cn, "partner", "nima"));
}

} // namespace
