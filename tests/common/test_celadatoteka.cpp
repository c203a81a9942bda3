// A file replaced only when all of it reached the disk: a full disk in the
// middle of the write leaves the old file and no temporary file, and says so.

#include "CelaDatoteka.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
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

} // namespace
