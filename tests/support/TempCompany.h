#pragma once
// Small database fixtures in a temporary folder for the data-layer tests.

#include "Paths.h"
#include "Session.h"
#include "db/Connection.h"
#include "ui/Sporocilo.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace testsupport
{

// Creates a SQLite database file at `path` from statements (SQLite dialect).
inline void createDatabase(const QString &path, const QStringList &ddl)
{
    db::Connection c;
    c.openFile(path, true);
    c.execute(QStringLiteral("PRAGMA synchronous = OFF"));
    // SQLite writes nothing for a database without tables, and an empty file is refused as damaged.
    c.execute(QStringLiteral("PRAGMA user_version = 0"));
    c.beginTrans();
    for (const QString &s : ddl)
        c.execute(s);
    c.commitTrans();
    c.close();
}

#ifdef RV_PROGRAM_DIR
// The company's three databases copied from the build's empty templates into the folder `mapa`, writable.
inline void kopirajPredloge(const QString &mapa)
{
    for (const char *f : {"RV.MDB", "ZUBSIF.MDB", "PARTNER.MDB"}) {
        ASSERT_TRUE(QFile::copy(QString(RV_PROGRAM_DIR) + "/RVMDB/" + f, mapa + "/" + f)) << f;
        QFile::setPermissions(mapa + "/" + f, QFile::ReadOwner | QFile::WriteOwner);
    }
}
#endif

// The company's three databases of the folder `mapa` opened as the session's connections (the payroll's
// also as the shaped one).
inline void odpriBazePodjetja(rv::Session &s, const QString &mapa)
{
    s.cnRV = std::make_shared<db::Connection>();
    s.cnRV->openFile(mapa + "/RV.MDB");
    s.cnRVshape = s.cnRV;
    s.cnZub = std::make_shared<db::Connection>();
    s.cnZub->openFile(mapa + "/ZUBSIF.MDB");
    s.cnPartner = std::make_shared<db::Connection>();
    s.cnPartner->openFile(mapa + "/PARTNER.MDB");
}

#ifdef RV_PROGRAM_DIR
// The company of the build's empty templates in the folder `dir`, open as the session's, with the Windows
// folder inside it.
inline void podjetjeIzPredlog(const QTemporaryDir &dir, rv::Session &session)
{
    ASSERT_TRUE(dir.isValid());
    QDir().mkpath(dir.filePath("win"));
    paths::setWindowsFolder(dir.filePath("win"));
    ASSERT_NO_FATAL_FAILURE(kopirajPredloge(dir.path()));
    odpriBazePodjetja(session, dir.path());
}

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
#endif

} // namespace testsupport
