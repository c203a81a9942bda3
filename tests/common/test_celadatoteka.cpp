// A file replaced only when all of it reached the disk: a full disk in the
// middle of the write leaves the old file and no temporary file, and says so.

#include "CelaDatoteka.h"
#include "Okvare.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace
{

QByteArray vsebina(const QString &pot)
{
    QFile f(pot);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ni datoteke>");
}

TEST(CelaDatoteka, AFullDiskKeepsTheOldFileWhateverTheSizeOfTheWrite)
{
    // Small writes stay in the device's buffer until the commit; large ones go straight to the disk.
    for (const qsizetype velikost : {qsizetype(5000), qsizetype(100000)}) {
        QTemporaryDir dir;
        const QString pot = dir.filePath("TKDIS.TXT");
        {
            QFile f(pot);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("staro");
        }
        rlimit prej{};
        getrlimit(RLIMIT_FSIZE, &prej);
        const auto signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = prej;
        r.rlim_cur = 1000;
        setrlimit(RLIMIT_FSIZE, &r);
        bool uspeh = true;
        QString razlog;
        {
            paths::CelaDatoteka f(pot);
            uspeh =
                f.open(QIODevice::WriteOnly) && f.write(QByteArray(velikost, 'x')) == velikost && f.commit();
            razlog = f.errorString();
        }
        setrlimit(RLIMIT_FSIZE, &prej);
        std::signal(SIGXFSZ, signal);
        EXPECT_FALSE(uspeh) << velikost;
        EXPECT_FALSE(razlog.isEmpty()) << velikost;
        EXPECT_EQ(vsebina(pot), "staro") << velikost;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"TKDIS.TXT"}) << velikost;
    }
}

TEST(CelaDatoteka, WithRoomEnoughTheNewFileTakesThePlace)
{
    QTemporaryDir dir;
    const QString pot = dir.filePath("a.txt");
    paths::CelaDatoteka f(pot);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write("novo"), 4);
    EXPECT_TRUE(f.commit());
    EXPECT_EQ(vsebina(pot), "novo");
}

// A sync that fails (a full share or quota often shows only there) is a failure:
// the old file stays, no temporary file is left, and the system's text is told.
TEST(CelaDatoteka, AFailedSyncKeepsTheOldFileAndTellsTheSystemsText)
{
    QTemporaryDir dir;
    const QString pot = dir.filePath("TKDIS.TXT");
    {
        QFile f(pot);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("staro");
    }
    okvare::nastavi(okvare::Vrsta::Sinhronizacija, 1, EIO);
    paths::CelaDatoteka f(pot);
    const bool uspeh = f.open(QIODevice::WriteOnly) && f.write("novo") == 4 && f.commit();
    const bool sprozena = okvare::sprozena();
    okvare::ponastavi();
    EXPECT_TRUE(sprozena);
    EXPECT_FALSE(uspeh);
    EXPECT_EQ(f.errorString(), QString::fromLocal8Bit(std::strerror(EIO)));
    EXPECT_EQ(vsebina(pot), "staro");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"TKDIS.TXT"});
}

// The one call that writes given bytes whole: an empty text when the file stands; else the
// reason of whichever step failed (the open, a write, the sync, the rename) and the old file.
TEST(CelaDatoteka, WritingBytesWholeTellsTheReasonOfTheStepThatFailed)
{
    const struct {
        const char *primer;
        okvare::Vrsta vrsta;
        int koda; // 0: no fault
    } primeri[] = {{"brez okvare", okvare::Vrsta::Pisanje, 0},
                   {"pisanje", okvare::Vrsta::Pisanje, ENOSPC},
                   {"sinhronizacija", okvare::Vrsta::Sinhronizacija, EIO},
                   {"preimenovanje", okvare::Vrsta::Preimenovanje, EACCES}};
    for (const auto &p : primeri) {
        QTemporaryDir dir;
        const QString pot = dir.filePath("VIR.DAT");
        {
            QFile f(pot);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("staro");
        }
        if (p.koda)
            okvare::nastavi(p.vrsta, 1, p.koda);
        const QString razlog = paths::zapisiCelo(pot, QByteArray(100000, 'x'));
        okvare::ponastavi();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"VIR.DAT"}) << p.primer;
        if (p.koda == 0) {
            EXPECT_EQ(razlog, QString()) << p.primer;
            EXPECT_EQ(vsebina(pot), QByteArray(100000, 'x')) << p.primer;
        } else {
            EXPECT_EQ(razlog, QString::fromLocal8Bit(std::strerror(p.koda))) << p.primer;
            EXPECT_EQ(vsebina(pot), "staro") << p.primer;
        }
    }
    // A folder that does not exist: the open fails, with its reason.
    QTemporaryDir dir;
    EXPECT_FALSE(paths::zapisiCelo(dir.filePath("ni/VIR.DAT"), "x").isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath("ni/VIR.DAT")));
}

// Files that belong together stand all new or all old: the second one failing to go in
// place puts the first one's old file back.
TEST(CelaDatoteka, FilesPutInPlaceTogetherAreAllNewOrAllOld)
{
    for (const long n : {1L, 2L, 3L}) {
        QTemporaryDir dir;
        const QString a = dir.filePath("BANKART.TXT"), b = dir.filePath("NalogiMnozicna.xml");
        {
            QFile f(a);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("stari bankart");
        }
        paths::CelaDatoteka fa(a), fb(b);
        ASSERT_TRUE(fa.open(QIODevice::WriteOnly) && fa.write("nov bankart") == 11 && fa.pripravi());
        ASSERT_TRUE(fb.open(QIODevice::WriteOnly) && fb.write("nov xml") == 7 && fb.pripravi());
        // Nothing is in place before the caller says so.
        EXPECT_EQ(vsebina(a), "stari bankart");
        EXPECT_EQ(vsebina(b), "<ni datoteke>");
        okvare::nastavi(okvare::Vrsta::Preimenovanje, n, ENOSPC);
        QString napaka;
        const bool uspeh = paths::postaviSkupaj({&fa, &fb}, &napaka);
        const bool sprozena = okvare::sprozena();
        okvare::ponastavi();
        if (sprozena) {
            EXPECT_FALSE(uspeh) << n;
            EXPECT_EQ(napaka, QString::fromLocal8Bit(std::strerror(ENOSPC))) << n;
            EXPECT_EQ(vsebina(a), "stari bankart") << n;
            EXPECT_EQ(vsebina(b), "<ni datoteke>") << n;
        } else {
            EXPECT_TRUE(uspeh) << n << napaka.toStdString();
            EXPECT_EQ(vsebina(a), "nov bankart");
            EXPECT_EQ(vsebina(b), "nov xml");
        }
        QStringList ostale = QDir(dir.path()).entryList(QDir::Files);
        EXPECT_EQ(ostale,
                  sprozena ? QStringList{"BANKART.TXT"} : QStringList({"BANKART.TXT", "NalogiMnozicna.xml"}))
            << n;
    }
}

} // namespace
