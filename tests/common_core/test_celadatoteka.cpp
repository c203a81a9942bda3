// A file replaced only when all of it reached the disk: a full disk in the
// middle of the write leaves the old file and no temporary file, and says so.

#include "CelaDatoteka.h"
#include "Okvare.h"
#include "Paths.h"
#include "SistemskiRazlog.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
        // The system wrote part of the block and refused the rest: its reason, in Slovenian.
        EXPECT_EQ(razlog, paths::sistemskiRazlog(EFBIG)) << velikost;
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
    EXPECT_EQ(f.errorString(), paths::sistemskiRazlog(EIO));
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
            EXPECT_EQ(razlog, paths::sistemskiRazlog(p.koda)) << p.primer;
            EXPECT_EQ(vsebina(pot), "staro") << p.primer;
        }
    }
    // A folder that does not exist, or a folder where the file should be: the open fails, with
    // its reason in Slovenian.
    QTemporaryDir dir;
    EXPECT_EQ(paths::zapisiCelo(dir.filePath("ni/VIR.DAT"), "x"), paths::sistemskiRazlog(ENOENT));
    EXPECT_FALSE(QFile::exists(dir.filePath("ni/VIR.DAT")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("MAPA"));
    EXPECT_EQ(paths::zapisiCelo(dir.filePath("MAPA"), "x"), paths::sistemskiRazlog(EISDIR));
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
        const rv::Izid izid = paths::postaviSkupaj({&fa, &fb});
        const bool uspeh = izid.opravljeno();
        const QString napaka = izid.besedilo();
        const bool sprozena = okvare::sprozena();
        okvare::ponastavi();
        if (sprozena) {
            EXPECT_FALSE(uspeh) << n;
            EXPECT_EQ(napaka, paths::sistemskiRazlog(ENOSPC)) << n;
            EXPECT_EQ(vsebina(a), "stari bankart") << n;
            EXPECT_EQ(vsebina(b), "<ni datoteke>") << n;
        } else {
            EXPECT_TRUE(uspeh) << n << napaka.toStdString();
            EXPECT_EQ(izid.datotek, 2) << n;
            EXPECT_EQ(vsebina(a), "nov bankart");
            EXPECT_EQ(vsebina(b), "nov xml");
        }
        QStringList ostale = QDir(dir.path()).entryList(QDir::Files);
        EXPECT_EQ(ostale,
                  sprozena ? QStringList{"BANKART.TXT"} : QStringList({"BANKART.TXT", "NalogiMnozicna.xml"}))
            << n;
    }
}

// A write the system cuts short (a disk that fills): the rest is written again, and when that
// fails the system's reason is kept, not an "unknown error"; a short write that the rest
// completes is no failure.
TEST(CelaDatoteka, AShortWriteIsFollowedByTheRestAndItsFailureKeepsTheReason)
{
    QTemporaryDir dir;
    const QString pot = dir.filePath("XML_iREK1.xml");
    {
        QFile f(pot);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("staro");
    }
    // The fault switch writes half of the n-th block and fails the rest with a full disk.
    for (const long n : {1L, 2L, 3L}) {
        paths::CelaDatoteka f(pot);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        okvare::nastavi(okvare::Vrsta::Pisanje, n, ENOSPC);
        bool uspeh = true;
        for (int i = 0; i < 3 && uspeh; ++i)
            uspeh = f.write(QByteArray(70000, char('a' + i))) == 70000;
        uspeh = uspeh && f.commit();
        okvare::ponastavi();
        EXPECT_FALSE(uspeh) << n;
        EXPECT_EQ(f.errorString(), paths::sistemskiRazlog(ENOSPC)) << n;
        EXPECT_EQ(vsebina(pot), "staro") << n;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"XML_iREK1.xml"}) << n;
    }
}

// The system's reasons in Slovenian: an errno, a text of the C library or of Qt, and the
// failure of a real file device.
TEST(SistemskiRazlog, EverySystemReasonReadsInSlovenian)
{
    const struct {
        int koda;
        const char *besedilo;
    } kode[] = {
        {ENOSPC, "Na disku ni več prostora"},
        {EACCES, "Ni pravic za dostop do datoteke ali mape"},
        {EISDIR, "Na mestu datoteke je mapa"},
        {ENOENT, "Datoteka ali mapa ne obstaja"},
        {EIO, "Napaka pri branju ali pisanju na disk"},
        {EROFS, "Disk je samo za branje"},
        {EDQUOT, "Dovoljeni prostor na disku je porabljen"},
        {EFBIG, "Datoteka je prevelika"},
        {9999, "Sistemska napaka št. 9999"},
    };
    for (const auto &k : kode) {
        EXPECT_EQ(paths::sistemskiRazlog(k.koda), QString::fromUtf8(k.besedilo)) << k.koda;
        errno = k.koda;
        EXPECT_EQ(paths::systemError(), QString::fromUtf8(k.besedilo)) << k.koda;
        // The C library's own text of it.
        if (k.koda != 9999) {
            EXPECT_EQ(paths::vSlovenscini(QString::fromLocal8Bit(std::strerror(k.koda))),
                      QString::fromUtf8(k.besedilo))
                << k.koda;
        }
    }
    const struct {
        const char *qt, *slovensko;
    } besedila[] = {
        {"Filename refers to a directory", "Na mestu datoteke je mapa"},
        {"Unknown error", "Neznana napaka pri delu z datoteko"},
        {"No space left on device", "Na disku ni več prostora"},
        {"Permission denied", "Ni pravic za dostop do datoteke ali mape"},
        {"Existing file /x/a.txt is not writable", "Obstoječe datoteke /x/a.txt ni mogoče pisati"},
        {"Naš razlog", "Naš razlog"},
    };
    for (const auto &b : besedila)
        EXPECT_EQ(paths::vSlovenscini(QString::fromUtf8(b.qt)), QString::fromUtf8(b.slovensko)) << b.qt;

    // Real devices: a folder opened as a file, a file in a folder that does not exist, a read-only file.
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("MAPA"));
    QSaveFile mapa(dir.filePath("MAPA"));
    EXPECT_FALSE(mapa.open(QIODevice::WriteOnly));
    EXPECT_EQ(paths::razlogNaprave(mapa), "Na mestu datoteke je mapa");
    QFile ni(dir.filePath("ni/a.txt"));
    EXPECT_FALSE(ni.open(QIODevice::ReadOnly));
    EXPECT_EQ(paths::razlogNaprave(ni), "Datoteka ali mapa ne obstaja");
    if (::geteuid() != 0) {
        QFile zascitena(dir.filePath("z.txt"));
        ASSERT_TRUE(zascitena.open(QIODevice::WriteOnly));
        zascitena.close();
        QFile::setPermissions(zascitena.fileName(), QFileDevice::ReadOwner);
        EXPECT_FALSE(zascitena.open(QIODevice::WriteOnly));
        EXPECT_EQ(paths::razlogNaprave(zascitena), "Ni pravic za dostop do datoteke ali mape");
    }
}

// A kill between the renames of files put in place together: the next write of either file,
// or the next start, finds the group's note, puts the old files back and says so.
TEST(CelaDatoteka, AKillBetweenTheRenamesOfAGroupIsUndoneByTheNextWriteOrStart)
{
    const struct {
        long preimenovanje; // the rename the process is killed at
        bool start;         // the next start (else the next write of the second file)
    } primeri[] = {{1, true}, {2, true}, {1, false}, {2, false}};
    for (const auto &p : primeri) {
        SCOPED_TRACE(::testing::Message()
                     << "rename " << p.preimenovanje << (p.start ? ", start" : ", write"));
        QTemporaryDir dir, druga;
        const QString a = dir.filePath("DO12345678.txt"),
                      b = druga.filePath("ZbsMnozicnaPlacila_12345678.xml");
        for (const QString &pot : {a, b}) {
            QFile f(pot);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("staro " + pot.toUtf8());
        }
        const pid_t otrok = ::fork();
        ASSERT_GE(otrok, 0);
        if (otrok == 0) {
            paths::CelaDatoteka fa(a), fb(b);
            if (!(fa.open(QIODevice::WriteOnly) && fa.write("nov bankart") == 11 && fa.pripravi() &&
                  fb.open(QIODevice::WriteOnly) && fb.write("nov xml") == 7 && fb.pripravi()))
                ::_exit(2);
            okvare::ubij(okvare::Vrsta::Preimenovanje, p.preimenovanje);
            paths::postaviSkupaj({&fa, &fb});
            ::_exit(0);
        }
        int stanje = 0;
        ASSERT_EQ(::waitpid(otrok, &stanje, 0), otrok);
        ASSERT_TRUE(WIFSIGNALED(stanje) && WTERMSIG(stanje) == SIGKILL) << stanje;
        // What the kill left: at the second rename the first file is new beside the old second one.
        EXPECT_EQ(vsebina(a), p.preimenovanje == 2 ? QByteArray("nov bankart") : "staro " + a.toUtf8());
        EXPECT_EQ(vsebina(b), "staro " + b.toUtf8());
        QStringList povedano;
        if (p.start) {
            povedano = paths::obnoviPrekinjene({druga.path()});
        } else {
            paths::CelaDatoteka f(b);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.opusti();
            povedano = paths::vzemiObnovljene();
        }
        ASSERT_EQ(povedano.size(), 1);
        EXPECT_TRUE(povedano[0].contains(a) && povedano[0].contains(b)) << qPrintable(povedano[0]);
        EXPECT_TRUE(povedano[0].contains("prejšnje datoteke")) << qPrintable(povedano[0]);
        EXPECT_EQ(vsebina(a), "staro " + a.toUtf8());
        EXPECT_EQ(vsebina(b), "staro " + b.toUtf8());
        // Nothing of the cut group stays: no note, no old name, no temporary file.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(", ").toStdString(),
                  "DO12345678.txt");
        EXPECT_EQ(QDir(druga.path()).entryList(QDir::Files | QDir::Hidden).join(", ").toStdString(),
                  "ZbsMnozicnaPlacila_12345678.xml");
        // Found once: a second start has nothing to put back.
        EXPECT_TRUE(paths::obnoviPrekinjene({dir.path(), druga.path()}).isEmpty());
    }
}

} // namespace
