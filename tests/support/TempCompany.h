#pragma once
// Companies for the tests in a temporary folder: small databases made from statements, or the company's
// databases copied from the build's empty templates.

#include "Paths.h"
#include "Session.h"
#include "db/Connection.h"
#include "ui/Sporocilo.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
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

// A test on the company of the templates, the message service giving the answer odgovor() sets, OK at first.
class PodjetjeIzPredlogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(podjetjeIzPredlog(dir, session));
        odgovor(rv::sporocilo::Ok);
        rv::sporocilo::pocistiZgodovino();
    }
    void TearDown() override
    {
        session.closeConnections();
        rv::sporocilo::ponastaviScenarij();
    }
    void odgovor(int o)
    {
        rv::sporocilo::nastaviScenarij({[o](const rv::sporocilo::Zahteva &) { return o; }, {}});
    }

    QTemporaryDir dir;
    rv::Session session;
    rv::Session::Scope scope{session};
};

} // namespace testsupport
