#include "OtherProcess.h"
#include "TempCompany.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/PresenceLock.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

using db::PresenceLock;

mode_t modeOf(const QString &path)
{
    struct stat st {
    };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_mode & 0777;
}

class PresenceLockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        rv = dir.filePath(QStringLiteral("RV.MDB"));
        testsupport::createDatabase(rv, {"CREATE TABLE t (a LONG)"});
        lck = PresenceLock::lockPathFor(rv);
    }
    QTemporaryDir dir;
    QString rv, lck;
};

TEST_F(PresenceLockTest, TheLockFileIsOpenToEveryUserWhateverTheUmask)
{
    for (mode_t mask : {mode_t(022), mode_t(077), mode_t(0777)}) {
        SCOPED_TRACE(mask);
        const mode_t prej = ::umask(mask);
        {
            db::Connection cn;
            cn.openFile(rv);
            ::umask(prej);
            EXPECT_EQ(modeOf(lck), mode_t(0666));
        }
        ::umask(prej);
    }
}

TEST_F(PresenceLockTest, TheLastConnectionToCloseRemovesTheLockFile)
{
    // Steps: open or close connection a or b, or let another process hold the
    // database; after each, whether the lock file exists.
    const struct {
        const char *korak;
        bool datoteka;
    } koraki[] = {
        {"+a", true}, {"+b", true}, {"-a", true},  {"-b", false}, // the last of two
        {"+a", true}, {"+p", true}, {"-a", true},                 // another process still has it
        {"-p", true}, {"+b", true}, {"-b", false},                // its file goes with the next last holder
        {"x", false},                                             // a probe for exclusive use leaves nothing
    };
    std::unique_ptr<db::Connection> a, b;
    std::unique_ptr<testsupport::OtherProcess> p;
    for (const auto &k : koraki) {
        const std::string s = k.korak;
        SCOPED_TRACE(s);
        if (s == "+a") {
            (a = std::make_unique<db::Connection>())->openFile(rv);
        } else if (s == "+b") {
            (b = std::make_unique<db::Connection>())->openFile(rv);
        } else if (s == "-a") {
            a.reset();
        } else if (s == "-b") {
            b->close();
        } else if (s == "+p") {
            ASSERT_TRUE((p = std::make_unique<testsupport::OtherProcess>(rv))->locked());
        } else if (s == "-p") {
            p.reset();
        } else if (s == "x") {
            EXPECT_TRUE(PresenceLock::isFree(rv));
        }
        EXPECT_EQ(QFileInfo::exists(lck), k.datoteka);
    }
}

TEST_F(PresenceLockTest, LinkedDatabasesLeaveNoLockFileEither)
{
    const QString partner = dir.filePath(QStringLiteral("PARTNER.MDB"));
    testsupport::createDatabase(partner, {"CREATE TABLE partner (idepa TEXT(10))"});
    testsupport::createDatabase(rv, {"CREATE TABLE rv_links (name TEXT PRIMARY KEY, target TEXT)",
                                     "INSERT INTO rv_links VALUES ('Partner','PARTNER.MDB')"});
    {
        db::Connection cn;
        cn.openFile(rv);
        EXPECT_TRUE(QFileInfo::exists(PresenceLock::lockPathFor(partner)));
        EXPECT_FALSE(PresenceLock::isFree(partner));
    }
    EXPECT_FALSE(QFileInfo::exists(lck));
    EXPECT_FALSE(QFileInfo::exists(PresenceLock::lockPathFor(partner)));
}

// While one holder lets go and removes the file, another may have opened it
// just before: his lock must then land on the file that stays, so an
// exclusive probe never succeeds while he believes he holds the database.
TEST_F(PresenceLockTest, AHolderNeverKeepsALockOnARemovedFile)
{
    const QByteArray path = QFile::encodeName(rv);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        for (;;) {
            PresenceLock l;
            l.acquire(QString::fromLocal8Bit(path), PresenceLock::Mode::Shared);
        }
    }
    int krsitve = 0, drzano = 0;
    for (int i = 0; i < 3000; ++i) {
        PresenceLock s;
        if (!s.acquire(rv, PresenceLock::Mode::Shared))
            continue;
        ++drzano;
        if (PresenceLock::isFree(rv))
            ++krsitve;
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    EXPECT_GT(drzano, 0);
    EXPECT_EQ(krsitve, 0);
}

// A second user of the folder, in a process of his own.
struct DrugiUporabnik {
    pid_t pid = -1;
    char izid = '?'; // 'H' opened and holds, 'R' refused
    QString sporocilo;
    ~DrugiUporabnik()
    {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

// Forks, becomes `nobody` and opens the database as the program does.
void odpriKotDrugi(const QString &baza, DrugiUporabnik &u)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    u.pid = ::fork();
    ASSERT_GE(u.pid, 0);
    if (u.pid == 0) {
        ::close(fds[0]);
        QByteArray odgovor;
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) {
            odgovor = "Xsetuid";
        } else {
            try {
                auto *cn = new db::Connection; // kept open until the process is killed
                cn->openFile(baza);
                odgovor = "H";
            } catch (const db::DbError &e) {
                odgovor = "R" + e.description().toUtf8();
            }
        }
        (void)!::write(fds[1], odgovor.constData(), size_t(odgovor.size()));
        ::close(fds[1]);
        for (;;)
            ::pause();
    }
    ::close(fds[1]);
    QByteArray prebrano;
    char buf[512];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0)
        prebrano.append(buf, n);
    ::close(fds[0]);
    u.izid = prebrano.isEmpty() ? '?' : prebrano.at(0);
    u.sporocilo = QString::fromUtf8(prebrano.mid(1));
}

TEST_F(PresenceLockTest, ASecondUserOfTheFolderHoldsHisLockOrIsRefusedNeverNeither)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Two users of one folder need a process that may become another user (root).";
    const struct {
        const char *primer;
        mode_t mapa;      // the folder's mode
        mode_t zaklep;    // the existing lock file's mode, 0 when there is none
        char pricakovano; // 'H' holds, 'R' refused
    } primeri[] = {
        {"lock file of another user, 0644", 0777, 0644, 'H'},
        {"read-only folder with a lock file", 0555, 0644, 'H'},
        {"read-only folder without a lock file", 0555, 0, 'R'},
        {"shared folder without a lock file", 0777, 0, 'H'},
        {"lock file he may not even read", 0777, 0600, 'R'},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.primer);
        QTemporaryDir d;
        ASSERT_TRUE(d.isValid());
        const QString baza = d.filePath(QStringLiteral("RV.MDB"));
        testsupport::createDatabase(baza, {"CREATE TABLE t (a LONG)"});
        ASSERT_EQ(::chmod(QFile::encodeName(baza).constData(), 0666), 0);
        const QByteArray lp = QFile::encodeName(PresenceLock::lockPathFor(baza));
        if (p.zaklep) {
            const int fd = ::open(lp.constData(), O_RDWR | O_CREAT, 0600);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(::fchmod(fd, p.zaklep), 0);
            ::close(fd);
        }
        ASSERT_EQ(::chmod(QFile::encodeName(d.path()).constData(), p.mapa), 0);

        DrugiUporabnik u;
        odpriKotDrugi(baza, u);
        ASSERT_NE(u.izid, 'X') << u.sporocilo.toStdString();
        EXPECT_EQ(u.izid, p.pricakovano) << u.sporocilo.toStdString();
        if (u.izid == 'H') {
            // He holds it: compaction, upgrade and archive cannot have the file to themselves.
            EXPECT_FALSE(PresenceLock::isFree(baza));
        } else {
            EXPECT_EQ(u.izid, 'R');
            EXPECT_TRUE(u.sporocilo.contains(QStringLiteral("ni mogoče zakleniti datoteke")))
                << u.sporocilo.toStdString();
        }
        ::chmod(QFile::encodeName(d.path()).constData(), 0700);
    }
}

TEST(DamagedDatabaseFile, AnEmptyOrForeignFileIsRefusedAndLeftAsItWas)
{
    const struct {
        const char *primer;
        QByteArray vsebina;
        const char *opis;
    } primeri[] = {
        {"empty", QByteArray(), "je poškodovana: datoteka je prazna"},
        {"text", QByteArray("Standard Jet DB\0\0\0\0", 19), "je poškodovana: datoteka ni podatkovna baza"},
        {"short header", QByteArray("SQLite format"), "je poškodovana: datoteka ni podatkovna baza"},
        {"header without its zero", QByteArray("SQLite format 3!") + QByteArray(200, 'x'),
         "je poškodovana: datoteka ni podatkovna baza"},
        {"zeros", QByteArray(4096, '\0'), "je poškodovana: datoteka ni podatkovna baza"},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.primer);
        QTemporaryDir d;
        const QString baza = d.filePath(QStringLiteral("RV.MDB"));
        {
            QFile f(baza);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(p.vsebina);
        }
        for (bool niz : {false, true}) {
            db::Connection cn;
            try {
                if (niz)
                    cn.open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + baza);
                else
                    cn.openFile(baza);
                ADD_FAILURE() << "opened";
            } catch (const db::DbError &e) {
                EXPECT_EQ(e.number(), db::ErrOpenFailed);
                EXPECT_TRUE(e.description().startsWith(QStringLiteral("Podatkovna baza \"%1\" ").arg(baza)))
                    << e.description().toStdString();
                EXPECT_TRUE(e.description().contains(QString::fromUtf8(p.opis)))
                    << e.description().toStdString();
            }
            EXPECT_FALSE(cn.isOpen());
        }
        QFile f(baza);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), p.vsebina);
        EXPECT_FALSE(QFileInfo::exists(PresenceLock::lockPathFor(baza)));
    }
}

} // namespace
