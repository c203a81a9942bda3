#pragma once
// A program folder in a temporary directory: rv.ini, the company's four
// databases with the tables the start-up needs, the Windows folder and user, for the window tests.

#include "MapaPrograma.h"
#include "Okna.h"
#include "Paths.h"
#include "Prijava.h"
#include "Session.h"
#include "TempCompany.h"
#include "TestPomoc.h"
#include "db/Connection.h"
#include "db/SqlServerStandIn.h"
#include "text/RWINI1.h"
#include "ui/Sporocilo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testsupport
{

inline void writeIni(const QString &path, const QString &text)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QString t = text;
    t.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    f.write(t.toLatin1());
}

inline QString jetString(const QString &file)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + file;
}

inline QString companySection(const QString &name, const QString &folderPrefix = QString())
{
    const QString p = folderPrefix;
    return QStringLiteral("firma=%1\nrv=%2\nrvshape=Provider=MSDataShape;Data "
                          "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%3RV.MDB\n"
                          "partner=%4\nzubsif=%5\n")
        .arg(name, jetString(p + "RV.MDB"), p, jetString(p + "PARTNER.MDB"), jetString(p + "ZUBSIF.MDB"));
}

inline void createCompanyDatabases(const QString &folder)
{
    QDir().mkpath(folder);
    createDatabase(
        folder + "/RV.MDB",
        {"CREATE TABLE ulog (KLJUC INTEGER PRIMARY KEY AUTOINCREMENT, uporabnik TEXT(50) COLLATE SL, "
         "datum_vstopa DATETIME, odprta_baza TEXT(255) COLLATE SL, datum_izstopa DATETIME)",
         "CREATE TABLE rv_links (name TEXT PRIMARY KEY COLLATE SL, target TEXT)"});
    createDatabase(folder + "/ZUBSIF.MDB",
                   {"CREATE TABLE uporabniki (uporabnik TEXT(20) COLLATE SL, geslo TEXT(128) COLLATE SL, "
                    "nivo TEXT(2) COLLATE SL, tip TEXT(2) COLLATE SL)"});
    createDatabase(folder + "/PARTNER.MDB",
                   {"CREATE TABLE partner (idepa TEXT(10) COLLATE SL, naziv TEXT(40) COLLATE SL)"});
}

// The company's three databases as files of a temporary folder, the current one while a test runs. A
// derived SetUp() makes the files, then names them to the session with povezave().
class MapaPodjetja : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        savedCwd = QDir::currentPath();
        QDir::setCurrent(dir.path());
        rv = dir.filePath("RV.MDB");
        zubsif = dir.filePath("ZUBSIF.MDB");
        partner = dir.filePath("PARTNER.MDB");
    }
    void TearDown() override
    {
        session.closeConnections();
        rv::sporocilo::ponastaviScenarij();
        QDir::setCurrent(savedCwd);
    }
    // The session's connection strings of the three files, as rv.ini names them.
    void povezave()
    {
        session.iniRV = jetString(rv);
        session.iniRVshape =
            QStringLiteral("Provider=MSDataShape;Data Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + rv;
        session.iniZubsif = jetString(zubsif);
        session.iniPartner = jetString(partner);
    }
    QStringList texts() const { return testpomoc::besedilaSporocil(); }

    QTemporaryDir dir;
    QString savedCwd, rv, zubsif, partner;
    rv::Session session;
    rv::Session::Scope scope{session};
};

// MapaPrograma with the window side's services: the message service recording, the program's end
// noted, every window closed afterwards.
class AppFixture : public MapaPrograma
{
protected:
    void SetUp() override
    {
        MapaPrograma::SetUp();
        if (HasFatalFailure())
            return;
        app::nastaviKonecPrograma([this] { ended = true; });
        rv::sporocilo::pocistiZgodovino();
        rv::sporocilo::nastaviScenarij({});
    }
    void TearDown() override
    {
        sqlServer.reset();
        app::Okna::zapriVse();
        session.closeConnections();
        rv::sporocilo::ponastaviScenarij();
        app::ponastaviKonecPrograma();
        MapaPrograma::TearDown();
    }
    QStringList messages() const { return testpomoc::besedilaSporocil(); }
    // RV_SQLSERVER=1: the company of rv.ini's [POTI], its databases files of `mapa`, is started from
    // here on as a SQL Server company: rv.ini names the server's catalogs, which the tests' stand-in
    // serves from those files (read back through naDatoteki()). `druga`: further companies, each an
    // rv.ini section with the folder of its files, whose catalogs are their names with the section's.
    void podjetjeNaStrezniku(const QString &mapa, const QList<QPair<QString, QString>> &druga = {})
    {
        if (!nacinSqlServer())
            return;
        session.iniRV = jetString(mapa + "/RV.MDB");
        session.iniZubsif = jetString(mapa + "/ZUBSIF.MDB");
        session.iniPartner = jetString(mapa + "/PARTNER.MDB");
        session.iniGK = jetString(mapa + "/GK.MDB");
        const struct {
            const char *kljuc, *katalog;
            bool oblikovanje;
        } kljuci[] = {{"rv", "RV", false},         {"rvshape", "RV", true}, {"partner", "PARTNER", false},
                      {"zubsif", "ZUBSIF", false}, {"gk", "GK", false},     {"gkshape", "GK", true}};
        QList<db::SqlServerStandIn::Database> dodatne;
        QList<QPair<QString, QString>> vsa{{QStringLiteral("POTI"), mapa}};
        vsa += druga;
        for (const auto &[sekcija, m] : vsa)
            for (const auto &k : kljuci) {
                const QString ime = QString::fromLatin1(k.katalog);
                if (!QFileInfo::exists(m + "/" + ime + ".MDB"))
                    continue;
                const QString katalog = sekcija == QLatin1String("POTI") ? ime : ime + "_" + sekcija;
                if (katalog != ime && !k.oblikovanje)
                    dodatne.push_back({katalog, m + "/" + ime + ".MDB"});
                RWINI1::pisiIni(sekcija, QString::fromLatin1(k.kljuc), program + "/rv.ini",
                                db::SqlServerStandIn::connectionString(katalog, k.oblikovanje));
            }
        if (!sqlServer)
            sqlServer = std::make_unique<NacinSqlServer>(session, dodatne);
    }
    bool ended = false;
};

} // namespace testsupport
