// Compaction of a company's database files and the "&Vzdrževanje" command.

#include "AppFixture.h"
#include "OtherProcess.h"
#include "Povezave.h"
#include "Session.h"
#include "Stiskanje.h"
#include "TempCompany.h"
#include "TestPomoc.h"
#include "db/PresenceLock.h"
#include "ui/Sporocilo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sp = rv::sporocilo;

namespace
{

using testpomoc::bytesOf;
using testpomoc::jet;

// A database with free pages: many rows written, most of them deleted again.
void makeLoose(const QString &path, const QString &table)
{
    QStringList ddl{
        QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY AUTOINCREMENT, naziv TEXT(100) COLLATE SL)")
            .arg(table),
        QStringLiteral("CREATE INDEX %1__naziv ON %1 (naziv)").arg(table)};
    for (int i = 0; i < 400; ++i)
        ddl << QStringLiteral("INSERT INTO %1 (naziv) VALUES ('%2 Čebelar %3')")
                   .arg(table, QString(60, QLatin1Char('x')))
                   .arg(i);
    ddl << QStringLiteral("DELETE FROM %1 WHERE id > 3").arg(table);
    testsupport::createDatabase(path, ddl);
}

qint64 rowCount(const QString &path, const QString &table)
{
    db::Connection c;
    c.openFile(path);
    return c.scalar(QStringLiteral("SELECT count(*) FROM ") + table).toLongLong();
}

using testsupport::OtherProcess;

class CompactTest : public testsupport::MapaPodjetja
{
protected:
    void SetUp() override
    {
        MapaPodjetja::SetUp();
        if (HasFatalFailure())
            return;
        makeLoose(rv, "prometvp");
        makeLoose(zubsif, "konti");
        makeLoose(partner, "partner");
        povezave();
        sp::pocistiZgodovino();
        sp::nastaviScenarij({[this](const sp::Zahteva &) { return answer; }, {}});
    }

    int answer = sp::Da;
};

} // namespace

TEST(CompactNames, TemporaryNameReplacesTheLastCharacter)
{
    const struct {
        const char *file, *temp;
    } cases[] = {{"RV.MDB", "RV.MDN"},
                 {"PARTNER.MDB", "PARTNER.MDN"},
                 {"RVUPG.MDB", "RVUPG.MDN"},
                 {"/x/y/rv.mdb", "/x/y/rv.mdN"}};
    for (const auto &c : cases)
        EXPECT_EQ(app::zacasnoIme(QString::fromUtf8(c.file)), QString::fromUtf8(c.temp)) << c.file;
}

TEST(CompactNames, DatabaseFileOfAnArgument)
{
    const struct {
        const char *argument, *file;
    } cases[] = {
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/no/such/rv.mdb", "/no/such/rv.mdb"},
        {"=/no/such/RVUPG.MDB", "/no/such/RVUPG.MDB"},
        {"Provider=MSDataShape;Data Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\No\\Rv.Mdb",
         "/No/Rv.Mdb"},
        {"Provider=SQLOLEDB;Data Source=srv;Initial Catalog=PLACE;User ID=sa;Password=Skrito", ""},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(app::datotekaBaze(QString::fromUtf8(c.argument)), QString::fromUtf8(c.file)) << c.argument;
}

TEST_F(CompactTest, CompactsInPlaceAndKeepsEveryRow)
{
    const qint64 before = QFileInfo(rv).size();
    session.napakaStiskanja = true;
    app::reindex(session.iniRV);
    EXPECT_FALSE(session.napakaStiskanja);
    EXPECT_TRUE(sp::zgodovina().isEmpty()) << texts().join('|').toStdString();
    EXPECT_LT(QFileInfo(rv).size(), before);
    EXPECT_EQ(rowCount(rv, "prometvp"), 3);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("RV.MDN")));
    // The Slovenian collation and the index survive the rewrite.
    db::Connection c;
    c.openFile(rv);
    EXPECT_EQ(c.scalar("SELECT count(*) FROM prometvp WHERE naziv LIKE '%čebelar 2'").toLongLong(), 1);
    EXPECT_EQ(c.indexColumns("prometvp", "naziv"), QStringList{"naziv"});
}

TEST_F(CompactTest, RelativeNameResolvesInTheWorkingFolderWhateverItsLetterCase)
{
    const qint64 before = QFileInfo(partner).size();
    app::reindex(QStringLiteral("=partner.mdb"));
    EXPECT_FALSE(session.napakaStiskanja);
    EXPECT_LT(QFileInfo(partner).size(), before);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("PARTNER.MDN")));
}

TEST_F(CompactTest, RefusesWhileAnotherConnectionHoldsTheDatabase)
{
    const QByteArray before = bytesOf(rv);
    {
        db::Connection other;
        other.openFile(rv);
        app::reindex(session.iniRV);
    }
    ASSERT_EQ(sp::zgodovina().size(), 1);
    EXPECT_EQ(sp::zgodovina()[0].besedilo, QStringLiteral("Izbrana baza je v uporabi!"));
    EXPECT_EQ(sp::zgodovina()[0].naslov, QStringLiteral("Napaka"));
    EXPECT_EQ(sp::zgodovina()[0].gumbi, int(sp::OK));
    EXPECT_TRUE(session.napakaStiskanja);
    EXPECT_EQ(bytesOf(rv), before);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("RV.MDN")));

    // The flag stays until the next successful compaction.
    app::reindex(QStringLiteral("Provider=SQLOLEDB;Data Source=srv;Initial Catalog=PLACE"));
    EXPECT_TRUE(session.napakaStiskanja);
    app::reindex(session.iniRV);
    EXPECT_FALSE(session.napakaStiskanja);
}

TEST_F(CompactTest, RefusesWhileAnotherProcessHoldsTheDatabase)
{
    const QByteArray before = bytesOf(rv);
    OtherProcess other(rv);
    ASSERT_TRUE(other.locked());
    app::reindex(session.iniRV);
    ASSERT_EQ(texts(), QStringList{"Izbrana baza je v uporabi!"});
    EXPECT_TRUE(session.napakaStiskanja);
    EXPECT_EQ(bytesOf(rv), before);
}

TEST_F(CompactTest, OtherFailuresShowNumberAndDescription)
{
    // A server database names no file; a left-over temporary copy is not overwritten;
    // a file that is no database cannot be rewritten. Each leaves the files as they were.
    QFile::copy(rv, dir.filePath("LEFT.MDB"));
    QFile left(dir.filePath("LEFT.MDN"));
    left.open(QIODevice::WriteOnly);
    left.write("interrupted");
    left.close();
    QFile junk(dir.filePath("JUNK.MDB"));
    junk.open(QIODevice::WriteOnly);
    junk.write(QByteArray(4096, 'j'));
    junk.close();

    const struct {
        QString argument;
        QString number;
    } cases[] = {
        {"Provider=SQLOLEDB;Data Source=srv;Initial Catalog=PLACE;User ID=sa;Password=Skrito", "3024"},
        {"=LEFT.MDB", "3204"},
        {"=JUNK.MDB", "3044"},
    };
    const QByteArray leftBefore = bytesOf(dir.filePath("LEFT.MDB"));
    const QByteArray junkBefore = bytesOf(dir.filePath("JUNK.MDB"));
    for (const auto &c : cases) {
        sp::pocistiZgodovino();
        session.napakaStiskanja = false;
        app::reindex(c.argument);
        EXPECT_TRUE(session.napakaStiskanja) << c.argument.toStdString();
        ASSERT_EQ(sp::zgodovina().size(), 1) << c.argument.toStdString();
        const QString text = sp::zgodovina()[0].besedilo;
        // What failed in our words on the first line, the description below it.
        const QStringList lines = text.split('\r');
        ASSERT_GE(lines.size(), 2) << text.toStdString();
        EXPECT_EQ(lines[0], "Napaka " + c.number + " pri stiskanju baze!");
        EXPECT_FALSE(lines[1].trimmed().isEmpty());
        EXPECT_FALSE(text.contains("Skrito"));
        EXPECT_EQ(sp::zgodovina()[0].naslov, QStringLiteral("Napaka"));
    }
    EXPECT_EQ(bytesOf(dir.filePath("LEFT.MDB")), leftBefore);
    EXPECT_EQ(bytesOf(dir.filePath("LEFT.MDN")), QByteArray("interrupted"));
    EXPECT_EQ(bytesOf(dir.filePath("JUNK.MDB")), junkBefore);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("JUNK.MDN")));
}

TEST_F(CompactTest, MaintenanceDeclinedChangesNothing)
{
    app::odpriPovezave(session);
    const QByteArray before = bytesOf(rv);
    answer = sp::Ne;
    app::vzdrzevanje();
    ASSERT_EQ(sp::zgodovina().size(), 1);
    EXPECT_EQ(sp::zgodovina()[0].besedilo, QStringLiteral("Želiš izvršiti OPTIMIZACIJO podatkovnih baz?"));
    EXPECT_EQ(sp::zgodovina()[0].gumbi & 7, int(sp::DaNe));
    EXPECT_TRUE(session.cnRV->isOpen());
    EXPECT_EQ(bytesOf(rv), before);
}

TEST_F(CompactTest, MaintenanceCompactsAllThreeAndReopens)
{
    app::odpriPovezave(session);
    const qint64 r = QFileInfo(rv).size(), z = QFileInfo(zubsif).size(), p = QFileInfo(partner).size();
    app::vzdrzevanje();
    EXPECT_EQ(texts(), QStringList{"Želiš izvršiti OPTIMIZACIJO podatkovnih baz?"});
    EXPECT_LT(QFileInfo(rv).size(), r);
    EXPECT_LT(QFileInfo(zubsif).size(), z);
    EXPECT_LT(QFileInfo(partner).size(), p);
    EXPECT_FALSE(session.napakaStiskanja);
    for (const auto &c : {session.cnRV, session.cnRVshape, session.cnZub, session.cnPartner})
        EXPECT_TRUE(c->isOpen());
    EXPECT_EQ(session.cnRV->scalar("SELECT count(*) FROM prometvp").toLongLong(), 3);
}

// A company on SQL Server: each of its databases is no file to compact, which is told for each, and
// the connections open again as the server's and serve, through the mode; no file beneath is touched.
TEST_F(CompactTest, OnAServerCompanyEachDatabaseIsToldAndTheServersConnectionsServeAgain)
{
    app::odpriPovezave(session);
    const QByteArray r = bytesOf(rv), z = bytesOf(zubsif), p = bytesOf(partner);
    auto streznik = std::make_unique<testsupport::NacinSqlServer>(session);
    app::vzdrzevanje();
    const QStringList t = texts();
    ASSERT_EQ(t.size(), 4) << t.join('|').toStdString();
    EXPECT_EQ(t[0], "Želiš izvršiti OPTIMIZACIJO podatkovnih baz?");
    const char *katalogi[] = {"RV", "ZUBSIF", "PARTNER"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(t[i + 1].startsWith("Napaka 3024 pri stiskanju baze!") &&
                    t[i + 1].contains(QStringLiteral("\"%1.dbo\"").arg(QLatin1String(katalogi[i]))))
            << t[i + 1].toStdString();
        EXPECT_FALSE(t[i + 1].contains("Password", Qt::CaseInsensitive)) << "the connection string stays out";
    }
    EXPECT_TRUE(session.napakaStiskanja);
    for (const auto &c : {session.cnRV, session.cnRVshape, session.cnZub, session.cnPartner})
        EXPECT_TRUE(c->isOpen() && c->isSqlServer());
    EXPECT_EQ(session.cnRV->scalar("SELECT count(*) FROM prometvp").toLongLong(), 3);
    EXPECT_EQ(session.cnZub->scalar("SELECT count(*) FROM konti").toLongLong(), 3);
    EXPECT_EQ(session.cnPartner->scalar("SELECT count(*) FROM partner").toLongLong(), 3);
    EXPECT_GT(streznik->streznik().statements().size(), 0);
    streznik.reset();
    EXPECT_EQ(bytesOf(rv), r);
    EXPECT_EQ(bytesOf(zubsif), z);
    EXPECT_EQ(bytesOf(partner), p);
}

TEST_F(CompactTest, MaintenanceGoesOnPastADatabaseInUse)
{
    app::odpriPovezave(session);
    const QByteArray rvBefore = bytesOf(rv);
    const qint64 z = QFileInfo(zubsif).size(), p = QFileInfo(partner).size();
    {
        OtherProcess other(rv);
        ASSERT_TRUE(other.locked());
        app::vzdrzevanje();
    }
    EXPECT_EQ(texts(),
              (QStringList{"Želiš izvršiti OPTIMIZACIJO podatkovnih baz?", "Izbrana baza je v uporabi!"}));
    EXPECT_EQ(bytesOf(rv), rvBefore);
    EXPECT_LT(QFileInfo(zubsif).size(), z);
    EXPECT_LT(QFileInfo(partner).size(), p);
    // Every call sets the flag: the last compaction, of the partner database, succeeded.
    EXPECT_FALSE(session.napakaStiskanja);
    EXPECT_TRUE(session.cnRV->isOpen());
    EXPECT_TRUE(session.cnPartner->isOpen());
}

TEST_F(CompactTest, MaintenanceReportsAConnectionThatCannotBeReopened)
{
    app::odpriPovezave(session);
    session.iniPartner = jet(dir.filePath("MISSING.MDB"));
    app::vzdrzevanje();
    ASSERT_GE(sp::zgodovina().size(), 2);
    EXPECT_EQ(sp::zgodovina().last().besedilo, QStringLiteral("Napaka 3044 pri stiskanju baze!"));
    EXPECT_EQ(sp::zgodovina().last().naslov, QStringLiteral("Napaka"));
    EXPECT_TRUE(session.cnRV->isOpen());
}

TEST_F(CompactTest, TheCompactedFileKeepsItsPermissionBits)
{
    // A database shared by a group stays shared: the rewrite is a new file under the old name.
    const struct {
        mode_t mode;
    } cases[] = {{0660}, {0640}, {0600}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_EQ(::chmod(QFile::encodeName(rv).constData(), c.mode), 0);
        struct stat before;
        ASSERT_EQ(::stat(QFile::encodeName(rv).constData(), &before), 0);
        app::reindex(session.iniRV);
        ASSERT_FALSE(session.napakaStiskanja) << texts().join('|').toStdString();
        struct stat after;
        ASSERT_EQ(::stat(QFile::encodeName(rv).constData(), &after), 0);
        EXPECT_NE(after.st_ino, before.st_ino) << "a new file took the name";
        EXPECT_EQ(after.st_mode & 07777, c.mode);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
    }
}
