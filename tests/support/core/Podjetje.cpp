#include "Podjetje.h"

#include "Paths.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace testsupport
{

void createDatabase(const QString &path, const QStringList &ddl)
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

bool kopirajPredloge(const QString &mapa, const QStringList &datoteke)
{
    QDir().mkpath(mapa);
    for (const QString &f : datoteke) {
        const QString predloga = QStringLiteral(RV_PROGRAM_DIR "/RVMDB/") + f;
        const QString cilj = mapa + QLatin1Char('/') + f;
        if (!QFile::copy(predloga, cilj)) {
            ADD_FAILURE() << "no template " << f.toStdString() << " copied into " << mapa.toStdString();
            return false;
        }
        // The copy is written by the test, whatever mode the template has.
        QFile::setPermissions(cilj, QFile::ReadOwner | QFile::WriteOwner);
    }
    return true;
}

std::shared_ptr<db::Connection> odpriBazo(const QString &pot)
{
    auto cn = std::make_shared<db::Connection>();
    cn->openFile(pot);
    return cn;
}

void odpriBazePodjetja(rv::Session &s, const QString &mapa)
{
    s.cnRV = odpriBazo(mapa + "/RV.MDB");
    s.cnRVshape = s.cnRV;
    s.cnZub = odpriBazo(mapa + "/ZUBSIF.MDB");
    s.cnPartner = odpriBazo(mapa + "/PARTNER.MDB");
}

void podjetjeIzPredlog(const QTemporaryDir &dir, rv::Session &session)
{
    ASSERT_TRUE(dir.isValid());
    QDir().mkpath(dir.filePath("win"));
    paths::setWindowsFolder(dir.filePath("win"));
    ASSERT_TRUE(kopirajPredloge(dir.path()));
    odpriBazePodjetja(session, dir.path());
}

} // namespace testsupport
