#pragma once
// Companies for the tests in a temporary folder: small databases made from statements, or the company's
// databases copied from the build's empty templates.

#include "NacinSqlServer.h"
#include "Session.h"
#include "db/Connection.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace testsupport
{

// Creates a SQLite database file at `path` from statements (SQLite dialect).
void createDatabase(const QString &path, const QStringList &ddl);

// A company from the templates: the databases `datoteke` copied from the build's empty templates into the
// folder `mapa` (made when missing), writable. False, with a failure of the test naming the database, when
// one cannot be copied; callers that cannot go on assert on it.
bool kopirajPredloge(const QString &mapa,
                     const QStringList &datoteke = {QStringLiteral("RV.MDB"), QStringLiteral("ZUBSIF.MDB"),
                                                    QStringLiteral("PARTNER.MDB")});

// The database file at `pot` opened.
std::shared_ptr<db::Connection> odpriBazo(const QString &pot);

// The company's three databases of the folder `mapa` opened as the session's connections (the payroll's
// also as the shaped one).
void odpriBazePodjetja(rv::Session &s, const QString &mapa);

// The company of the build's empty templates in the folder `dir`, open as the session's, with the Windows
// folder inside it.
void podjetjeIzPredlog(const QTemporaryDir &dir, rv::Session &session);

// A test on the company of the templates: the three databases open as the session's, on SQL Server
// with RV_SQLSERVER=1.
class PodjetjeIzPredloge : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(podjetjeIzPredlog(dir, session));
        // RV_SQLSERVER=1: the company's databases on SQL Server, through the tests' stand-in.
        if (nacinSqlServer())
            sqlServer = std::make_unique<NacinSqlServer>(session);
    }
    void TearDown() override
    {
        datoteke.clear();
        sqlServer.reset();
        session.closeConnections();
    }

    // The database file itself ("RV.MDB", "ZUBSIF.MDB", "PARTNER.MDB"), beneath the SQL Server mode
    // when it is on: data a test sets up with SQLite's own means is written there, so that the code
    // under test still runs on the server.
    db::Connection &datoteka(const QString &ime)
    {
        if (!sqlServer)
            return ime == u"ZUBSIF.MDB"    ? *session.cnZub
                   : ime == u"PARTNER.MDB" ? *session.cnPartner
                                           : *session.cnRV;
        auto &cn = datoteke[ime];
        if (!cn)
            cn = odpriBazo(dir.filePath(ime));
        return *cn;
    }

    QTemporaryDir dir;
    rv::Session session;
    rv::Session::Scope scope{session};
    std::unique_ptr<NacinSqlServer> sqlServer;
    std::map<QString, std::shared_ptr<db::Connection>> datoteke;
};

} // namespace testsupport
