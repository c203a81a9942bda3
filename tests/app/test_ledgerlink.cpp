// The payroll connections of a company reach the ledger's tables as
// GK.<table>, as the payroll's statements name them: on database files and on SQL Server (through
// the tests' mode).

#include "NacinSqlServer.h"
#include "Povezave.h"
#include "Session.h"
#include "TempCompany.h"
#include "TestPomoc.h"
#include "db/Recordset.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

using testpomoc::jet;

class LedgerLink : public ::testing::TestWithParam<bool>
{
};

TEST_P(LedgerLink, PayrollConnectionsReadAndWriteLedgerTables)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString rv = dir.filePath("RV.MDB"), gk = dir.filePath("GK.MDB");
    testsupport::createDatabase(dir.filePath("PARTNER.MDB"),
                                {"CREATE TABLE partner (sifra TEXT(8) COLLATE SL)"});
    testsupport::createDatabase(dir.filePath("ZUBSIF.MDB"),
                                {"CREATE TABLE konti (konto TEXT(8) COLLATE SL)"});
    testsupport::createDatabase(rv, {"CREATE TABLE prometvp (delavec TEXT(6) COLLATE SL, znesek CURRENCY)",
                                     "INSERT INTO prometvp VALUES ('00001', 100)"});
    testsupport::createDatabase(gk, {"CREATE TABLE virmani (KLJUC INTEGER PRIMARY KEY AUTOINCREMENT, Idepa "
                                     "TEXT(8) COLLATE SL, saldo CURRENCY)",
                                     "INSERT INTO virmani (Idepa, saldo) VALUES ('00001', 12.5)"});
    rv::Session session;
    rv::Session::Scope scope(session);
    session.iniRV = jet(rv);
    session.iniRVshape =
        QStringLiteral("Provider=MSDataShape;Data Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + rv;
    session.iniZubsif = jet(dir.filePath("ZUBSIF.MDB"));
    session.iniPartner = jet(dir.filePath("PARTNER.MDB"));
    session.iniGK = jet(gk);
    app::odpriPovezave(session);
    // The company on SQL Server: its connections and connection strings the server's.
    std::unique_ptr<testsupport::NacinSqlServer> streznik;
    if (GetParam()) {
        streznik = std::make_unique<testsupport::NacinSqlServer>(session);
        ASSERT_TRUE(session.sqlRV && session.cnRV->isSqlServer());
    }
    EXPECT_EQ(session.cnRV->scalar("SELECT sum(saldo) FROM GK.virmani").toDouble(), 12.5);
    // The server takes the ledger's catalog for GK only after FROM: no product statement writes the
    // ledger through the payroll there, so the row goes into the ledger's file.
    if (GetParam()) {
        db::Connection g;
        g.openFile(gk);
        g.execute("INSERT INTO virmani (Idepa, saldo) VALUES (?, ?)", {"00002", 7.25});
    } else {
        session.cnRV->execute("INSERT INTO GK.virmani (Idepa, saldo) VALUES (?, ?)", {"00002", 7.25});
    }
    db::Recordset rs;
    rs.open("SHAPE {SELECT delavec FROM prometvp} APPEND ({SELECT Idepa, saldo FROM GK.virmani} RELATE "
            "delavec TO "
            "Idepa) AS rsv, SUM(rsv.saldo) AS s",
            session.cnRVshape.get());
    EXPECT_EQ(rs.number("s"), 12.5);
    // Reopened connections find the ledger again.
    session.cnRV->close();
    session.cnRVshape->close();
    EXPECT_TRUE(app::ponovnoOdpriPovezave(session));
    EXPECT_EQ(session.cnRV->isSqlServer(), GetParam());
    EXPECT_EQ(session.cnRV->scalar("SELECT count(*) FROM GK.virmani").toInt(), 2);
    if (streznik) {
        EXPECT_GE(streznik->streznik().statements().size(), 3);
    }
    streznik.reset();
    session.closeConnections();
}

INSTANTIATE_TEST_SUITE_P(ObaNacina, LedgerLink, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &i) {
                             return std::string(i.param ? "Streznik" : "Datoteke");
                         });

} // namespace
