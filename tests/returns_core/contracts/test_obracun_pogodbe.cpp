#include "contracts/ObracunPogodbe.h"
#include "contracts/PogodbeNa.h"
#include "db/DbError.h"

#include <gtest/gtest.h>

using namespace pogodbetest;

namespace
{

struct Primer {
    const char *ime;
    QVariant g, p, o, f;
    const char *vrstapogodbe;
    bool samoTip0;
    QStringList vrstice;
    double normirani, neto;
};

class ObracunPogodbe : public PogodbeJedro
{
};

} // namespace

TEST_F(ObracunPogodbe, TableOfCases)
{
    const QList<Primer> primeri = {
        {"worked example",
         1000,
         0,
         10,
         30,
         "",
         false,
         {"1 11 15.5 155", "2 21 8.85 88.5", "5 01 25 225", "7 71 30 30"},
         100,
         620},
        {"contract type 15",
         1000,
         0,
         10,
         30,
         "15",
         false,
         {"1 11 15.5 155", "2 21 8.85 88.5", "5 01 25 187.5", "7 71 30 30"},
         100,
         657.5},
        {"contract type 1501",
         1000,
         0,
         10,
         30,
         "1501",
         false,
         {"1 11 15.5 155", "2 21 8.85 88.5", "5 01 25 187.5", "7 71 30 30"},
         100,
         657.5},
        {"contract type 51 is plain",
         1000,
         0,
         10,
         30,
         "51",
         false,
         {"1 11 15.5 155", "2 21 8.85 88.5", "5 01 25 225", "7 71 30 30"},
         100,
         620},
        {"untaxed part 200",
         1000,
         200,
         10,
         30,
         "",
         false,
         {"1 11 15.5 124", "2 21 8.85 70.8", "5 01 25 180", "7 71 30 30"},
         80,
         696},
        {"empty percentages and flat",
         1000,
         QVariant(),
         QVariant(),
         QVariant(),
         "",
         false,
         {"1 11 15.5 155", "2 21 8.85 88.5", "5 01 25 250", "7 71 30 0"},
         0,
         595},
        {"only type 0 rates", 1000, 0, 10, 30, "", true, {}, 100, 1000},
        // P above G: the bases go negative; only the type-15 tax is held at 0.
        {"untaxed part above gross",
         100,
         300,
         10,
         30,
         "",
         false,
         {"1 11 15.5 -31", "2 21 8.85 -17.7", "5 01 25 -45", "7 71 30 30"},
         -20,
         176},
        {"untaxed part above gross, type 15",
         100,
         300,
         10,
         30,
         "15",
         false,
         {"1 11 15.5 -31", "2 21 8.85 -17.7", "5 01 25 0", "7 71 30 30"},
         -20,
         131},
    };
    for (const auto &pr : primeri) {
        SCOPED_TRACE(pr.ime);
        cn().execute("DELETE FROM prisprek");
        cn().execute("DELETE FROM sifzaposleni");
        if (pr.samoTip0) {
            stopnja("40", "11", "0", 15.5);
            stopnja("40", "01", "0", 25);
        } else {
            stopnjePrimera();
        }
        stopnja("41", "99", "1", 50); // another group is never read
        oseba("7", "Novak", "Ana", pr.vrstapogodbe);
        const qint64 id = placilo("7", "40", "2008-03-31", pr.g, pr.p, pr.o, pr.f);
        const auto izid = returns::izracunajPlacilo(cn(), id, "marko", QDateTime({2008, 4, 1}, {10, 30}));
        EXPECT_EQ(vrstice(id), pr.vrstice);
        EXPECT_DOUBLE_EQ(polje(id, "normirani"), pr.normirani);
        EXPECT_DOUBLE_EQ(polje(id, "neto"), pr.neto);
        EXPECT_EQ(izid.neto, Money::fromDouble(pr.neto));
        EXPECT_EQ(izid.vrstic, pr.vrstice.size());
    }
}

TEST_F(ObracunPogodbe, RecalculationReplacesRowsAndStampsThem)
{
    stopnjePrimera("40");
    stopnja("50", "12", "1", 10);
    stopnja("50", "01", "5", 20);
    oseba("7", "Novak", "Ana");
    const qint64 id = placilo("7", "40", "2008-03-31", 1000, 0, 10, 30);
    const qint64 drugi = placilo("7", "40", "2008-03-31", 500, 0, 0, 0);
    returns::izracunajPlacilo(cn(), drugi, "ana");
    returns::izracunajPlacilo(cn(), id, "marko");
    returns::izracunajPlacilo(cn(), id, "marko");
    EXPECT_EQ(vrstice(id).size(), 4);

    // A new group, then a recalculation: the rows are those of the new group only.
    cn().execute("UPDATE rek2 SET sd = '50' WHERE Id = ?", {id});
    returns::izracunajPlacilo(cn(), id, "marko", QDateTime({2008, 4, 2}, {8, 0, 5}));
    EXPECT_EQ(vrstice(id), (QStringList{"1 12 10 100", "5 01 20 180"}));
    EXPECT_DOUBLE_EQ(polje(id, "neto"), 720);
    const auto r =
        cn().query("SELECT DISTINCT delavec, sd, datumo, uporabnik, datum_spremembe FROM rek2promet "
                   "WHERE idrek2 = ?",
                   {id})
            .rows;
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0][0].toString(), "7");
    EXPECT_EQ(r[0][1].toString(), "50");
    EXPECT_EQ(r[0][2].toString().left(10), "2008-03-31");
    EXPECT_EQ(r[0][3].toString(), "marko");
    EXPECT_EQ(r[0][4].toDateTime(), QDateTime({2008, 4, 2}, {8, 0, 5}));
    // The other entry's rows are untouched.
    EXPECT_EQ(vrstice(drugi).size(), 4);
}

TEST_F(ObracunPogodbe, FailureAtThirdInsertLeavesEntryAndOldRows)
{
    stopnjePrimera();
    oseba("7", "Novak", "Ana");
    const qint64 id = placilo("7", "40", "2008-03-31", 1000, 0, 10, 30);
    returns::izracunajPlacilo(cn(), id, "marko");
    const QStringList stare = vrstice(id);

    cn().execute("UPDATE rek2 SET prejemek2 = 200 WHERE Id = ?", {id});
    testsupport::naDatoteki(cn()).execute(
        "CREATE TRIGGER tretja BEFORE INSERT ON rek2promet "
        "WHEN (SELECT COUNT(*) FROM rek2promet WHERE idrek2 = NEW.idrek2) >= 2 "
        "BEGIN SELECT RAISE(ABORT, 'tretja vrstica'); END");
    EXPECT_THROW(returns::izracunajPlacilo(cn(), id, "marko"), db::DbError);
    EXPECT_FALSE(cn().inTransaction());
    EXPECT_EQ(vrstice(id), stare);
    EXPECT_DOUBLE_EQ(polje(id, "normirani"), 100);
    EXPECT_DOUBLE_EQ(polje(id, "neto"), 620);
}

TEST_F(ObracunPogodbe, MissingEntryIsAnError)
{
    EXPECT_THROW(returns::izracunajPlacilo(cn(), 99, "marko"), db::DbError);
}
