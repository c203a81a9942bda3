#include "AKazalo.h"
#include "AppFixture.h"
#include "FormVizitka.h"
#include "Paths.h"
#include "Slike.h"
#include "db/Recordset.h"

#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>

using testsupport::AppFixture;

namespace
{

QByteArray hashOf(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class FirstRun : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        namestiProgram();
    }
    // RV_SQLSERVER=1: the installed company is started as a SQL Server company.
    void naStreznik() { podjetjeNaStrezniku(program); }
    // The payroll file beneath the session's connection (the connection itself on a file company).
    db::Connection &placnaDatoteka() { return testsupport::naDatoteki(*session.cnRV); }
};

TEST_F(FirstRun, InstallsTheCompanyFromTheTemplatesAndStarts)
{
    FormVizitka v;
    EXPECT_TRUE(v.prvic().isEmpty());
    EXPECT_EQ(hashOf(program + "/RVprvic.ini"), hashOf(program + "/rv.ini"));
    for (const char *f : {"RV.MDB", "PARTNER.MDB", "ZUBSIF.MDB", "GK.MDB"})
        EXPECT_TRUE(QFile::exists(program + "/" + f)) << f;
    EXPECT_FALSE(QFile::exists(program + "/RV.UPG"));

    naStreznik();
    AKazalo w;
    ASSERT_TRUE(w.nalozi(QString()));
    EXPECT_TRUE(session.cnRV->isOpen());
    EXPECT_EQ(session.sqlRV, testsupport::nacinSqlServer());
    EXPECT_EQ(session.cnRV->isSqlServer(), testsupport::nacinSqlServer());
    EXPECT_TRUE(session.jeEUR);
    EXPECT_GT(session.ulogKljuc, 0);
    EXPECT_EQ(
        session.cnRV->scalar("SELECT uporabnik FROM ulog WHERE KLJUC = ?", {session.ulogKljuc}).toString(),
        "marko");
    // The linked tables (a file database's) resolve to the files beside the program.
    EXPECT_EQ(placnaDatoteka().scalar("SELECT COUNT(*) FROM partner").toInt(), 0);
    EXPECT_EQ(placnaDatoteka().scalar("SELECT target FROM rv_links WHERE name='Partner'").toString(),
              ";DATABASE=" + program + "/PARTNER.MDB");
    QStringList menus;
    for (QAction *a : w.menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus.size(), 5);
    w.show();
    QDir().mkpath(testpomoc::slike());
    w.grab().save(testpomoc::slike() + "/AKazalo.png");
    // "Pomoč" > "Vizitka" names the program's own file.
    w.akcija("Vizitka")->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(v.isVisible());
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_EQ(v.lapppath->text(), paths::programFolder() + "/" + exe);
    EXPECT_FALSE(v.lapppath->text().endsWith(".EXE"));
    v.grab().save(testpomoc::slike() + "/FormVizitka.png");
}

TEST_F(FirstRun, MarkerStopsTheInstallationAndExistingDatabasesGetUpgradeTemplates)
{
    testsupport::createCompanyDatabases(program);
    {
        db::Connection c;
        c.openFile(program + "/RV.MDB");
        c.execute("INSERT INTO ulog (uporabnik) VALUES ('obstoječi')");
    }
    FormVizitka v;
    v.prvic();
    {
        // The company's own database stays; only its links point at the program folder.
        db::Connection c;
        c.openFile(program + "/RV.MDB");
        EXPECT_EQ(c.scalar("SELECT uporabnik FROM ulog").toString(), "obstoječi");
    }
    EXPECT_TRUE(QFile::exists(program + "/RV.UPG"));
    EXPECT_TRUE(QFile::exists(program + "/PARTNER.UPG"));
    EXPECT_TRUE(QFile::exists(program + "/GK.MDB"));

    // Second start: the marker is there, nothing is copied even with files missing.
    QFile::remove(program + "/GK.MDB");
    QFile::remove(program + "/RV.UPG");
    v.prvic();
    EXPECT_FALSE(QFile::exists(program + "/GK.MDB"));
    EXPECT_FALSE(QFile::exists(program + "/RV.UPG"));
}

TEST_F(FirstRun, MissingTemplatesAreReportedNotFatal)
{
    QDir(program + "/RVMDB").removeRecursively();
    FormVizitka v;
    const QStringList problems = v.prvic();
    EXPECT_TRUE(problems.contains("RV.MDB"));
    EXPECT_TRUE(messages().join("|").contains("Namestitev ob prvem zagonu"));
    EXPECT_TRUE(QFile::exists(program + "/RVprvic.ini"));
}

} // namespace

#include "FRMupg.h"
#include "db/zub_najdi.h"

namespace
{

TEST_F(FirstRun, AnExistingPayrollDatabaseIsUpgradedDuringTheSameStartBeforeTheLogin)
{
    // An older payroll database: only the usage log, with a row of its own.
    testsupport::createDatabase(
        program + "/RV.MDB",
        {"CREATE TABLE ulog (KLJUC INTEGER PRIMARY KEY AUTOINCREMENT, uporabnik TEXT(50) COLLATE SL, "
         "datum_vstopa DATETIME, odprta_baza TEXT(255) COLLATE SL, datum_izstopa DATETIME)",
         "INSERT INTO ulog (uporabnik) VALUES ('pred nadgradnjo')"});
    FormVizitka v;
    EXPECT_TRUE(v.prvic().isEmpty());
    ASSERT_TRUE(QFile::exists(program + "/RV.UPG"));

    // On a server company the template (a file) is refused by name, and the start goes on.
    naStreznik();
    const bool streznik = testsupport::nacinSqlServer();
    // The operator confirms the upgrade the moment it is offered.
    QStringList offered;
    AKazalo::nastaviPosodobitev([&](const QString &imedat, std::shared_ptr<db::Connection> cn) {
        offered << imedat;
        FRMupg up;
        up.IMEDAT = imedat;
        up.cn = std::move(cn);
        up.upgrade();
    });
    AKazalo w;
    ASSERT_TRUE(w.nalozi(QString()));
    AKazalo::nastaviPosodobitev(nullptr);
    EXPECT_EQ(offered, QStringList{"RV.UPG"});
    EXPECT_EQ(QFile::exists(program + "/RV.OLD"), !streznik);
    EXPECT_EQ(QFile::exists(program + "/RV.UPG"), streznik);
    ASSERT_EQ(messages().size(), streznik ? 1 : 0) << messages().join('|').toStdString();
    if (streznik) {
        EXPECT_TRUE(
            messages()[0].endsWith("Posodobitev iz predloge je mogoča le za podatkovne baze v datotekah."))
            << messages()[0].toStdString();
    }
    // The database now has the full schema (on the server, still the old one), the old row and this
    // start's row.
    ASSERT_TRUE(session.cnRV->isOpen());
    EXPECT_EQ(zubs::jeTabela(*session.cnRV, "sifzaposleni"), !streznik);
    EXPECT_EQ(session.cnRV->scalar("SELECT COUNT(*) FROM ulog").toInt(), 2);
    EXPECT_EQ(session.cnRV->scalar("SELECT uporabnik FROM ulog ORDER BY KLJUC").toString(),
              "pred nadgradnjo");
}

} // namespace
