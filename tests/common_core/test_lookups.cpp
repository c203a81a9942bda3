#include "Podjetje.h"
#include "Session.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/zub_najdi.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace db;

namespace
{

// Key part i of row r of a look-up's fixture table.
QVariant keyPart(const zub::Iskanje &d, int part, int row)
{
    switch (d.vrsta) {
    case zub::Iskanje::Stevilo:
        return QVariant(double(row * 10 + part + 1));
    case zub::Iskanje::Datum:
        return QVariant(QDate(2007, 1, 31).addMonths(row));
    default:
        // Row 1 shares the first part with row 0, so a two-part key must check its second part.
        if (part == 0 && d.stolpci.size() > 1)
            return QVariant(QStringLiteral("A"));
        return QVariant(QStringLiteral("K%1%2").arg(part).arg(row));
    }
}

QVariant keyOf(const zub::Iskanje &d, int row)
{
    if (d.stolpci.size() == 1)
        return keyPart(d, 0, row);
    QVariantList l;
    for (int p = 0; p < d.stolpci.size(); ++p)
        l << keyPart(d, p, row);
    return l;
}

enum class Mode { Seek, IndexColumns, Query, OrderBy };

class LookupTest : public ::testing::TestWithParam<Mode>
{
protected:
    void SetUp() override
    {
        // One database file per connection of the look-ups, each table with its index.
        QHash<int, QStringList> ddl;
        QHash<QString, QStringList> tableCols;
        QHash<QString, int> tableDb;
        for (const zub::Iskanje &d : zub::vsaIskanja()) {
            QString t = QString::fromLatin1(d.tabela).toUpper();
            tableDb[t] = d.baza;
            for (const char *c : d.stolpci) {
                QString col = QString::fromLatin1(c);
                if (!tableCols[t].contains(col, Qt::CaseInsensitive))
                    tableCols[t] << col;
            }
        }
        for (const zub::Iskanje &d : zub::vsaIskanja()) {
            QString t = QString::fromLatin1(d.tabela).toUpper();
            if (!created.contains(t)) {
                created.insert(t);
                QStringList cols;
                for (const QString &c : tableCols[t]) {
                    const zub::Iskanje *owner = &d;
                    QString type = owner->vrsta == zub::Iskanje::Stevilo ? "DOUBLE"
                                   : owner->vrsta == zub::Iskanje::Datum ? "DATETIME"
                                                                         : "TEXT(20) COLLATE SL";
                    cols << c + " " + type;
                }
                cols << "NAZIV TEXT(40) COLLATE SL";
                ddl[d.baza] << QStringLiteral("CREATE TABLE %1 (%2)").arg(t, cols.join(", "));
            }
            QStringList idxCols;
            for (const char *c : d.stolpci)
                idxCols << QString::fromLatin1(c);
            ddl[d.baza] << QStringLiteral("CREATE INDEX %1__%2 ON %1 (%3)")
                               .arg(t, QString::fromLatin1(d.indeks), idxCols.join(","));
        }
        // Rows: two per look-up, in reverse key order so that index order matters.
        for (const zub::Iskanje &d : zub::vsaIskanja()) {
            QString t = QString::fromLatin1(d.tabela).toUpper();
            if (d.stolpci.size() == 1 && tableCols[t].size() > 1)
                continue; // the single-key look-up on a table of a composite one shares its rows
            for (int row = 1; row >= 0; --row) {
                QStringList cols, vals;
                for (int p = 0; p < d.stolpci.size(); ++p) {
                    cols << QString::fromLatin1(d.stolpci[p]);
                    QVariant v = keyPart(d, p, row);
                    vals << (v.typeId() == QMetaType::Double  ? v.toString()
                             : v.typeId() == QMetaType::QDate ? "'" + v.toDate().toString("yyyy-MM-dd") + "'"
                                                              : "'" + v.toString() + "'");
                }
                cols << "NAZIV";
                vals << QStringLiteral("'%1 %2'").arg(QString::fromLatin1(d.ime)).arg(row);
                inserts[d.baza] << QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(t, cols.join(","), vals.join(","));
            }
        }
        const char *files[] = {"RV.MDB", "ZUBSIF.MDB", "PARTNER.MDB", "GK.MDB"};
        for (int b = 0; b < 4; ++b)
            testsupport::createDatabase(dir.filePath(files[b]), ddl[b] + inserts[b]);
        session.cnRV->openFile(dir.filePath("RV.MDB"));
        session.cnZub->openFile(dir.filePath("ZUBSIF.MDB"));
        session.cnPartner->openFile(dir.filePath("PARTNER.MDB"));
        session.cnGK->openFile(dir.filePath("GK.MDB"));
        session.brezIndeksa = GetParam() == Mode::Query;
        session.osXPSP2 = GetParam() == Mode::IndexColumns;
    }

    void openFor(Recordset &rs, const zub::Iskanje &d)
    {
        if (GetParam() != Mode::OrderBy) {
            zub::odpriIskalni(rs, d);
            return;
        }
        QStringList cols;
        for (const char *c : d.stolpci)
            cols << QString::fromLatin1(c);
        std::shared_ptr<Connection> cn = d.baza == zub::Iskanje::RV        ? session.cnRV
                                         : d.baza == zub::Iskanje::Zub     ? session.cnZub
                                         : d.baza == zub::Iskanje::Partner ? session.cnPartner
                                                                           : session.cnGK;
        rs.open(
            QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(QString::fromLatin1(d.tabela), cols.join(",")),
            cn.get(), d.zaklep);
    }

    QTemporaryDir dir;
    rv::Session session;
    rv::Session::Scope scope{session};
    QSet<QString> created;
    QHash<int, QStringList> inserts;
};

TEST_P(LookupTest, EveryLookupFindsItsRowAndMissesAMissingKey)
{
    for (const zub::Iskanje &d : zub::vsaIskanja()) {
        SCOPED_TRACE(d.ime);
        // The product's own table of look-ups by name, which the code lists call through.
        const zub::Funkcija fn = zub::funkcija(QString::fromLatin1(d.ime));
        ASSERT_NE(fn, nullptr);
        Recordset rs;
        openFor(rs, d);
        // Only look-ups whose own rows were inserted can check the name.
        const bool ownRows = !(d.stolpci.size() == 1 &&
                               QString::fromLatin1(d.tabela).compare("odtegdel", Qt::CaseInsensitive) == 0);
        if (!ownRows)
            continue;
        for (int row : {0, 1}) {
            ASSERT_TRUE(fn(rs, keyOf(d, row))) << "row " << row;
            EXPECT_EQ(rs.text("NAZIV"), QStringLiteral("%1 %2").arg(QString::fromLatin1(d.ime)).arg(row));
        }
        QVariant missing = d.vrsta == zub::Iskanje::Stevilo ? QVariant(999.0)
                           : d.vrsta == zub::Iskanje::Datum ? QVariant(QDate(1999, 1, 1))
                                                            : QVariant(QStringLiteral("ZZ"));
        if (d.stolpci.size() > 1) {
            QVariantList l;
            l << keyPart(d, 0, 0);
            for (int p = 1; p < d.stolpci.size(); ++p)
                l << QVariant(QStringLiteral("ZZ"));
            missing = l;
        }
        EXPECT_FALSE(fn(rs, missing));
    }
}

TEST_P(LookupTest, KeysWithApostropheAndCaseRules)
{
    Recordset rs;
    openFor(rs, *zub::iskanje("najdiVP"));
    EXPECT_FALSE(zub::najdiVP(rs, QStringLiteral("x' OR '1'='1")));
    // Codes compare without regard to letter case, as the databases sort them.
    EXPECT_TRUE(zub::najdiVP(rs, QStringLiteral("k01")));
    EXPECT_FALSE(zub::najdiZaposlenega(rs, QVariant()));
}

TEST_P(LookupTest, NumericLookupsGivenATextKeyFindNothing)
{
    const struct {
        const char *key;
        bool found;
    } cases[] = {
        {"abc", false}, {"1x", false}, {"#1.1.2007#", false}, {"'", false}, {"1e999", false}, {"1", true},
    };
    for (const zub::Iskanje &d : zub::vsaIskanja()) {
        if (d.vrsta != zub::Iskanje::Stevilo)
            continue;
        // The product's own table of look-ups by name, which the code lists call through.
        const zub::Funkcija fn = zub::funkcija(QString::fromLatin1(d.ime));
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(d.ime) + " " + c.key);
            Recordset rs;
            openFor(rs, d);
            bool found = !c.found;
            EXPECT_NO_THROW(found = fn(rs, QString::fromUtf8(c.key)));
            EXPECT_EQ(found, c.found);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, LookupTest,
                         ::testing::Values(Mode::Seek, Mode::IndexColumns, Mode::Query, Mode::OrderBy),
                         [](const auto &info) {
                             switch (info.param) {
                             case Mode::Seek:
                                 return std::string("Seek");
                             case Mode::IndexColumns:
                                 return std::string("IndexColumns");
                             case Mode::Query:
                                 return std::string("Query");
                             default:
                                 return std::string("OrderBy");
                             }
                         });

class LookupEdgeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::createDatabase(
            dir.filePath("RV.MDB"),
            {"CREATE TABLE DELPROC (DELAVEC TEXT(5) COLLATE SL, VP TEXT(2) COLLATE SL, NAZIV TEXT(20))",
             "CREATE INDEX DELPROC__delproc ON DELPROC (DELAVEC, VP)",
             "INSERT INTO DELPROC VALUES ('1','01','a'),('2','02','b')",
             "CREATE TABLE eursit (eursit TEXT(3))", "CREATE VIEW pogled AS SELECT * FROM DELPROC"});
        session.cnRV->openFile(dir.filePath("RV.MDB"));
    }
    QTemporaryDir dir;
    rv::Session session;
    rv::Session::Scope scope{session};
};

TEST_F(LookupEdgeTest, EmptyKeyOnSeekPathIsFoundWithoutMoving)
{
    Recordset rs;
    zub::odpriIskalni(rs, *zub::iskanje("najdiDELPROC"));
    rs.moveLast();
    EXPECT_TRUE(zub::najdiDELPROC(rs, QStringLiteral("")));
    EXPECT_EQ(rs.text("DELAVEC"), "2");
    // On the query path an empty key is queried like any other.
    session.brezIndeksa = true;
    EXPECT_FALSE(zub::najdiDELPROC(rs, QStringLiteral("")));
}

TEST_F(LookupEdgeTest, SecondPartUnderAnotherFirstPartIsNotFound)
{
    Recordset rs;
    rs.open("SELECT * FROM DELPROC ORDER BY DELAVEC, VP", session.cnRV.get());
    EXPECT_FALSE(zubs::isciOrderBy(rs, QVariantList{"1", "02"}));
    EXPECT_TRUE(zubs::isciOrderBy(rs, QVariantList{"2", "02"}));
    // A single value looks up by the first column alone.
    EXPECT_TRUE(zubs::isciOrderBy(rs, QStringLiteral("2")));
    // An ORDER BY in small letters gives the emulation no columns.
    Recordset lower;
    lower.open("SELECT * FROM DELPROC order by DELAVEC", session.cnRV.get());
    EXPECT_FALSE(zubs::isciOrderBy(lower, QStringLiteral("1")));
}

TEST_F(LookupEdgeTest, SchemaProbes)
{
    EXPECT_TRUE(zubs::jeTabela(*session.cnRV, "eursit"));
    EXPECT_TRUE(zubs::jeTabela(*session.cnRV, "EurSit"));
    EXPECT_FALSE(zubs::jeTabela(*session.cnRV, "eursit "));
    EXPECT_TRUE(zubs::jeTabela(*session.cnRV, "POGLED"));
    Recordset rs;
    rs.open("SELECT * FROM eursit", session.cnRV.get());
    EXPECT_TRUE(rs.eof());
    EXPECT_TRUE(zubs::jePolje(rs, "EURSIT"));
    EXPECT_FALSE(zubs::jePolje(rs, "tecaj"));
    Connection closed;
    EXPECT_THROW(zubs::jeTabela(closed, "x"), DbError);
}

TEST(LinkedTables, LinkedNamesResolveAndCountAsTables)
{
    QTemporaryDir dir;
    testsupport::createDatabase(
        dir.filePath("PARTNER.MDB"),
        {"CREATE TABLE partner (idepa TEXT(10) COLLATE SL, naziv TEXT(40) COLLATE SL)",
         "INSERT INTO partner VALUES ('100','Banka')"});
    testsupport::createDatabase(dir.filePath("RV.MDB"),
                                {"CREATE TABLE rv_links (name TEXT PRIMARY KEY COLLATE SL, target TEXT)",
                                 "INSERT INTO rv_links VALUES ('Partner','PARTNER.MDB')"});
    Connection cn;
    cn.openFile(dir.filePath("RV.MDB"));
    EXPECT_TRUE(zubs::jeTabela(cn, "PARTNER"));
    EXPECT_EQ(cn.scalar("SELECT naziv FROM partner WHERE idepa='100'").toString(), "Banka");
    Recordset rs;
    rs.open("SELECT * FROM partner", &cn, adLockOptimistic);
    rs.setValue("naziv", "Banka d.d.");
    rs.update();
    Connection p;
    p.openFile(dir.filePath("PARTNER.MDB"));
    EXPECT_EQ(p.scalar("SELECT naziv FROM partner").toString(), "Banka d.d.");
}

} // namespace
