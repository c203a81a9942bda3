// Schema upgrade of a company's databases from template files.

#include "AppFixture.h"
#include "FRMupg.h"
#include "OtherProcess.h"
#include "Povezave.h"
#include "Session.h"
#include "Slike.h"
#include "TempCompany.h"
#include "TestPomoc.h"
#include "db/DbError.h"
#include "db/PresenceLock.h"
#include "ui/Sporocilo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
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

const QString FailureA = QStringLiteral(
    "Podatkovne baze ni možno odpreti EKSKLUZIVNO!  Poskrbite, da vsi uporabniki zapustijo program!");

void writeBytes(const QString &path, const QByteArray &b)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(b);
}

QList<QStringList> rowsOf(const QString &path, const QString &sql)
{
    db::Connection c;
    c.openFile(path);
    QList<QStringList> out;
    for (const auto &r : c.query(sql).rows) {
        QStringList l;
        for (const QVariant &v : r)
            l << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        out << l;
    }
    return out;
}

QStringList columnsOf(const QString &path, const QString &table)
{
    db::Connection c;
    c.openFile(path);
    return c.columnNames(table);
}

using testsupport::OtherProcess;

class UpgradeTest : public testsupport::MapaPodjetja
{
protected:
    void SetUp() override
    {
        MapaPodjetja::SetUp();
        if (HasFatalFailure())
            return;
        testsupport::createDatabase(
            partner, {"CREATE TABLE partner (idepa TEXT(10) COLLATE SL, naziv TEXT(40) COLLATE SL)",
                      "INSERT INTO partner VALUES ('P1', 'Banka')"});
        testsupport::createDatabase(zubsif,
                                    {"CREATE TABLE maticni (naziv TEXT(40) COLLATE SL, eurtecaj DOUBLE)",
                                     "INSERT INTO maticni VALUES ('Podjetje', NULL)",
                                     "INSERT INTO maticni VALUES ('Drugo', 200.5)",
                                     "CREATE TABLE konti (konto TEXT(8) COLLATE SL)",
                                     "CREATE TABLE nalogi (nalog TEXT(8) COLLATE SL)"});
        testsupport::createDatabase(
            rv,
            {"CREATE TABLE prometvp (kljuc INTEGER PRIMARY KEY AUTOINCREMENT, delavec TEXT(6) COLLATE SL, "
             "datumo DATETIME, znesek CURRENCY)",
             "INSERT INTO prometvp (delavec, datumo, znesek) VALUES ('00001', '2006-12-31', 1200.5)",
             "INSERT INTO prometvp (delavec, datumo, znesek) VALUES ('00002', '2007-01-31', 980)",
             "INSERT INTO prometvp (delavec, datumo, znesek) VALUES ('Šimen', '2007-02-28', NULL)",
             "CREATE TABLE ulog (KLJUC INTEGER PRIMARY KEY AUTOINCREMENT, uporabnik TEXT(50) COLLATE SL)",
             "INSERT INTO ulog (uporabnik) VALUES ('marko')", "CREATE TABLE User (ime TEXT(10))",
             "INSERT INTO User VALUES ('skrit')",
             "CREATE TABLE rv_links (name TEXT PRIMARY KEY COLLATE SL, target TEXT)",
             "INSERT INTO rv_links VALUES ('Partner', '" + partner + "')",
             "INSERT INTO rv_links VALUES ('KONTI', 'ZUBSIF.MDB')",
             "INSERT INTO rv_links VALUES ('NALOGI', 'ZUBSIF.MDB')"});
        // The new structure: a column more (in another place), a new table, its own default links.
        testsupport::createDatabase(
            dir.filePath("RV.upg"),
            {"CREATE TABLE prometvp (kljuc INTEGER PRIMARY KEY AUTOINCREMENT, opomba TEXT(50) COLLATE SL, "
             "delavec TEXT(6) COLLATE SL, znesek CURRENCY, datumo DATETIME)",
             "CREATE INDEX prometvp__prometv1 ON prometvp (delavec, datumo)",
             "CREATE TABLE ulog (KLJUC INTEGER PRIMARY KEY AUTOINCREMENT, uporabnik TEXT(50) COLLATE SL, "
             "odprta_baza TEXT(255) COLLATE SL)",
             "CREATE TABLE USER (ime TEXT(10))", "CREATE TABLE novatabela (sifra TEXT(5) COLLATE SL)",
             "CREATE TABLE rv_links (name TEXT PRIMARY KEY COLLATE SL, target TEXT)",
             "INSERT INTO rv_links VALUES ('Partner', 'PARTNER.MDB')",
             "INSERT INTO rv_links VALUES ('KONTI', 'ZUBSIF.MDB')",
             "INSERT INTO rv_links VALUES ('NALOGI', 'ZUBSIF.MDB')"});
        povezave();
        app::odpriPovezave(session);
        sp::pocistiZgodovino();
        sp::nastaviScenarij({[](const sp::Zahteva &) { return int(sp::Ok); }, {}});
    }
    void runUpgrade(const QString &imedat, std::shared_ptr<db::Connection> cn,
                    std::function<void(FRMupg::Korak, const QString &)> hook = {})
    {
        FRMupg w;
        w.IMEDAT = imedat;
        w.cn = std::move(cn);
        w.obKoraku = std::move(hook);
        w.OKButton->click();
        lastStatus = w.Lbstatus->text();
    }
    bool standingOpen() const
    {
        return session.cnRV->isOpen() && session.cnRVshape->isOpen() && session.cnZub->isOpen() &&
               session.cnPartner->isOpen();
    }
    // Nothing is lost: the live file as it was, the template still offered, no working copy, the
    // company's connections still open.
    void expectUntouched(const QByteArray &rvBefore, const QByteArray &templBefore) const
    {
        EXPECT_EQ(bytesOf(rv), rvBefore);
        EXPECT_EQ(bytesOf(dir.filePath("RV.upg")), templBefore);
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("RVUPG.MDB")));
        EXPECT_TRUE(standingOpen());
    }

    QString lastStatus;
};

} // namespace

TEST(UpgradeNames, WorkingAndOldNames)
{
    const struct {
        const char *in, *out;
    } working[] = {{"RV.upg", "RVUPG.MDB"},
                   {"partner.upg", "partnerUPG.MDB"},
                   {" ZUBSIF.UPG ", "ZUBSIFUPG.MDB"},
                   {"GK.upg", "GKUPG.MDB"}};
    for (const auto &c : working)
        EXPECT_EQ(FRMupg::delovnoIme(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    const struct {
        const char *in, *out;
    } old[] = {{"RV.MDB", "RV.OLD"},
               {"/a/b/rv.mdb", "/a/b/RV.OLD"},
               {"partner.mdb", "PARTNER.OLD"},
               {"C:\\RV\\GK.MDB", "C:\\RV\\GK.OLD"}};
    for (const auto &c : old)
        EXPECT_EQ(FRMupg::staroIme(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST_F(UpgradeTest, AddsTheMissingTableAndColumnAndKeepsEveryRow)
{
    const QByteArray oldBytes = bytesOf(rv);
    const auto rowsBefore = rowsOf(rv, "SELECT kljuc, delavec, datumo, znesek FROM prometvp ORDER BY kljuc");
    runUpgrade("RV.upg", session.cnRV);

    EXPECT_TRUE(sp::zgodovina().isEmpty()) << texts().join('|').toStdString();
    EXPECT_EQ(lastStatus, QStringLiteral("Optimizacija podatkovne baze"));
    EXPECT_EQ(columnsOf(rv, "prometvp"), (QStringList{"kljuc", "opomba", "delavec", "znesek", "datumo"}));
    EXPECT_EQ(rowsOf(rv, "SELECT kljuc, delavec, datumo, znesek FROM prometvp ORDER BY kljuc"), rowsBefore);
    EXPECT_EQ(rowsOf(rv, "SELECT count(*) FROM prometvp WHERE opomba IS NULL"), (QList<QStringList>{{"3"}}));
    EXPECT_EQ(rowsOf(rv, "SELECT count(*) FROM novatabela"), (QList<QStringList>{{"0"}}));
    EXPECT_EQ(rowsOf(rv, "SELECT KLJUC, uporabnik, odprta_baza FROM ulog"),
              (QList<QStringList>{{"1", "marko", "<null>"}}));
    // The users' table is not carried over.
    EXPECT_EQ(rowsOf(rv, "SELECT count(*) FROM user"), (QList<QStringList>{{"0"}}));
    // The links point where the old file's pointed.
    EXPECT_EQ(rowsOf(rv, "SELECT name, target FROM rv_links ORDER BY name"),
              (QList<QStringList>{{"KONTI", "ZUBSIF.MDB"}, {"NALOGI", "ZUBSIF.MDB"}, {"Partner", partner}}));
    // The index of the template stands; the old file is kept, the template used up.
    {
        db::Connection c;
        c.openFile(rv);
        EXPECT_EQ(c.indexColumns("prometvp", "prometv1"), (QStringList{"delavec", "datumo"}));
    }
    EXPECT_EQ(bytesOf(dir.filePath("RV.OLD")), oldBytes);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("RV.upg")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("RVUPG.MDB")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("RVUPG.MDN")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("RV.OLD.tmp")));

    // The company's connections are open again, on the new structure.
    ASSERT_TRUE(standingOpen());
    EXPECT_EQ(session.cnRV->scalar("SELECT count(*) FROM prometvp WHERE opomba IS NULL").toLongLong(), 3);
    EXPECT_EQ(session.cnRV->scalar("SELECT naziv FROM Partner").toString(), QStringLiteral("Banka"));
    // Autonumbers go on after the carried rows.
    session.cnRV->execute("INSERT INTO prometvp (delavec) VALUES ('00009')");
    EXPECT_EQ(session.cnRV->lastInsertId(), 4);
}

TEST_F(UpgradeTest, TheUpgradedFileKeepsThePermissionBitsOfTheLiveOne)
{
    // The template came with its own mode; the company's file keeps the one it had.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.filePath("RV.upg")).constData(), 0644), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(rv).constData(), 0660), 0);
    runUpgrade("RV.upg", session.cnRV);
    EXPECT_TRUE(sp::zgodovina().isEmpty()) << texts().join('|').toStdString();
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(rv).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode_t(0660));
    EXPECT_EQ(columnsOf(rv, "prometvp").size(), 5);
}

TEST_F(UpgradeTest, ASecondUpgradeReplacesTheOldFile)
{
    const QByteArray templ = bytesOf(dir.filePath("RV.upg"));
    runUpgrade("RV.upg", session.cnRV);
    ASSERT_TRUE(sp::zgodovina().isEmpty());
    const QByteArray afterFirst = bytesOf(rv);
    writeBytes(dir.filePath("RV.upg"), templ);
    runUpgrade("RV.upg", session.cnRV);
    EXPECT_TRUE(sp::zgodovina().isEmpty()) << texts().join('|').toStdString();
    EXPECT_EQ(bytesOf(dir.filePath("RV.OLD")), afterFirst);
    EXPECT_EQ(rowsOf(rv, "SELECT count(*) FROM prometvp"), (QList<QStringList>{{"3"}}));
}

// Esc, the close box or "Prekliči" while the upgrade runs: its window stays to the upgrade's end, as every
// command's window does, and closes then; the upgrade is done whole.
TEST_F(UpgradeTest, ACloseAskedDuringTheUpgradeWaitsForItsEnd)
{
    const struct {
        const char *ime;
        std::function<void(FRMupg &)> zapri;
    } poti[] = {
        {"Esc",
         [](FRMupg &w) {
             QWidget *f = w.focusWidget();
             QTest::keyClick(f && f->isVisible() ? f : &w, Qt::Key_Escape);
         }},
        {"close box", [](FRMupg &w) { w.close(); }},
        {"Prekliči", [](FRMupg &w) { QTest::mouseClick(w.CancelButton, Qt::LeftButton); }},
    };
    const QByteArray predloga = bytesOf(dir.filePath("RV.upg"));
    for (const auto &p : poti) {
        SCOPED_TRACE(p.ime);
        // Each road upgrades afresh: the template brought again.
        writeBytes(dir.filePath("RV.upg"), predloga);
        QFile::remove(dir.filePath("RV.OLD"));
        sp::pocistiZgodovino();
        FRMupg w;
        w.IMEDAT = QStringLiteral("RV.upg");
        w.cn = session.cnRV;
        bool vPosodobitvi = false, zaprto = false, stalo = false, vidnoDoKonca = true;
        // Every step after the close was asked finds the window still shown.
        w.obKoraku = [&](FRMupg::Korak, const QString &) {
            vidnoDoKonca = vidnoDoKonca && (!zaprto || w.isVisible());
        };
        // "Izvedi posodobitev" pressed from inside the window's modal loop, as the operator presses it.
        QTimer gumb;
        QObject::connect(&gumb, &QTimer::timeout, [&] {
            if (QApplication::activeModalWidget() != &w || vPosodobitvi)
                return;
            gumb.stop();
            vPosodobitvi = true;
            QTest::mouseClick(w.OKButton, Qt::LeftButton);
        });
        gumb.start(0);
        // The close asked at the first turn of events inside the upgrade.
        const bool vprasano = testpomoc::enkratMed([&] { w.exec(); }, [&] { return vPosodobitvi && !zaprto; },
                                                   [&] {
                                                       zaprto = true;
                                                       p.zapri(w);
                                                       stalo = w.isVisible();
                                                   });
        ASSERT_TRUE(vprasano) << "the upgrade let events through";
        EXPECT_TRUE(stalo) << "the window stays for the upgrade";
        EXPECT_TRUE(vidnoDoKonca) << "hidden while the upgrade ran on";
        EXPECT_FALSE(w.isVisible()) << "closed at the upgrade's end";
        EXPECT_TRUE(sp::zgodovina().isEmpty()) << texts().join('|').toStdString();
        EXPECT_TRUE(QFileInfo::exists(dir.filePath("RV.OLD")));
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("RV.upg")));
        EXPECT_EQ(columnsOf(rv, "prometvp"), (QStringList{"kljuc", "opomba", "delavec", "znesek", "datumo"}));
        EXPECT_TRUE(standingOpen());
    }
}

TEST_F(UpgradeTest, FailureAWhenAnotherConnectionOrProcessHoldsTheDatabase)
{
    const QByteArray rvBefore = bytesOf(rv), templBefore = bytesOf(dir.filePath("RV.upg"));
    for (bool otherProcess : {false, true}) {
        sp::pocistiZgodovino();
        {
            std::unique_ptr<OtherProcess> proc;
            db::Connection other;
            if (otherProcess) {
                proc = std::make_unique<OtherProcess>(rv);
                ASSERT_TRUE(proc->locked());
            } else {
                other.openFile(rv);
            }
            runUpgrade("RV.upg", session.cnRV);
        }
        ASSERT_EQ(sp::zgodovina().size(), 1) << otherProcess;
        EXPECT_EQ(sp::zgodovina()[0].besedilo, FailureA);
        EXPECT_EQ(sp::zgodovina()[0].naslov, QStringLiteral("Napaka"));
        expectUntouched(rvBefore, templBefore);
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("RV.OLD")));
    }
}

TEST_F(UpgradeTest, FailureBWhenTheTemplateLacksALiveColumn)
{
    session.cnRV->execute("ALTER TABLE prometvp ADD COLUMN stara TEXT(5)");
    const QByteArray rvBefore = bytesOf(rv), templBefore = bytesOf(dir.filePath("RV.upg"));
    runUpgrade("RV.upg", session.cnRV);
    ASSERT_EQ(sp::zgodovina().size(), 1);
    const QString text = sp::zgodovina()[0].besedilo;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Številka napake: "))) << text.toStdString();
    EXPECT_TRUE(text.contains("stara")) << text.toStdString();
    EXPECT_EQ(text.count('\r'), 2);
    EXPECT_EQ(sp::zgodovina()[0].naslov, QStringLiteral("Napaka"));
    expectUntouched(rvBefore, templBefore);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("RV.OLD")));
}

TEST_F(UpgradeTest, AFailingStepLeavesEverythingAsItWas)
{
    writeBytes(dir.filePath("RV.OLD"), "earlier upgrade");
    const QByteArray rvBefore = bytesOf(rv), templBefore = bytesOf(dir.filePath("RV.upg"));
    const struct {
        FRMupg::Korak step;
        const char *table;
    } cases[] = {
        {FRMupg::Korak::Tabela, "ulog"}, {FRMupg::Korak::Povezave, ""}, {FRMupg::Korak::Zamenjava, ""}};
    for (const auto &c : cases) {
        sp::pocistiZgodovino();
        runUpgrade("RV.upg", session.cnRV, [&](FRMupg::Korak k, const QString &ime) {
            if (k == c.step && ime == QString::fromUtf8(c.table))
                throw db::DbError(75, QStringLiteral("Disk ni dosegljiv."), QStringLiteral("Preizkus"));
        });
        ASSERT_EQ(texts(), QStringList{QStringLiteral("Številka napake: 75\rPreizkus\rDisk ni dosegljiv.")})
            << int(c.step);
        SCOPED_TRACE(int(c.step));
        expectUntouched(rvBefore, templBefore);
        EXPECT_EQ(bytesOf(dir.filePath("RV.OLD")), QByteArray("earlier upgrade"));
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("RV.OLD.tmp")));
    }
    // Offered again, the upgrade then goes through.
    sp::pocistiZgodovino();
    runUpgrade("RV.upg", session.cnRV);
    EXPECT_TRUE(sp::zgodovina().isEmpty()) << texts().join('|').toStdString();
    EXPECT_EQ(bytesOf(dir.filePath("RV.OLD")), rvBefore);
}

TEST_F(UpgradeTest, DecliningLeavesEverythingUntouched)
{
    const QByteArray rvBefore = bytesOf(rv), templBefore = bytesOf(dir.filePath("RV.upg"));
    FRMupg w;
    w.IMEDAT = "RV.upg";
    w.cn = session.cnRV;
    w.CancelButton->click();
    EXPECT_EQ(w.result(), int(QDialog::Rejected));
    EXPECT_TRUE(sp::zgodovina().isEmpty());
    expectUntouched(rvBefore, templBefore);
}

TEST_F(UpgradeTest, CodeListTemplateInCapitalsSetsTheMissingEuroRate)
{
    testsupport::createDatabase(
        dir.filePath("ZUBSIF.UPG"),
        {"CREATE TABLE maticni (naziv TEXT(40) COLLATE SL, eurtecaj DOUBLE, davcna TEXT(8))",
         "CREATE TABLE konti (konto TEXT(8) COLLATE SL)", "CREATE TABLE nalogi (nalog TEXT(8) COLLATE SL)"});
    // Applied or refused for exclusive use, the euro rate is filled in either way.
    for (bool held : {true, false}) {
        sp::pocistiZgodovino();
        session.cnZub->execute("UPDATE maticni SET eurtecaj = NULL WHERE naziv = 'Podjetje'");
        {
            db::Connection other;
            if (held)
                other.openFile(zubsif);
            runUpgrade("ZUBSIF.UPG", session.cnZub);
        }
        EXPECT_EQ(texts(), held ? QStringList{FailureA} : QStringList{}) << held;
        EXPECT_EQ(rowsOf(zubsif, "SELECT naziv, eurtecaj FROM maticni ORDER BY naziv"),
                  (QList<QStringList>{{"Drugo", "200.5"}, {"Podjetje", "239.64"}}))
            << held;
        EXPECT_EQ(QFileInfo::exists(dir.filePath("ZUBSIF.UPG")), held);
    }
    EXPECT_EQ(columnsOf(zubsif, "maticni"), (QStringList{"naziv", "eurtecaj", "davcna"}));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("ZUBSIF.OLD")));
}

// A company on SQL Server: the template (a file) is refused by name and stays offered; the euro rate
// the code-list upgrade fills in still reaches the server, through the mode, and gives the rows the
// file company gets.
TEST_F(UpgradeTest, OnAServerCompanyTheTemplateIsRefusedAndTheEuroRateStillFilledIn)
{
    testsupport::createDatabase(
        dir.filePath("ZUBSIF.UPG"),
        {"CREATE TABLE maticni (naziv TEXT(40) COLLATE SL, eurtecaj DOUBLE, davcna TEXT(8))",
         "CREATE TABLE konti (konto TEXT(8) COLLATE SL)", "CREATE TABLE nalogi (nalog TEXT(8) COLLATE SL)"});
    const QByteArray predloga = bytesOf(dir.filePath("ZUBSIF.UPG"));
    auto streznik = std::make_unique<testsupport::NacinSqlServer>(session);
    ASSERT_TRUE(session.sqlZub && session.cnZub->isSqlServer());
    runUpgrade("ZUBSIF.UPG", session.cnZub);
    ASSERT_EQ(sp::zgodovina().size(), 1);
    EXPECT_TRUE(sp::zgodovina()[0].besedilo.contains(
        QStringLiteral("Posodobitev iz predloge je mogoča le za podatkovne baze v datotekah.")))
        << texts().join('|').toStdString();
    // The company's connections are the server's again.
    EXPECT_TRUE(standingOpen());
    EXPECT_TRUE(session.cnZub->isSqlServer());
    EXPECT_EQ(session.cnZub->scalar("SELECT eurtecaj FROM maticni WHERE naziv = 'Podjetje'").toDouble(),
              239.64);
    EXPECT_GT(streznik->streznik().statements().size(), 0);
    streznik.reset();
    EXPECT_EQ(rowsOf(zubsif, "SELECT naziv, eurtecaj FROM maticni ORDER BY naziv"),
              (QList<QStringList>{{"Drugo", "200.5"}, {"Podjetje", "239.64"}}));
    EXPECT_EQ(columnsOf(zubsif, "maticni"), (QStringList{"naziv", "eurtecaj"}));
    EXPECT_EQ(bytesOf(dir.filePath("ZUBSIF.UPG")), predloga);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("ZUBSIF.OLD")));
}

// The shipped template gives a cost centre typed into its list an open status, so that the
// employees' and the pay lines' pickers offer it; a file of before gets that default by the upgrade.
TEST_F(UpgradeTest, TheShippedCodeListTemplateGivesNewCostCentresAnOpenStatus)
{
    const QString statusDefault =
        QStringLiteral("SELECT dflt_value FROM pragma_table_info('nalogi') WHERE name = 'status'");
    EXPECT_EQ(rowsOf(zubsif, statusDefault), QList<QStringList>{});
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(RV_PROGRAM_DIR) + "/RVUPG/ZUBSIF.UPG", dir.filePath("ZUBSIF.UPG")));
    runUpgrade("ZUBSIF.UPG", session.cnZub);
    EXPECT_TRUE(sp::zgodovina().isEmpty()) << texts().join('|').toStdString();
    EXPECT_EQ(rowsOf(zubsif, statusDefault), QList<QStringList>{{"'O'"}});
    EXPECT_EQ(rowsOf(zubsif, "SELECT naziv FROM maticni ORDER BY naziv"),
              (QList<QStringList>{{"Drugo"}, {"Podjetje"}}));
}

TEST_F(UpgradeTest, LedgerWithoutTablesIsSwappedAndItsConnectionReleased)
{
    const QString gk = dir.filePath("GK.MDB");
    testsupport::createDatabase(gk, {});
    testsupport::createDatabase(dir.filePath("GK.upg"), {"CREATE TABLE virmani (znesek CURRENCY)"});
    auto cn = std::make_shared<db::Connection>();
    cn->open(jet(gk));
    runUpgrade("GK.upg", cn);
    EXPECT_TRUE(sp::zgodovina().isEmpty()) << texts().join('|').toStdString();
    EXPECT_EQ(columnsOf(gk, "virmani"), QStringList{"znesek"});
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("GK.OLD")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("GK.upg")));
    // The ledger connection is the caller's; the window closed it and reopens only the standing ones.
    EXPECT_FALSE(cn->isOpen());
    EXPECT_TRUE(standingOpen());
}

TEST_F(UpgradeTest, WindowCaptionAndScreenshot)
{
    FRMupg w;
    w.IMEDAT = "RV.upg";
    w.cn = session.cnRV;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("POSODOBITEV PODATKOVNIH BAZ"));
    w.show();
    ASSERT_TRUE(testpomoc::pocakajOkno(&w, testpomoc::Odziv::Prikazano));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("POSODOBITEV PODATKOVNE BAZE RV.upg"));
    for (const char *name : {"Label1", "Label2", "Label4", "Lbstatus", "OKButton", "CancelButton"})
        EXPECT_NE(w.findChild<QWidget *>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(w.OKButton->text(), QStringLiteral("Izvedi posodobitev"));
    EXPECT_EQ(w.CancelButton->text(), QStringLiteral("Prekliči"));
    w.Lbstatus->setText(QStringLiteral("Posodobitev tabele: STRMPROMETVP"));
    QCoreApplication::processEvents();
    // Every text fits its control.
    for (QLabel *l : {w.Label1, w.Label2, w.Label4, w.Lbstatus})
        EXPECT_GE(l->width(), l->sizeHint().width()) << l->objectName().toStdString();
    const QString folder = testpomoc::slike();
    QDir().mkpath(folder);
    EXPECT_TRUE(w.grab().save(folder + "/FRMupg.png"));
    w.reject();
}
