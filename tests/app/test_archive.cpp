// Archiving and deletion of old data, and the archive copy of a server database.

#include "AppFixture.h"
#include "FrmOTV.h"
#include "Povezave.h"
#include "Session.h"
#include "Slike.h"
#include "TempCompany.h"
#include "TestPomoc.h"
#include "db/DbError.h"
#include "db/SqlServerStandIn.h"
#include "db/zubs_sqlserver.h"
#include "kopirajBazo.h"
#include "text/RWINI1.h"
#include "ui/PoselOkna.h"
#include "ui/Sporocilo.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace sp = rv::sporocilo;

namespace
{

using testpomoc::bytesOf;
using testpomoc::jet;

const char *const RowTables[] = {"prometvp", "strmprometvp", "prometp",   "strmprometp",
                                 "prometd",  "strmprometd",  "prometo",   "strmprometo",
                                 "odpp",     "rek2",         "rek2promet"};
const QString ArchiveFailureTail = QStringLiteral(
    " Zaključek je bil preklican, odpraviti je potrebno razlog za napako in ponoviti brisanje");

qint64 count(const QString &path, const QString &table)
{
    db::Connection c;
    c.openFile(path);
    return c.scalar(QStringLiteral("SELECT count(*) FROM ") + table).toLongLong();
}

// Statements sent to the server, with canned answers for the queries.

// A statement for the server through the SQL Server mode's rules: the server's own statements
// (BACKUP, RESTORE, USE, DBCC, system procedures) are refused there by name and stood in for by the
// recorder; any other refusal fails the test.
QString refusalOnServer(const QString &sql)
{
    static db::SqlServerStandIn model({}, QStringLiteral("GK"));
    try {
        model.forSqlite(sql, db::SqlServerStandIn::connectionString(QStringLiteral("PLACE")));
    } catch (const db::DbError &e) {
        if (!e.description().contains(QStringLiteral("rule \"server's own statement\"")))
            return e.description();
    }
    return {};
}

void pravilaStreznika(const QString &sql)
{
    const QString why = refusalOnServer(sql);
    EXPECT_TRUE(why.isEmpty()) << why.toStdString();
}

class Recorder : public zubs::StreznikSql
{
public:
    QStringList log;
    QString failOn;
    QString version = QStringLiteral("Microsoft SQL Server 2019 (RTM) - 15.0.2000.5 (X64)");
    QString devicePhysical;
    bool deviceExists = false;
    int fileCount = 2;

    void izvedi(const QString &sql) override
    {
        log << sql;
        pravilaStreznika(sql);
        check(sql);
        if (sql.startsWith(QLatin1String("USE "), Qt::CaseInsensitive))
            current = sql.mid(4).trimmed();
    }
    db::QueryResult beri(const QString &sql) override
    {
        log << sql;
        pravilaStreznika(sql);
        check(sql);
        db::QueryResult r;
        auto cols = [&](std::initializer_list<const char *> names) {
            for (const char *n : names) {
                db::ColumnInfo c;
                c.name = QString::fromLatin1(n);
                r.columns << c;
            }
        };
        if (sql.startsWith(QLatin1String("select @@version"))) {
            cols({"ver"});
            r.rows << QVector<QVariant>{version};
        } else if (sql == QLatin1String("sp_helpfile")) {
            cols({"name", "fileid", "filename"});
            const QString d = current;
            if (fileCount >= 1)
                r.rows << QVector<QVariant>{d + "_Data ", 1, " D:\\DATA\\" + d + ".mdf"};
            if (fileCount >= 2)
                r.rows << QVector<QVariant>{d + "_Log", 2, "E:\\LOG\\" + d + "_log.ldf"};
            if (fileCount >= 3)
                r.rows << QVector<QVariant>{d + "_Extra", 3, "F:\\X\\" + d + "_2.ndf"};
        } else if (sql.contains(QLatin1String("DEVICES"), Qt::CaseInsensitive)) {
            cols({"name", "phyname", "physical_name"});
            if (deviceExists)
                r.rows << QVector<QVariant>{current + "ARH", devicePhysical, devicePhysical};
        }
        return r;
    }
    void pocakaj(int ms) override { log << QStringLiteral("<wait %1>").arg(ms); }

private:
    void check(const QString &sql)
    {
        if (!failOn.isEmpty() && sql.startsWith(failOn))
            throw db::DbError(3013, QStringLiteral("BACKUP DATABASE is terminating abnormally."));
    }
    QString current;
};

// A recorder owned by the window's call; it hands its log over when dropped.
std::unique_ptr<zubs::StreznikSql> loggedRecorder(QStringList *out, const QString &failOn = QString())
{
    struct Logged : Recorder {
        QStringList *out = nullptr;
        ~Logged() override { *out = log; }
    };
    auto r = std::make_unique<Logged>();
    r->out = out;
    r->failOn = failOn;
    return r;
}

// The statements of one archive copy when nothing exists yet.
QStringList copyStatements(const QString &db, const QString &prefix)
{
    return {"USE " + db,
            "select @@version as ver ",
            "sp_helpfile",
            "SELECT * FROM SYS.BACKUP_DEVICES WHERE NAME='" + db + "ARH' ",
            "USE MASTER",
            "sp_addumpdevice 'disk', '" + db + "ARH', 'D:\\DATA\\" + db + ".bak' ",
            "BACKUP DATABASE " + db + " TO  " + db + "ARH WITH INIT",
            "<wait 1000>",
            "use master",
            "RESTORE DATABASE [" + prefix + db + "]  FROM  DISK = 'D:\\DATA\\" + db + ".bak'  WITH   Move '" +
                db + "_Data' TO 'D:\\DATA\\" + prefix + db + ".MDF',  Move '" + db + "_Log' TO 'E:\\LOG\\" +
                prefix + db + ".ldf' "};
}

class ArchiveTest : public testsupport::MapaPodjetja
{
protected:
    void SetUp() override
    {
        MapaPodjetja::SetUp();
        if (HasFatalFailure())
            return;
        work = dir.path() + "/";
        ini = dir.filePath("rv.ini");
        testsupport::createDatabase(
            partner, {"CREATE TABLE partner (idepa TEXT(10) COLLATE SL, naziv TEXT(40) COLLATE SL)",
                      "INSERT INTO partner VALUES ('P1', 'Banka')"});
        testsupport::createDatabase(zubsif, {"CREATE TABLE konti (konto TEXT(8) COLLATE SL)",
                                             "INSERT INTO konti VALUES ('1600')",
                                             "CREATE TABLE nalogi (nalog TEXT(8) COLLATE SL)"});
        // Three runs up to 31.1.2007; rows on both sides of 31.12.2006 and on it.
        QStringList ddl{"CREATE TABLE rv_links (name TEXT PRIMARY KEY COLLATE SL, target TEXT)",
                        "INSERT INTO rv_links VALUES ('Partner', '" + QString(dir.path()).replace('/', '\\') +
                            "\\PARTNER.MDB')",
                        "INSERT INTO rv_links VALUES ('KONTI', 'ZUBSIF.MDB')",
                        "INSERT INTO rv_links VALUES ('NALOGI', 'ZUBSIF.MDB')",
                        "CREATE TABLE datumobr (datumo DATETIME, opis TEXT(20) COLLATE SL)",
                        "INSERT INTO datumobr VALUES ('2006-11-30', 'november')",
                        "INSERT INTO datumobr VALUES ('2006-12-31', 'december')",
                        "INSERT INTO datumobr VALUES ('2007-01-31', 'januar')"};
        for (const char *t : RowTables) {
            const QString col = QString::fromLatin1(t) == "odpp" ? "datum" : "datumo";
            ddl << QStringLiteral(
                       "CREATE TABLE %1 (delavec TEXT(6) COLLATE SL, %2 DATETIME, znesek CURRENCY)")
                       .arg(t, col);
            for (const char *d : {"2006-12-30", "2006-12-31 00:00:00", "2007-01-01", "2007-01-31"})
                ddl << QStringLiteral("INSERT INTO %1 VALUES ('00001', '%2', 100)").arg(t, d);
        }
        testsupport::createDatabase(rv, ddl);

        writeIni("[PROGRAM]\nIZBRANO=1\n[FIRMA1]\nfirma=Podjetje\nrv=" + jet(rv) +
                 "\nrvshape=Provider=MSDataShape;Data Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + rv +
                 "\npartner=" + jet(partner) + "\nzubsif=" + jet(zubsif) + "\ngk=" + jet(work + "GK.MDB") +
                 "\ngkshape=\npottelmo=\ndelovni imenik=" + work + "\nIzpisi=" + work +
                 "izpisi\\\n"
                 "[FIRMA2]\nfirma=Drugo podjetje\n");
        session.potIni = ini;
        session.sekcijaFirme = "FIRMA1";
        session.delovniImenik = work;
        povezave();
        app::odpriPovezave(session);
        sp::pocistiZgodovino();
        sp::nastaviScenarij({[this](const sp::Zahteva &z) {
                                 return z.besedilo.startsWith("Želite še") ? euroAnswer : confirmAnswer;
                             },
                             {}});
    }
    void TearDown() override
    {
        delete window.data();
        MapaPodjetja::TearDown();
    }
    void writeIni(QString text)
    {
        QFile f(ini);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text.replace("\n", "\r\n").toUtf8());
    }
    QString key(const QString &section, const QString &k) const { return RWINI1::citajIni(section, k, ini); }
    // A line as written: the profile reader drops trailing blanks that the writer kept.
    bool hasLine(const QString &line) const
    {
        return QString::fromUtf8(bytesOf(ini)).split("\r\n").contains(line);
    }
    FrmOTV *open()
    {
        window = new FrmOTV;
        // As the main window does after the archive: the company opened again.
        window->odpribaze = [this] {
            ++reopened;
            app::odpriPovezave(session);
        };
        window->konec = [this] { ended = true; };
        window->odpriVEUR = [this] { euroOpened = true; };
        return window;
    }
    // Types the date, leaves the box and confirms.
    void run(const QString &date)
    {
        FrmOTV *w = window ? window.data() : open();
        w->Mdatumotv->setText(date);
        w->OKButton->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString confirmation(const QString &date) const
    {
        return "Nadaljevanje bo povzročilo brisanje podatkov do dne: " + date +
               ". Si prepričan, da želiš nadaljevati?";
    }

    QString work, ini;
    int confirmAnswer = sp::Da, euroAnswer = sp::Ne;
    int reopened = 0;
    bool ended = false, euroOpened = false;
    QPointer<FrmOTV> window;
};

} // namespace

// ---- the window before confirmation ------------------------------------------------

TEST_F(ArchiveTest, ProposesTheDateOfTheRunBeforeTheLatest)
{
    const struct {
        int runsKept;
        QDate expected;
    } cases[] = {{3, QDate(2006, 12, 31)},
                 {2, QDate(2006, 12, 31)},
                 {1, QDate(QDate::currentDate().year(), 1, 1)},
                 {0, QDate(QDate::currentDate().year(), 1, 1)}};
    for (const auto &c : cases) {
        session.cnRV->execute(
            QStringLiteral("DELETE FROM datumobr WHERE rowid NOT IN (SELECT rowid FROM datumobr "
                           "ORDER BY datumo DESC LIMIT %1)")
                .arg(c.runsKept));
        FrmOTV w;
        EXPECT_EQ(w.datumDo(), c.expected) << c.runsKept;
        EXPECT_EQ(w.Mdatumotv->text(), c.expected.toString("dd.MM.yyyy"));
        EXPECT_EQ(w.Datumdo->text(), c.expected.toString("dd.MM.yyyy"));
        EXPECT_TRUE(w.Check1->isChecked() && w.Check2->isChecked() && w.Check3->isChecked());
    }
}

TEST_F(ArchiveTest, LeavingTheDateBoxCompletesAndChecksTheDate)
{
    FrmOTV *w = open();
    // Typed into once the window manager has made it the active window.
    ASSERT_TRUE(testpomoc::pokaziAktivno(w));
    const int year = QDate::currentDate().year();
    const struct {
        QString typed;
        QString shown; // Datumdo afterwards
        bool focusStays;
    } cases[] = {
        {"15.06.2006", "15.06.2006", false},
        {"31.12.    ", "31.12." + QString::number(year), false},
        {"31.02.2006", "31.12." + QString::number(year), true},
        {"  .  .    ", "31.12." + QString::number(year), true},
    };
    for (const auto &c : cases) {
        w->Mdatumotv->setFocus();
        QCoreApplication::processEvents();
        w->Mdatumotv->setText(c.typed);
        w->Check1->setFocus();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(w->Datumdo->text(), c.shown) << c.typed.toStdString();
        EXPECT_EQ(QApplication::focusWidget() == w->Mdatumotv, c.focusStays) << c.typed.toStdString();
    }
    // Leaving for "Prekliči" checks nothing.
    w->Mdatumotv->setFocus();
    QCoreApplication::processEvents();
    w->Mdatumotv->setText("99.99.2006");
    w->CancelButton->setFocus();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w->CancelButton);
}

TEST_F(ArchiveTest, EnterMovesOnInTheBoxAndTheFirstTwoGroups)
{
    FrmOTV *w = open();
    // Typed into once the window manager has made it the active window.
    ASSERT_TRUE(testpomoc::pokaziAktivno(w));
    const struct {
        QWidget *from, *to;
    } cases[] = {{w->Mdatumotv, w->Check1}, {w->Check1, w->Check2}, {w->Check2, w->Check3}};
    for (const auto &c : cases) {
        c.from->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClick(c.from, Qt::Key_Return);
        // Enter moves on by a key sent through the event loop.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == c.to; }));
        EXPECT_EQ(QApplication::focusWidget(), c.to) << c.from->objectName().toStdString();
    }
    EXPECT_TRUE(w->Check1->isChecked() && w->Check2->isChecked());
}

TEST_F(ArchiveTest, CancelOrNoChangesNothing)
{
    const QByteArray rvBefore = bytesOf(rv), iniBefore = bytesOf(ini);
    confirmAnswer = sp::Ne;
    run("31.12.2006");
    EXPECT_EQ(texts(), QStringList{confirmation("31.12.2006")});
    EXPECT_FALSE(window.isNull());
    window->CancelButton->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(bytesOf(rv), rvBefore);
    EXPECT_EQ(bytesOf(ini), iniBefore);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("ARH2006")));
    EXPECT_EQ(reopened, 0);
}

// ---- archive and deletion on database files --------------------------------------

TEST_F(ArchiveTest, ArchivesThenDeletesUpToAndIncludingTheCutDate)
{
    run("31.12.2006");
    EXPECT_EQ(texts(), (QStringList{confirmation("31.12.2006"), "Želite še pretvorbo iz SIT v EUR?"}));
    EXPECT_FALSE(ended);
    EXPECT_EQ(reopened, 1);
    EXPECT_TRUE(window.isNull());

    // The archive: the three files in ARH2006, as they were before the deletion.
    const QString arh = dir.filePath("ARH2006");
    for (const char *f : {"RV.MDB", "ZUBSIF.MDB", "PARTNER.MDB"})
        EXPECT_TRUE(QFileInfo::exists(arh + "/" + f)) << f;
    for (const char *t : RowTables)
        EXPECT_EQ(count(arh + "/RV.MDB", t), 4) << t;
    EXPECT_EQ(count(arh + "/RV.MDB", "datumobr"), 3);
    {
        // Its links read the archive's own copies.
        db::Connection c;
        c.openFile(arh + "/RV.MDB");
        EXPECT_EQ(c.scalar("SELECT target FROM rv_links WHERE name = 'Partner'").toString(),
                  QString(dir.path()).replace('/', '\\') + "\\ARH2006\\PARTNER.MDB");
        EXPECT_EQ(c.scalar("SELECT target FROM rv_links WHERE name = 'KONTI'").toString(),
                  QStringLiteral("ZUBSIF.MDB"));
        EXPECT_EQ(c.scalar("SELECT naziv FROM Partner").toString(), QStringLiteral("Banka"));
        EXPECT_EQ(c.scalar("SELECT konto FROM konti").toString(), QStringLiteral("1600"));
    }

    // The company entered: the first free section after FIRMA1.
    EXPECT_EQ(key("FIRMA2", "firma"), QStringLiteral("Drugo podjetje"));
    EXPECT_TRUE(hasLine("firma=Podjetje Arhiv 2006 (SIT) ")) << bytesOf(ini).toStdString();
    EXPECT_EQ(key("FIRMA3", "delovni imenik"), work + "ARH2006\\");
    for (const char *k : {"rv", "rvshape", "partner", "zubsif", "gk", "gkshape", "Izpisi"})
        EXPECT_EQ(key("FIRMA3", k), key("FIRMA1", k)) << k;
    EXPECT_FALSE(RWINI1::jeKljuc("FIRMA3", "pottelmo", ini));
    EXPECT_TRUE(key("FIRMA4", "firma").isEmpty());

    // The deletion: rows on or before 31.12.2006 gone, later ones kept.
    for (const char *t : RowTables) {
        EXPECT_EQ(count(rv, t), 2) << t;
        EXPECT_EQ(session.cnRV
                      ->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 < '2007-01-01'")
                                   .arg(t, QString::fromLatin1(t) == "odpp" ? "datum" : "datumo"))
                      .toLongLong(),
                  0)
            << t;
    }
    EXPECT_EQ(count(rv, "datumobr"), 1);
    EXPECT_TRUE(session.cnRV->isOpen() && session.cnZub->isOpen() && session.cnPartner->isOpen());
}

// A window left open through the archive keeps the connection its recordsets were opened on: the
// company is opened again on the same objects, so they read and write the new files.
TEST_F(ArchiveTest, AWindowsConnectionsStayTheSameObjectsThroughTheArchive)
{
    db::Connection *const glavna = session.cnRV.get(), *const shape = session.cnRVshape.get(),
                          *const partner = session.cnPartner.get(), *const zub = session.cnZub.get();
    run("31.12.2006");
    ASSERT_EQ(reopened, 1);
    ASSERT_EQ(session.cnRV.get(), glavna);
    ASSERT_EQ(session.cnRVshape.get(), shape);
    EXPECT_EQ(session.cnPartner.get(), partner);
    EXPECT_EQ(session.cnZub.get(), zub);
    EXPECT_EQ(glavna->scalar("SELECT count(*) FROM datumobr").toLongLong(), 1);
    glavna->execute("INSERT INTO odpp VALUES ('00002', '2007-02-01', 5)");
    EXPECT_EQ(count(rv, "odpp"), 3);
}

class ArchiveCutDateTest : public ArchiveTest,
                           public ::testing::WithParamInterface<std::tuple<const char *, bool, bool>>
{
};

TEST_P(ArchiveCutDateTest, TolarMarkAndEuroOffer)
{
    const QString date = QString::fromLatin1(std::get<0>(GetParam()));
    const bool tolars = std::get<1>(GetParam()), offered = std::get<2>(GetParam());
    euroAnswer = sp::Da;
    run(date);
    const QString year = date.right(4);
    EXPECT_TRUE(hasLine("firma=Podjetje Arhiv " + year + (tolars ? " (SIT) " : "")))
        << bytesOf(ini).toStdString();
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("ARH" + year + "/RV.MDB")));
    EXPECT_EQ(texts().contains("Želite še pretvorbo iz SIT v EUR?"), offered);
    EXPECT_EQ(euroOpened, offered);
}

INSTANTIATE_TEST_SUITE_P(CutDates, ArchiveCutDateTest,
                         ::testing::Values(std::make_tuple("31.12.2006", true, true),
                                           std::make_tuple("01.01.2007", false, true),
                                           std::make_tuple("02.01.2007", false, false)));

TEST_F(ArchiveTest, UntickedGroupsAreLeftUntouched)
{
    FrmOTV *w = open();
    w->Check2->setChecked(false);
    w->Check3->setChecked(false);
    run("31.12.2006");
    EXPECT_EQ(count(rv, "prometvp"), 2);
    EXPECT_EQ(count(rv, "datumobr"), 1);
    for (const char *t : {"odpp", "rek2", "rek2promet"})
        EXPECT_EQ(count(rv, t), 4) << t;
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("ARH2006/RV.MDB")));
}

TEST_F(ArchiveTest, NoArchiveMeansNoDeletionWhenTheCompactionIsRefused)
{
    const QByteArray iniBefore = bytesOf(ini);
    {
        db::Connection other;
        other.openFile(rv);
        run("31.12.2006");
    }
    EXPECT_EQ(texts(), (QStringList{confirmation("31.12.2006"), "Izbrana baza je v uporabi!",
                                    "Arhiv ni bil narejen, zato podatki niso bili brisani."}));
    EXPECT_FALSE(ended);
    EXPECT_EQ(reopened, 1);
    for (const char *t : RowTables)
        EXPECT_EQ(count(rv, t), 4) << t;
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("ARH2006")));
    EXPECT_EQ(bytesOf(ini), iniBefore);
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isEnabled() && window->OKButton->isEnabled());
}

TEST_F(ArchiveTest, AFailingCopyEndsTheProgramAndDeletesNothing)
{
    const QByteArray iniBefore = bytesOf(ini);
    ASSERT_TRUE(QFile::rename(partner, dir.filePath("elsewhere.bin")));
    run("31.12.2006");
    ASSERT_EQ(sp::zgodovina().size(), 2);
    EXPECT_EQ(sp::zgodovina()[1].besedilo,
              "Med arhiviranje je prišlo do napake Datoteke \"partner.mdb\" ni mogoče najti." +
                  ArchiveFailureTail);
    EXPECT_EQ(sp::zgodovina()[1].naslov, QStringLiteral("Napaka!"));
    EXPECT_EQ(sp::zgodovina()[1].gumbi & 0x70, int(sp::Kriticno));
    EXPECT_TRUE(ended);
    for (const char *t : RowTables)
        EXPECT_EQ(count(rv, t), 4) << t;
    // The copies made before the failure are taken back with the folder made for them.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("ARH2006")));
    EXPECT_EQ(bytesOf(ini), iniBefore);
}

TEST_F(ArchiveTest, AFailingDeletionRollsEveryGroupBack)
{
    session.cnRV->execute("DROP TABLE rek2promet");
    run("31.12.2006");
    ASSERT_EQ(sp::zgodovina().size(), 2);
    EXPECT_TRUE(sp::zgodovina()[1].besedilo.startsWith("Med brisanjem podatkov je prišlo do napake "));
    EXPECT_TRUE(sp::zgodovina()[1].besedilo.endsWith(
        " Brisanje je bilo preklicano, podatki so ostali nespremenjeni."));
    EXPECT_EQ(sp::zgodovina()[1].naslov, QStringLiteral("Napaka!"));
    for (const char *t : RowTables)
        if (QString::fromLatin1(t) != "rek2promet") {
            EXPECT_EQ(count(rv, t), 4) << t;
        }
    EXPECT_EQ(count(rv, "datumobr"), 3);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("ARH2006/RV.MDB")));
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(ArchiveTest, WithoutAFreeSectionTheArchiveIsMadeButNotEntered)
{
    QString text = "[FIRMA1]\nfirma=Podjetje\ndelovni imenik=" + work + "\n";
    for (int n = 2; n <= 50; ++n)
        text += QStringLiteral("[FIRMA%1]\nfirma=Podjetje %1\n").arg(n);
    writeIni(text);
    const QByteArray iniBefore = bytesOf(ini);
    run("31.12.2006");
    EXPECT_EQ(bytesOf(ini), iniBefore);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("ARH2006/RV.MDB")));
    EXPECT_EQ(count(rv, "prometvp"), 2);
}

TEST_F(ArchiveTest, ASecondArchiveOfTheYearKeepsTheFirst)
{
    run("30.11.2006");
    ASSERT_FALSE(ended);
    const QByteArray first = bytesOf(dir.filePath("ARH2006/RV.MDB"));
    run("31.12.2006");
    EXPECT_EQ(bytesOf(dir.filePath("ARH2006/RV.MDB")), first);
    EXPECT_EQ(count(dir.filePath("ARH2006/RV.MDB"), "prometvp"), 4);
    EXPECT_EQ(count(dir.filePath("ARH2006_2/RV.MDB"), "prometvp"), 4);
    EXPECT_EQ(key("FIRMA3", "delovni imenik"), work + "ARH2006\\");
    EXPECT_EQ(key("FIRMA4", "delovni imenik"), work + "ARH2006_2\\");
    EXPECT_EQ(count(rv, "prometvp"), 2);
}

TEST_F(ArchiveTest, BlankWorkingFolderOfTheSectionGivesTheBareArchiveFolder)
{
    RWINI1::pisiIniNiz("FIRMA1", "delovni imenik", ini, "");
    RWINI1::pisiIniNiz("FIRMA1", "pottelmo", ini, "Data Source=DN.MDB");
    run("31.12.2006");
    EXPECT_EQ(key("FIRMA3", "delovni imenik"), QStringLiteral("ARH2006\\"));
    EXPECT_EQ(key("FIRMA3", "pottelmo"), QStringLiteral("Data Source=DN.MDB"));
}

TEST_F(ArchiveTest, DeletionStatements)
{
    const auto all = FrmOTV::brisanja(QDate(2006, 12, 31), true, true, true);
    QStringList status, statements;
    for (const auto &b : all) {
        status << b.status;
        statements << b.stavki;
    }
    EXPECT_EQ(status, (QStringList{"Brisanje plačil", "Brisanje prispevkov", "Brisanje dodatkov",
                                   "Brisanje odtegljajev", "Brisanje obračunov",
                                   "Brisanje pokojninskih premij", "Brisanje pogodbenih obračunov"}));
    ASSERT_EQ(statements.size(), 12);
    EXPECT_EQ(statements[0], QStringLiteral("delete * from prometvp where datumo<datevalue('01.01.2007')  "));
    EXPECT_EQ(statements[9], QStringLiteral("delete * from odpp where datum<datevalue('01.01.2007')  "));
    EXPECT_EQ(statements[11],
              QStringLiteral("delete * from rek2promet where datumo<datevalue('01.01.2007')  "));
    // On a server the same statements pass the rewrite and the server's rules.
    for (const auto &b : FrmOTV::brisanja(QDate(2006, 12, 31), true, true, true))
        for (QString st : b.stavki) {
            zubs::vSQLServer(st, QStringLiteral("Provider=SQLOLEDB;Initial Catalog=GK;Data Source=SRV"));
            EXPECT_EQ(refusalOnServer(st).toStdString(), "") << st.toStdString();
        }
    EXPECT_EQ(FrmOTV::brisanja(QDate(2006, 12, 31), false, true, false).size(), 1);
    EXPECT_TRUE(FrmOTV::brisanja(QDate(2006, 12, 31), false, false, false).isEmpty());
}

// ---- archive on SQL Server ---------------------------------------------------------

TEST_F(ArchiveTest, ServerArchiveSendsItsStatementsAndEntersTheCompany)
{
    const QString rvCs =
        "Provider=SQLOLEDB.1;Password=TajnoGeslo;User ID=sa;Initial Catalog=Place;Data Source=SRV";
    const QString partnerCs =
        "Provider=SQLOLEDB.1;Password=TajnoGeslo;User ID=sa;Initial Catalog=Partner;Data Source=SRV";
    const QString zubsifCs =
        "Provider=SQLOLEDB.1;Password=TajnoGeslo;User ID=sa;Initial Catalog=Zubsif;Data Source=SRV";
    const QString gkCs =
        "Provider=SQLOLEDB.1;Password=TajnoGeslo;User ID=sa;Initial Catalog=Gk;Data Source=SRV";
    writeIni("[FIRMA1]\nfirma=Podjetje\nrv=" + rvCs + "\nrvshape=" + rvCs + "\npartner=" + partnerCs +
             "\nzubsif=" + zubsifCs + "\ngk=" + gkCs + "\ngkshape=" + gkCs +
             "\npottelmo=\nIzpisi=izpisi\\\n[FIRMA2]\nfirma=Drugo\n");
    FrmOTV *w = open();
    ASSERT_EQ(w->datumDo(), QDate(2006, 12, 31));
    session.closeConnections();
    session.sqlRV = true;
    session.iniRV = session.iniRVshape = rvCs;
    session.iniPartner = partnerCs;
    session.iniZubsif = zubsifCs;
    window->odpribaze = [this] { ++reopened; };
    QStringList log;
    w->odpriStreznik = [&log] { return loggedRecorder(&log); };

    EXPECT_TRUE(w->ARHIVIRAJ());
    EXPECT_TRUE(sp::zgodovina().isEmpty()) << texts().join('|').toStdString();
    QStringList expected{"DBCC SHRINKDATABASE(PLACE ) "};
    expected << copyStatements("PLACE", "ARH2006_") << copyStatements("PARTNER", "ARH2006_")
             << copyStatements("ZUBSIF", "ARH2006_");
    expected << "USE ARH2006_PLACE"
             << "DROP VIEW PARTNER "
             << "CREATE VIEW PARTNER AS SELECT  *  from ARH2006_PARTNER.dbo.PARTNER"
             << "DROP VIEW NALOGI "
             << "CREATE VIEW NALOGI AS SELECT  *  from ARH2006_ZUBSIF.dbo.NALOGI"
             << "DROP VIEW KONTI "
             << "CREATE VIEW KONTI AS SELECT  *  from ARH2006_ZUBSIF.dbo.KONTI"
             << "USE PLACE";
    EXPECT_EQ(log, expected);
    EXPECT_EQ(reopened, 1);

    EXPECT_EQ(key("FIRMA3", "firma"), QStringLiteral("Podjetje Arhiv 2006"));
    // The catalog gets the prefix; the password keeps its letters.
    EXPECT_EQ(key("FIRMA3", "rv"), QStringLiteral("Provider=SQLOLEDB.1;Password=TajnoGeslo;User "
                                                  "ID=sa;Initial Catalog=ARH2006_Place;Data Source=SRV"));
    EXPECT_EQ(key("FIRMA3", "partner"), QString(partnerCs).replace("=Partner", "=ARH2006_Partner"));
    EXPECT_EQ(key("FIRMA3", "zubsif"), QString(zubsifCs).replace("=Zubsif", "=ARH2006_Zubsif"));
    EXPECT_EQ(key("FIRMA3", "GK"), QString(gkCs).replace("=Gk", "=ARH2006_Gk"));
    EXPECT_EQ(key("FIRMA3", "GKshape"), QString(gkCs).replace("=Gk", "=ARH2006_Gk"));
    EXPECT_TRUE(hasLine("delovni imenik= "));
    EXPECT_EQ(key("FIRMA3", "Izpisi"), QStringLiteral("izpisi\\"));
    EXPECT_FALSE(RWINI1::jeKljuc("FIRMA3", "pottelmo", ini));
}

TEST_F(ArchiveTest, ServerCopyThatFailsStopsTheArchive)
{
    FrmOTV *w = open();
    session.closeConnections();
    session.sqlRV = true;
    session.iniRV = "Provider=SQLOLEDB;Initial Catalog=Place;Data Source=SRV";
    session.iniPartner = "Provider=SQLOLEDB;Initial Catalog=Partner;Data Source=SRV";
    session.iniZubsif = "Provider=SQLOLEDB;Initial Catalog=Zubsif;Data Source=SRV";
    const QByteArray iniBefore = bytesOf(ini);
    QStringList log;
    w->odpriStreznik = [&log] { return loggedRecorder(&log, "BACKUP DATABASE PARTNER"); };
    EXPECT_FALSE(w->ARHIVIRAJ());
    ASSERT_EQ(
        texts(),
        (QStringList{"Med arhiviranje je prišlo do napake BACKUP DATABASE is terminating abnormally.",
                     "Med arhiviranje je prišlo do napake Arhivska kopija baze PARTNER ni bila narejena." +
                         ArchiveFailureTail}));
    EXPECT_TRUE(ended);
    EXPECT_EQ(log.last(), QStringLiteral("BACKUP DATABASE PARTNER TO  PARTNERARH WITH INIT"));
    EXPECT_FALSE(log.join('|').contains("ZUBSIF"));
    EXPECT_EQ(bytesOf(ini), iniBefore);
}

// ---- the archive copy itself --------------------------------------------------------

TEST(ArchiveCopy, FirstCopyCreatesTheDeviceBacksUpAndRestores)
{
    // The recorder's server is 2019 RTM, whose build number "15.0.2000.5" holds "2000".
    sp::pocistiZgodovino();
    sp::nastaviScenarij({[](const sp::Zahteva &) { return int(sp::Ok); }, {}});
    Recorder r;
    EXPECT_TRUE(zubs::kopirajBazo("PLACE", r, "ARH2006_"));
    EXPECT_EQ(r.log, copyStatements("PLACE", "ARH2006_"));
    EXPECT_TRUE(sp::zgodovina().isEmpty());
    sp::ponastaviScenarij();
}

TEST(ArchiveCopy, VariantsOfServerAndDatabase)
{
    sp::nastaviScenarij({[](const sp::Zahteva &) { return int(sp::Ok); }, {}});
    struct Case {
        const char *name;
        QString version;
        bool deviceExists;
        int files;
        QString lookup; // the device look-up statement
        bool createsDevice;
        QString restore;
    };
    const Case cases[] = {
        {"2000 server: the old device table", "Microsoft SQL Server  2000 - 8.00.760", false, 2,
         "SELECT * FROM master.dbo.sysDEVICES WHERE NAME='PLACEARH' ", true,
         "RESTORE DATABASE [ARH2006_PLACE]  FROM  DISK = 'D:\\DATA\\PLACE.bak'  WITH   Move 'PLACE_Data' TO "
         "'D:\\DATA\\ARH2006_PLACE.MDF',  Move 'PLACE_Log' TO 'E:\\LOG\\ARH2006_PLACE.ldf' "},
        {"existing device: restore from the file it names", "Microsoft SQL Server 2019", true, 2,
         "SELECT * FROM SYS.BACKUP_DEVICES WHERE NAME='PLACEARH' ", false,
         "RESTORE DATABASE [ARH2006_PLACE]  FROM  DISK = 'G:\\BAK\\placearh.bak'  WITH   Move 'PLACE_Data' "
         "TO "
         "'D:\\DATA\\ARH2006_PLACE.MDF',  Move 'PLACE_Log' TO 'E:\\LOG\\ARH2006_PLACE.ldf' "},
        {"further files are moved too", "Microsoft SQL Server 2019", false, 3,
         "SELECT * FROM SYS.BACKUP_DEVICES WHERE NAME='PLACEARH' ", true,
         "RESTORE DATABASE [ARH2006_PLACE]  FROM  DISK = 'D:\\DATA\\PLACE.bak'  WITH   Move 'PLACE_Data' TO "
         "'D:\\DATA\\ARH2006_PLACE.MDF',  Move 'PLACE_Log' TO 'E:\\LOG\\ARH2006_PLACE.ldf' , Move "
         "'PLACE_Extra' TO "
         "'F:\\X\\ARH2006_PLACE_2.ndf' "},
        {"single file: no folder and no name for the log", "Microsoft SQL Server 2019", false, 1,
         "SELECT * FROM SYS.BACKUP_DEVICES WHERE NAME='PLACEARH' ", true,
         "RESTORE DATABASE [ARH2006_PLACE]  FROM  DISK = 'D:\\DATA\\PLACE.bak'  WITH   Move 'PLACE_Data' TO "
         "'D:\\DATA\\ARH2006_PLACE.MDF',  Move '' TO 'ARH2006_PLACE.ldf' "},
    };
    for (const Case &c : cases) {
        Recorder r;
        r.version = c.version;
        r.deviceExists = c.deviceExists;
        r.devicePhysical = "G:\\BAK\\placearh.bak";
        r.fileCount = c.files;
        EXPECT_TRUE(zubs::kopirajBazo("PLACE", r, "ARH2006_")) << c.name;
        EXPECT_EQ(r.log.value(3), c.lookup) << c.name;
        EXPECT_EQ(r.log.contains("sp_addumpdevice 'disk', 'PLACEARH', 'D:\\DATA\\PLACE.bak' "),
                  c.createsDevice)
            << c.name;
        EXPECT_EQ(r.log.last(), c.restore) << c.name;
    }
    sp::ponastaviScenarij();
}

TEST(ArchiveCopy, AFailingStatementIsShownAndEndsTheCopy)
{
    sp::pocistiZgodovino();
    sp::nastaviScenarij({[](const sp::Zahteva &) { return int(sp::Ok); }, {}});
    const struct {
        const char *failOn;
        int sent;
    } cases[] = {{"USE PLACE", 1}, {"sp_helpfile", 3}, {"BACKUP DATABASE", 7}, {"RESTORE DATABASE", 10}};
    for (const auto &c : cases) {
        sp::pocistiZgodovino();
        Recorder r;
        r.failOn = QString::fromLatin1(c.failOn);
        EXPECT_FALSE(zubs::kopirajBazo("PLACE", r, "ARH2006_")) << c.failOn;
        EXPECT_EQ(r.log.size(), c.sent) << c.failOn;
        ASSERT_EQ(sp::zgodovina().size(), 1);
        EXPECT_EQ(
            sp::zgodovina()[0].besedilo,
            QStringLiteral("Med arhiviranje je prišlo do napake BACKUP DATABASE is terminating abnormally."));
        EXPECT_EQ(sp::zgodovina()[0].naslov, QStringLiteral("Napaka!"));
        EXPECT_EQ(sp::zgodovina()[0].gumbi & 0x70, int(sp::Kriticno));
    }
    sp::ponastaviScenarij();
}

// ---- the window itself -----------------------------------------------------------

TEST_F(ArchiveTest, WindowControlsAndScreenshot)
{
    FrmOTV *w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("BRISANJE PODATKOV"));
    const struct {
        const char *name, *text;
    } labels[] = {{"Label2", "Brisanje do:"},
                  {"Label1", "Nadaljevanje bo povzročilo brisanje podatkov  do vključno:"},
                  {"Label4", "Pred to akcijo je nujno opraviti arhiviranje podatkov!"},
                  {"Datumdo", "31.12.2006"}};
    for (const auto &l : labels) {
        auto *lab = w->findChild<QLabel *>(QString::fromLatin1(l.name));
        ASSERT_NE(lab, nullptr) << l.name;
        EXPECT_EQ(lab->text(), QString::fromUtf8(l.text)) << l.name;
    }
    EXPECT_EQ(w->Check1->text(), QStringLiteral("Plače"));
    EXPECT_EQ(w->Check2->text(), QStringLiteral("Pokojninsko"));
    EXPECT_EQ(w->Check3->text(), QStringLiteral("Pogodbeno"));
    EXPECT_EQ(w->OKButton->text(), QStringLiteral("Potrditev"));
    EXPECT_EQ(w->CancelButton->text(), QStringLiteral("Prekliči"));
    EXPECT_EQ(w->MNUMENI->title(), QStringLiteral("Meni"));
    EXPECT_EQ(w->MNUSITEUR->text(), QStringLiteral("Preračun iz SIT v EUR"));
    for (const char *name : {"Mdatumotv", "Frame1", "StatusBar1", "MNUMENI", "MNUSITEUR"})
        EXPECT_NE(w->findChild<QObject *>(QString::fromLatin1(name)), nullptr) << name;

    w->show();
    ASSERT_TRUE(testpomoc::pocakajOkno(w, testpomoc::Odziv::Prikazano));
    w->StatusBar1->showMessage("Brisanje pogodbenih obračunov");
    QCoreApplication::processEvents();
    for (QWidget *c : std::initializer_list<QWidget *>{w->Label1, w->Label2, w->Datumdo, w->Check1, w->Check2,
                                                       w->Check3, w->OKButton, w->CancelButton})
        EXPECT_GE(c->width(), c->sizeHint().width()) << c->objectName().toStdString();
    const QString folder = testpomoc::slike();
    QDir().mkpath(folder);
    EXPECT_TRUE(w->grab().save(folder + "/FrmOTV.png"));

    // The menu entry opens the conversion and unloads the window.
    w->MNUSITEUR->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(euroOpened);
    EXPECT_TRUE(window.isNull());
}

// From the confirmation to the end the window is disabled whole: a cut date typed while the archive
// lets events through does not land, and the archive and the deletion take the date confirmed.
TEST_F(ArchiveTest, TheWindowIsLockedWholeFromTheConfirmationToTheEnd)
{
    FrmOTV *w = open();
    // Typed into once the window manager has made it the active window.
    ASSERT_TRUE(testpomoc::pokaziAktivno(w));
    QTest::mouseClick(w->Mdatumotv, Qt::LeftButton);
    QTest::keyClick(w->Mdatumotv, Qt::Key_Home);
    QTest::keyClicks(w->Mdatumotv, QStringLiteral("31122006"));
    ASSERT_EQ(w->Mdatumotv->text(), QStringLiteral("31.12.2006"));
    rv::ui::PoselOkna *posel = rv::ui::PoselOkna::od(w);
    ASSERT_TRUE(posel);
    bool zaklenjeno = false;
    QString datumMed;
    const bool med = testpomoc::enkratMed([w] { QTest::mouseClick(w->OKButton, Qt::LeftButton); },
                                          [posel] { return posel->zaseden() && !sp::zgodovina().isEmpty(); },
                                          [&] {
                                              zaklenjeno = !w->isEnabled() && !w->Mdatumotv->isEnabled() &&
                                                           !w->Check1->isEnabled();
                                              QTest::keyClick(w->Mdatumotv, Qt::Key_Home);
                                              QTest::keyClicks(w->Mdatumotv, QStringLiteral("31012007"));
                                              QTest::keyClick(w->Mdatumotv, Qt::Key_Tab);
                                              datumMed = w->Mdatumotv->text();
                                          });
    ASSERT_TRUE(med) << "the archive let events through after the confirmation";
    EXPECT_TRUE(zaklenjeno);
    EXPECT_EQ(datumMed, QStringLiteral("31.12.2006"));
    EXPECT_EQ(texts().first(), confirmation("31.12.2006"));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("ARH2006/RV.MDB")));
    EXPECT_EQ(count(rv, "datumobr"), 1) << "deleted up to the date confirmed";
}
