// A file replaced only when all of it reached the disk: a full disk in the
// middle of the write leaves the old file and no temporary file, and says so.

#include "CelaDatoteka.h"
#include "Okvare.h"
#include "Paths.h"
#include "PisecPara.h"
#include "SistemskiRazlog.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <list>
#include <map>
#include <optional>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// The bytes this process has read through the system so far, as the kernel counts them.
qint64 prebranihBajtov()
{
    QFile f(QStringLiteral("/proc/self/io"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &vrstica : f.readAll().split('\n'))
        if (vrstica.startsWith("rchar:"))
            return vrstica.mid(6).trimmed().toLongLong();
    return -1;
}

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
        ASSERT_NO_FATAL_FAILURE(pisecpara::zapisiStare({pot}));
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
    ASSERT_NO_FATAL_FAILURE(pisecpara::zapisiStare({pot}));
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
        ASSERT_NO_FATAL_FAILURE(pisecpara::zapisiStare({pot}));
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
    ASSERT_NO_FATAL_FAILURE(pisecpara::zapisiStare({pot}));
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

// The database's failures that are the system's read in Slovenian, with its own text on a line of
// its own; an error of a statement stays as it is.
TEST(SistemskiRazlog, TheDatabasesSystemFailuresReadInSlovenian)
{
    const struct {
        const char *opis, *slovensko;
    } primeri[] = {
        {"database or disk is full", "Na disku ni več prostora za podatkovno bazo\rdatabase or disk is full"},
        {"disk I/O error", "Napaka pri branju ali pisanju podatkovne baze na disk\rdisk I/O error"},
        {"attempt to write a readonly database",
         "Podatkovne baze ni mogoče pisati (samo za branje)\rattempt to write a readonly database"},
        {"database is locked",
         "Podatkovna baza je zaklenjena (uporablja jo drug program)\rdatabase is locked"},
        {"file is not a database", "Datoteka ni podatkovna baza\rfile is not a database"},
        {"no such table: manjka", "no such table: manjka"},
    };
    for (const auto &p : primeri)
        EXPECT_EQ(paths::razlogBaze(QString::fromUtf8(p.opis)), QString::fromUtf8(p.slovensko)) << p.opis;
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
        ASSERT_NO_FATAL_FAILURE(pisecpara::zapisiStare({a, b}, true));
        ASSERT_TRUE(pisecpara::ubit(
            pisecpara::pisiPar(a, b, [&] { okvare::ubij(okvare::Vrsta::Preimenovanje, p.preimenovanje); },
                               {"nov bankart", "nov xml"})));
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

// A writer killed while it removed the notes of a pair in two folders (the first note gone, the
// second still there) had placed both files: the start keeps both new, never one old beside one new.
TEST(CelaDatoteka, AKillBetweenRemovingTheNotesOfTwoFoldersKeepsThePairWhole)
{
    QTemporaryDir dir, druga;
    const QString a = dir.filePath("BANKART.TXT"), b = druga.filePath("ZbsMnozicnaPlacila_12345678.xml");
    ASSERT_NO_FATAL_FAILURE(pisecpara::zapisiStare({a, b}));
    // Killed at the folders' sync: both files placed, the notes and kept old names still there.
    ASSERT_TRUE(
        pisecpara::ubit(pisecpara::pisiPar(a, b, [] { okvare::ubij(okvare::Vrsta::Sinhronizacija, 3); })));
    ASSERT_EQ(vsebina(a), QByteArray("novo"));
    ASSERT_EQ(vsebina(b), QByteArray("novo"));
    // The writer's first removal: the note beside the first file.
    ASSERT_TRUE(QFile::remove(a + ".rv-skupina"));
    // Both folders looked at: the old file kept beside the first goes too, as its group stands whole.
    EXPECT_TRUE(paths::obnoviPrekinjene({dir.path(), druga.path()}).isEmpty());
    EXPECT_EQ(vsebina(a), QByteArray("novo"));
    EXPECT_EQ(vsebina(b), QByteArray("novo"));
    EXPECT_EQ(QDir(druga.path()).entryList(QDir::Files | QDir::Hidden).join(", ").toStdString(),
              "ZbsMnozicnaPlacila_12345678.xml");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(", ").toStdString(), "BANKART.TXT");
    EXPECT_TRUE(paths::obnoviPrekinjene({dir.path(), druga.path()}).isEmpty());
}

// A note found in the exchange folder is outside input (anyone who can write there can plant
// one): it may only undo its own group, in its own folder, and only when it is a small plain file
// of ours. Any other note changes nothing outside the group, is named, and the start ends at once.
TEST(CelaDatoteka, AHostileNoteTouchesNothingOutsideItsGroup)
{
    enum Vrsta { Vsebina, Povezava, Mapa, Cev, Velika };
    const struct {
        const char *primer;
        Vrsta vrsta;
        const char *vsebina;    // %I the exchange folder, %Z the folder outside
        bool tuja;              // named to the operator as not ours
        qsizetype dolzina = -1; // the bytes of a text that holds zero bytes
    } primeri[] = {
        {"outside path", Vsebina,
         "rv-skupina 2\n%I/BANKART.TXT\t%I/BANKART.TXT.rv-tmp.Ab12Cd\t1:1\t1:2\t1:2\n"
         "%Z/zrtev.txt\t%Z/zrtev.txt.rv-tmp.Ab12Cd\t1:3\t\t\n",
         false},
        {"../", Vsebina,
         "rv-skupina 2\n%I/BANKART.TXT\t%I/BANKART.TXT.rv-tmp.Ab12Cd\t1:1\t1:2\t1:2\n"
         "%I/../zunaj/zrtev.txt\t%I/../zunaj/zrtev.txt.rv-tmp.Ab12Cd\t1:3\t\t\n",
         true},
        {"temporary name elsewhere", Vsebina,
         "rv-skupina "
         "2\n%I/BANKART.TXT\t%Z/zrtev.txt\t1:1\t1:2\t1:2\n%I/RV.MDB\t%I/RV.MDB.rv-tmp.Ab12Cd\t1:3\t\t\n",
         true},
        {"a sixth field", Vsebina,
         "rv-skupina 2\n%I/BANKART.TXT\t%I/BANKART.TXT.rv-tmp.Ab12Cd\t1:1\t\t\t%Z/zrtev.txt\n"
         "%I/RV.MDB\t%I/RV.MDB.rv-tmp.Ab12Cd\t1:3\t\t\n",
         true},
        {"another file's note", Vsebina,
         "rv-skupina "
         "2\n%I/RV.MDB\t%I/RV.MDB.rv-tmp.Ab12Cd\t1:1\t\t\n%Z/zrtev.txt\t%Z/"
         "zrtev.txt.rv-tmp.Ab12Cd\t1:3\t\t\n",
         true},
        {"symlink note", Povezava,
         "rv-skupina 2\n%I/BANKART.TXT\t%I/BANKART.TXT.rv-tmp.Ab12Cd\t1:1\t\t\n"
         "%Z/zrtev.txt\t%Z/zrtev.txt.rv-tmp.Ab12Cd\t1:3\t\t\n",
         true},
        {"symlink member", Vsebina,
         "rv-skupina 2\n%I/BANKART.TXT\t%I/BANKART.TXT.rv-tmp.Ab12Cd\t1:1\t1:2\t1:2\n"
         "%I/POVEZAVA.TXT\t%I/POVEZAVA.TXT.rv-tmp.Ab12Cd\t1:3\t\t\n",
         false},
        {"an earlier version's note", Vsebina, "rv-skupina 1\n%I/BANKART.TXT\t1\t\n%Z/zrtev.txt\t0\t\n",
         true},
        {"folder", Mapa, "", true},
        {"FIFO", Cev, "", true},
        {"/dev/zero", Povezava, "/dev/zero", true},
        {"huge", Velika, "", true},
        {"binary", Vsebina, "rv-skupina 2\n\xff\xfe\x01\t\x80\n\x00\x00", true, 21},
    };
    for (const bool start : {true, false}) {
        for (const auto &p : primeri) {
            SCOPED_TRACE(::testing::Message() << p.primer << (start ? ", start" : ", write"));
            QTemporaryDir koren;
            ASSERT_TRUE(QDir(koren.path()).mkdir("izmenjava") && QDir(koren.path()).mkdir("zunaj"));
            const QString izm = koren.filePath("izmenjava"), zunaj = koren.filePath("zunaj");
            for (const QString &pot : {izm + "/BANKART.TXT", izm + "/RV.MDB", zunaj + "/zrtev.txt"}) {
                QFile f(pot);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write("staro");
            }
            // A planted old name and a member that are links to the file outside.
            ASSERT_EQ(::symlink(QFile::encodeName(zunaj + "/zrtev.txt").constData(),
                                QFile::encodeName(izm + "/BANKART.TXT.rv-prej").constData()),
                      0);
            ASSERT_EQ(::symlink(QFile::encodeName(zunaj + "/zrtev.txt").constData(),
                                QFile::encodeName(izm + "/POVEZAVA.TXT").constData()),
                      0);
            const QByteArray oznaka = QFile::encodeName(izm + "/BANKART.TXT.rv-skupina");
            QByteArray v(p.vsebina, p.dolzina >= 0 ? p.dolzina : qsizetype(std::strlen(p.vsebina)));
            v.replace("%I", QFile::encodeName(izm)).replace("%Z", QFile::encodeName(zunaj));
            switch (p.vrsta) {
            case Vsebina: {
                QFile f(QFile::decodeName(oznaka));
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(v);
                break;
            }
            case Povezava: {
                QByteArray cilj = v;
                if (!cilj.startsWith('/')) {
                    cilj = QFile::encodeName(zunaj + "/oznaka");
                    QFile f(QFile::decodeName(cilj));
                    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                    f.write(v);
                }
                ASSERT_EQ(::symlink(cilj.constData(), oznaka.constData()), 0);
                break;
            }
            case Mapa:
                ASSERT_EQ(::mkdir(oznaka.constData(), 0755), 0);
                break;
            case Cev:
                ASSERT_EQ(::mkfifo(oznaka.constData(), 0644), 0);
                break;
            case Velika: {
                QFile f(QFile::decodeName(oznaka));
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write("rv-skupina 2\n" + QFile::encodeName(izm) + "/BANKART.TXT\t" +
                        QFile::encodeName(izm) + "/BANKART.TXT.rv-tmp.Ab12Cd\t1:1\t\t\n");
                ASSERT_TRUE(f.resize(qint64(1) << 30)); // sparse: no gigabyte of disk
                break;
            }
            }
            const QStringList zunajPrej = QDir(zunaj).entryList(QDir::AllEntries | QDir::System);
            QElapsedTimer ura;
            ura.start();
            const qint64 prebranihPrej = prebranihBajtov();
            ASSERT_GE(prebranihPrej, 0);
            QStringList povedano;
            if (start) {
                povedano = paths::obnoviPrekinjene({izm});
            } else {
                EXPECT_EQ(paths::zapisiCelo(izm + "/BANKART.TXT", "novo"), QString());
                povedano = paths::vzemiObnovljene();
            }
            EXPECT_LT(ura.elapsed(), 60000) << "the start ends: a planted pipe or device holds it not";
            EXPECT_LT(prebranihBajtov() - prebranihPrej, 1 << 20)
                << "a note is read to a note's size at most";
            // Nothing outside the group is touched: the file outside, the folder outside, the
            // exchange folder's other files, the links (never followed, never replaced).
            EXPECT_EQ(vsebina(zunaj + "/zrtev.txt"), "staro");
            EXPECT_EQ(QDir(zunaj).entryList(QDir::AllEntries | QDir::System), zunajPrej);
            EXPECT_EQ(vsebina(izm + "/RV.MDB"), "staro");
            EXPECT_EQ(vsebina(izm + "/BANKART.TXT"), start ? "staro" : "novo");
            EXPECT_TRUE(QFileInfo(izm + "/BANKART.TXT").isFile() &&
                        !QFileInfo(izm + "/BANKART.TXT").isSymLink());
            EXPECT_TRUE(QFileInfo(izm + "/POVEZAVA.TXT").isSymLink());
            const QString vse = povedano.join('\n');
            if (p.tuja) {
                EXPECT_TRUE(vse.contains("BANKART.TXT.rv-skupina") && vse.contains("ni zapis tega programa"))
                    << vse.toStdString();
            } else {
                EXPECT_FALSE(vse.contains("zrtev")) << vse.toStdString();
            }
            // A second look finds nothing more to do or to tell, unless the entry cannot be removed.
            const QStringList znova = paths::obnoviPrekinjene({izm});
            if (p.vrsta != Mapa && p.vrsta != Cev) {
                EXPECT_TRUE(znova.isEmpty()) << znova.join('\n').toStdString();
            }
        }
    }
}

// What identifies the file at `pot` (its device and inode, as the writer's note records it).
QByteArray istovetnost(const QString &pot)
{
    struct stat s = {};
    if (::lstat(QFile::encodeName(pot).constData(), &s) != 0)
        return "0:0";
    return QByteArray::number(qulonglong(s.st_dev)) + ':' + QByteArray::number(qulonglong(s.st_ino));
}

// A note in the working or exchange folder is believed only in the very form the writer writes
// (two or more members, each with its temporary name in the writer's form) and may name only files
// that go with it: any other member is touched only when its own note holds the same group byte for
// byte, a member is removed or replaced only when it is the very file the writer placed or kept (its
// identity as the note records it), and a note of another user is left alone (and told). Each at the
// start, and with the note beside BANKART.TXT at its next write, which then writes its pair and
// nothing else (or, with another user's note or a kept old file left in the way, nothing at all, and
// says why). In the notes %S is the file beside the note, %I, %D the folders, @{...} what identifies
// the file named inside (so that a planted note holds the very identities that stand).
TEST(CelaDatoteka, AHostileNoteReachesNoFileOfItsFolderOutsideItsGroup)
{
    const struct {
        const char *primer;
        bool delovna;                          // the note in the working folder (else the exchange folder)
        const char *vsebina;                   // after the head line
        const char *podtaknjena;               // a file planted beside, holding "podtaknjeno"
        bool tuja;                             // told as not ours
        const char *sosednja = nullptr;        // a file beside which a note is planted as well
        const char *sosednjaVsebina = nullptr; // what that note holds, when not the same bytes
        const char *povezava = nullptr;        // planted as a second name of ZUBSIF.MDB
        const char *glava = "rv-skupina 2\n";
        bool drugLastnik = false;
    } primeri[] = {
        {"naming TKDIS.TXT", false,
         "%S\t%S.rv-tmp.Ab12Cd\t@{%S}\t\t\n%I/TKDIS.TXT\t%I/TKDIS.TXT.rv-tmp.Ab12Cd\t@{%I/TKDIS.TXT}\t\t\n",
         nullptr, false},
        {"naming ZUBSIF.MDB", true,
         "%S\t%S.rv-tmp.Ab12Cd\t@{%S}\t\t\n%D/ZUBSIF.MDB\t%D/ZUBSIF.MDB.rv-tmp.Ab12Cd\t@{%D/"
         "ZUBSIF.MDB}\t\t\n",
         nullptr, false},
        {"a planted kept TKDIS.TXT", false,
         "%S\t%S.rv-tmp.Ab12Cd\t@{%S}\t\t\n"
         "%I/TKDIS.TXT\t%I/TKDIS.TXT.rv-tmp.Ab12Cd\t1:2\t1:3\t@{%I/TKDIS.TXT.rv-prej}\n",
         "%I/TKDIS.TXT.rv-prej", true, "%I/TKDIS.TXT"},
        {"a second name of ZUBSIF.MDB kept for TKDIS.TXT", false,
         "%S\t%S.rv-tmp.Ab12Cd\t@{%S}\t\t\n%I/TKDIS.TXT\t%I/TKDIS.TXT.rv-tmp.Ab12Cd\t@{%I/"
         "TKDIS.TXT}\t1:3\t1:4\n",
         nullptr, true, "%I/TKDIS.TXT", nullptr, "%I/TKDIS.TXT.rv-prej"},
        {"a temporary name of six letters", false,
         "%S\t%S.201201\t1:1\t\t\n%I/TKDIS.TXT\t%I/TKDIS.TXT.rv-tmp.Ab12Cd\t1:2\t\t\n", nullptr, true},
        {"a note of one member", false, "%S\t%S.rv-tmp.Ab12Cd\t@{%S}\t\t\n", nullptr, true},
        {"a member without a temporary name", false,
         "%S\t%S.rv-tmp.Ab12Cd\t@{%S}\t\t\n%I/TKDIS.TXT\t\t@{%I/TKDIS.TXT}\t\t\n", nullptr, true,
         "%I/TKDIS.TXT"},
        {"two notes of the same bytes side by side", false,
         "%S\t%S.rv-tmp.Ab12Cd\t1:1\t\t\n%D/ZUBSIF.MDB\t%D/ZUBSIF.MDB.rv-tmp.Ab12Cd\t1:2\t\t\n", nullptr,
         true, "%D/ZUBSIF.MDB"},
        // Both notes in the writer's form with the very identities that stand; the member's own
        // note names the same files in another order: it is another group's.
        {"the member's own note holding another group", false,
         "%S\t%S.rv-tmp.Ab12Cd\t@{%S}\t\t\n%I/TKDIS.TXT\t%I/TKDIS.TXT.rv-tmp.Ab12Cd\t@{%I/TKDIS.TXT}\t\t\n",
         nullptr, true, "%I/TKDIS.TXT",
         "%I/TKDIS.TXT\t%I/TKDIS.TXT.rv-tmp.Ab12Cd\t@{%I/TKDIS.TXT}\t\t\n%S\t%S.rv-tmp.Ab12Cd\t@{%S}\t\t\n"},
        // An earlier version's note: set aside, and the old file it kept beside its file stays.
        {"an earlier version's note and its kept old file", false, "%S\t1\t\n%I/TKDIS.TXT\t1\t\n",
         "%S.rv-prej", true, nullptr, nullptr, nullptr, "rv-skupina 1\n"},
        {"another user's note", false,
         "%S\t%S.rv-tmp.Ab12Cd\t1:1\t\t\n%I/TKDIS.TXT\t%I/TKDIS.TXT.rv-tmp.Ab12Cd\t1:2\t\t\n", nullptr, false,
         nullptr, nullptr, nullptr, "rv-skupina 2\n", true},
    };
    for (const bool start : {true, false}) {
        for (const auto &p : primeri) {
            SCOPED_TRACE(::testing::Message() << p.primer << (start ? ", start" : ", write"));
            QTemporaryDir koren;
            ASSERT_TRUE(QDir(koren.path()).mkdir("izmenjava") && QDir(koren.path()).mkdir("delovna"));
            const QString izm = koren.filePath("izmenjava"), del = koren.filePath("delovna");
            const QString mapa = p.delovna ? del : izm;
            const QString ob = mapa + (start ? "/PLACE" : "/BANKART.TXT");
            auto razvij = [&](QString t) {
                return t.replace("%S", ob).replace("%I", izm).replace("%D", del);
            };
            auto oznaka = [&](const char *vsebina) {
                QByteArray v = p.glava + razvij(QString::fromUtf8(vsebina)).toUtf8();
                for (qsizetype i; (i = v.indexOf("@{")) >= 0;) {
                    const qsizetype k = v.indexOf('}', i);
                    v.replace(i, k + 1 - i, istovetnost(QFile::decodeName(v.mid(i + 2, k - i - 2))));
                }
                return v;
            };
            QStringList tuje = {izm + "/TKDIS.TXT", del + "/ZUBSIF.MDB", mapa + "/PLACE.201201",
                                mapa + "/BANKART.TXT.201201"};
            ASSERT_NO_FATAL_FAILURE(pisecpara::zapisiStare(tuje + QStringList{ob}, true));
            if (p.podtaknjena) {
                QFile f(razvij(p.podtaknjena));
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write("podtaknjeno");
                tuje << f.fileName();
            }
            if (p.povezava) {
                ASSERT_EQ(::link(QFile::encodeName(del + "/ZUBSIF.MDB").constData(),
                                 QFile::encodeName(razvij(p.povezava)).constData()),
                          0);
                tuje << razvij(p.povezava);
            }
            const QString oznakaOb = ob + ".rv-skupina";
            {
                QFile f(oznakaOb);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(oznaka(p.vsebina));
            }
            if (p.sosednja) {
                QFile f(razvij(p.sosednja) + ".rv-skupina");
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(oznaka(p.sosednjaVsebina ? p.sosednjaVsebina : p.vsebina));
            }
            if (p.drugLastnik && ::chown(QFile::encodeName(oznakaOb).constData(), 65534, 65534) != 0) {
                std::printf("[ preskok ] %s: the note cannot be given to another user (%s)\n", p.primer,
                            std::strerror(errno));
                continue;
            }
            if (p.drugLastnik)
                tuje << oznakaOb;
            std::map<QString, QByteArray> prej;
            for (const QString &t : std::as_const(tuje))
                prej[t] = vsebina(t);
            // The writer's refusal to drop a kept old file it was told stays.
            const bool zadrzana = !start && p.podtaknjena && razvij(p.podtaknjena) == ob + ".rv-prej";
            QStringList povedano;
            bool zapisano = false;
            if (start) {
                povedano = paths::obnoviPrekinjene({izm, del});
            } else {
                // BANKART.TXT is written with the orders' file beside it, as a pair.
                paths::CelaDatoteka fa(ob), fb(mapa + "/NalogiMnozicna.xml");
                const bool odprta = fa.open(QIODevice::WriteOnly);
                povedano = paths::vzemiObnovljene();
                EXPECT_EQ(odprta, !zadrzana) << fa.errorString().toStdString();
                if (zadrzana) {
                    EXPECT_TRUE(fa.errorString().contains(QDir::toNativeSeparators(ob + ".rv-prej")))
                        << fa.errorString().toStdString();
                } else {
                    ASSERT_TRUE(odprta && fa.write("novo") == 4 && fa.pripravi() &&
                                fb.open(QIODevice::WriteOnly) && fb.write("novo") == 4 && fb.pripravi());
                    const rv::Izid izid = paths::postaviSkupaj({&fa, &fb});
                    zapisano = izid.opravljeno();
                    // Another user's note beside it is not taken over: the pair is refused, and said why.
                    EXPECT_EQ(zapisano, !p.drugLastnik) << izid.besedilo().toStdString();
                    if (p.drugLastnik) {
                        EXPECT_TRUE(izid.besedilo().contains("oznaka drugega uporabnika"))
                            << izid.besedilo().toStdString();
                    }
                }
            }
            for (const QString &t : std::as_const(tuje))
                EXPECT_EQ(vsebina(t), prej[t]) << t.toStdString();
            EXPECT_EQ(vsebina(ob), zapisano ? QByteArray("novo") : "staro " + ob.toUtf8());
            const QString vse = povedano.join('\n');
            EXPECT_FALSE(vse.contains("Vrnjene so")) << vse.toStdString();
            if (p.tuja) {
                EXPECT_TRUE(vse.contains(QDir::toNativeSeparators(oznakaOb)) &&
                            vse.contains("ni zapis tega programa"))
                    << vse.toStdString();
            }
            if (p.podtaknjena && razvij(p.podtaknjena) == ob + ".rv-prej") {
                EXPECT_TRUE(vse.contains(QDir::toNativeSeparators(ob + ".rv-prej")) &&
                            vse.contains("morda prekinjen na pol"))
                    << vse.toStdString();
            }
            if (p.drugLastnik) {
                EXPECT_TRUE(QFileInfo::exists(oznakaOb)) << "another user's note stays";
                EXPECT_TRUE(vse.contains(QDir::toNativeSeparators(oznakaOb)) &&
                            vse.contains("drug uporabnik"))
                    << vse.toStdString();
                continue;
            }
            // A note planted beside another file that the write did not look at is set aside by the
            // next start, which touches nothing either; then nothing is left to tell. A kept old file
            // that a set-aside note named stays, its note with it, and is told at every start until the
            // operator removes it, whatever became of the other member's note.
            QStringList naslednji = paths::obnoviPrekinjene({izm, del});
            const QString sosednjaStara = p.sosednja ? razvij(p.sosednja) + ".rv-prej" : QString();
            if (p.sosednja && QFileInfo::exists(sosednjaStara)) {
                for (int krog = 0; krog < 3; ++krog) {
                    EXPECT_TRUE(naslednji.join('\n').contains("morda prekinjen na pol"))
                        << krog << naslednji.join('\n').toStdString();
                    EXPECT_TRUE(QFileInfo::exists(razvij(p.sosednja) + ".rv-skupina"));
                    EXPECT_TRUE(QFileInfo::exists(sosednjaStara));
                    naslednji = paths::obnoviPrekinjene({izm, del});
                }
                ASSERT_TRUE(QFile::remove(sosednjaStara));
                tuje.removeAll(sosednjaStara);
                paths::obnoviPrekinjene({izm, del});
                EXPECT_FALSE(QFileInfo::exists(razvij(p.sosednja) + ".rv-skupina"));
            } else if (p.podtaknjena && razvij(p.podtaknjena) == ob + ".rv-prej") {
                EXPECT_TRUE(naslednji.join('\n').contains("morda prekinjen na pol"))
                    << naslednji.join('\n').toStdString();
                EXPECT_EQ(vsebina(ob + ".rv-prej"), "podtaknjeno");
                EXPECT_TRUE(QFileInfo::exists(oznakaOb));
                ASSERT_TRUE(QFile::remove(ob + ".rv-prej"));
                EXPECT_EQ(paths::obnoviPrekinjene({izm, del}).size(), 1);
                EXPECT_FALSE(QFileInfo::exists(oznakaOb));
            } else if (start || !p.sosednja) {
                EXPECT_TRUE(naslednji.isEmpty()) << naslednji.join('\n').toStdString();
            }
            // (A kept old name that no note names any more is the next start's to drop.)
            for (const QString &t : std::as_const(tuje))
                if (!t.endsWith(".rv-prej") || (p.povezava && t == razvij(p.povezava))) {
                    EXPECT_EQ(vsebina(t), prej[t]) << t.toStdString();
                }
            EXPECT_TRUE(paths::obnoviPrekinjene({izm, del}).isEmpty());
        }
    }
}

// The start in a folder its user may not write. Root may write anywhere: as root a child gives the
// folder and what is in it to another user and starts as that user; otherwise the folder is made
// read-only for the start. What the start told, or nothing when it could not be set up.
std::optional<QStringList> startVMapiSamoZaBranje(const QString &mapa)
{
    const QByteArray m = QFile::encodeName(mapa);
    const QStringList imena =
        QDir(mapa).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    auto lastnik = [&](uid_t u) {
        bool ok = ::chown(m.constData(), u, u) == 0;
        for (const QString &i : imena)
            ok = ::lchown(QFile::encodeName(mapa + '/' + i).constData(), u, u) == 0 && ok;
        return ok;
    };
    if (::geteuid() != 0) {
        if (::chmod(m.constData(), 0555) != 0)
            return std::nullopt;
        const QStringList out = paths::obnoviPrekinjene({mapa});
        ::chmod(m.constData(), 0700);
        return out;
    }
    const uid_t drug = 65534;
    int cev[2];
    if (::pipe(cev) != 0 || !lastnik(drug) || ::chmod(m.constData(), 0555) != 0)
        return std::nullopt;
    const pid_t otrok = ::fork();
    if (otrok == 0) {
        ::close(cev[0]);
        if (::setgid(drug) != 0 || ::setuid(drug) != 0)
            ::_exit(3);
        const QByteArray t = paths::obnoviPrekinjene({mapa}).join('\n').toUtf8();
        ::_exit(::write(cev[1], t.constData(), size_t(t.size())) == t.size() ? 0 : 4);
    }
    ::close(cev[1]);
    QByteArray t;
    char buf[4096];
    for (ssize_t r; (r = ::read(cev[0], buf, sizeof buf)) > 0;)
        t.append(buf, r);
    ::close(cev[0]);
    int stanje = 0;
    const bool koncal =
        otrok > 0 && ::waitpid(otrok, &stanje, 0) == otrok && WIFEXITED(stanje) && WEXITSTATUS(stanje) == 0;
    const bool nazaj = lastnik(0) && ::chmod(m.constData(), 0700) == 0;
    if (!koncal || !nazaj)
        return std::nullopt;
    return QString::fromUtf8(t).split('\n', Qt::SkipEmptyParts);
}

// A put-back that cannot change the folder (a folder the operator may not write, or the fault switch
// failing its first change) is told as failed, with the system's reason; the files stay as they were
// and the notes stay, so that the next start tries again and puts the pair back.
// A kept old file that no note names beside a standing file (a writer killed after it removed its
// notes) goes at the start.
TEST(CelaDatoteka, APutBackThatFailsIsToldAndTriedAgain)
{
    QTemporaryDir dir;
    const QString a = dir.filePath("BANKART.TXT"), b = dir.filePath("NalogiMnozicna.xml");
    ASSERT_NO_FATAL_FAILURE(pisecpara::zapisiStare({a, b}));
    ASSERT_TRUE(
        pisecpara::ubit(pisecpara::pisiPar(a, b, [] { okvare::ubij(okvare::Vrsta::Preimenovanje, 2); })));
    ASSERT_EQ(vsebina(a), "novo");
    const QStringList pustil = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    const QString tuja = dir.filePath("RV.MDB.rv-skupina");
    // Twice each way, as at two starts: told each time, nothing changed.
    for (const int koda : {EACCES, EROFS, 0, 0}) {
        SCOPED_TRACE(koda);
        std::optional<QStringList> povedano;
        if (koda != 0) {
            okvare::nastavi(okvare::Vrsta::Preimenovanje, 1, koda);
            povedano = paths::obnoviPrekinjene({dir.path()});
            const bool sprozena = okvare::sprozena();
            okvare::ponastavi();
            EXPECT_TRUE(sprozena);
        } else {
            // A note not of ours beside them: it cannot be removed there either, and is not said to be.
            ASSERT_NO_FATAL_FAILURE(pisecpara::zapisiStare({tuja}));
            povedano = startVMapiSamoZaBranje(dir.path());
            ASSERT_TRUE(povedano.has_value()) << "the folder could not be made read-only for the start";
            const QString vse = povedano->join('\n');
            EXPECT_TRUE(vse.contains("RV.MDB.rv-skupina") && vse.contains("ni je mogoče odstraniti") &&
                        !vse.contains("je odstranjena"))
                << vse.toStdString();
            ASSERT_TRUE(QFile::remove(tuja));
        }
        const QString vse = povedano->join('\n');
        EXPECT_FALSE(vse.contains("Vrnjene so")) << vse.toStdString();
        EXPECT_TRUE(vse.contains("Prejšnjih datotek ni bilo mogoče vrniti in oznake") &&
                    vse.contains(paths::sistemskiRazlog(koda != 0 ? koda : EACCES)))
            << vse.toStdString();
        EXPECT_EQ(vsebina(a), "novo");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), pustil);
    }
    const QStringList povedano = paths::obnoviPrekinjene({dir.path()});
    ASSERT_EQ(povedano.size(), 1);
    EXPECT_TRUE(povedano[0].contains("Vrnjene so prejšnje datoteke")) << povedano[0].toStdString();
    EXPECT_EQ(vsebina(a), "staro");
    EXPECT_EQ(vsebina(b), "staro");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(", ").toStdString(),
              "BANKART.TXT, NalogiMnozicna.xml");

    // Both placed, then killed after the notes went and before the kept old files did.
    ASSERT_TRUE(
        pisecpara::ubit(pisecpara::pisiPar(a, b, [] { okvare::ubij(okvare::Vrsta::Sinhronizacija, 3); })));
    ASSERT_TRUE(QFile::remove(a + ".rv-skupina") && QFile::remove(b + ".rv-skupina"));
    // A kept old name that is not a plain file of ours beside its file stays.
    ASSERT_EQ(::symlink("BANKART.TXT", QFile::encodeName(dir.filePath("TKDIS.TXT.rv-prej")).constData()), 0);
    ASSERT_NO_FATAL_FAILURE(pisecpara::zapisiStare({dir.filePath("SAMO.rv-prej")}));
    EXPECT_TRUE(paths::obnoviPrekinjene({dir.path()}).isEmpty());
    EXPECT_EQ(vsebina(a), "novo");
    EXPECT_EQ(vsebina(b), "novo");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).join(", ").toStdString(),
              "BANKART.TXT, NalogiMnozicna.xml, SAMO.rv-prej, TKDIS.TXT.rv-prej");
}

// A writer holds its group's notes locked while it places the group: a put-back on another
// workstation (here another process) passes over it, and the writer's files stand whole.
TEST(CelaDatoteka, APutBackPassesOverAGroupWhoseWriterIsAtWork)
{
    QTemporaryDir dir;
    const QString a = dir.filePath("BANKART.TXT"), b = dir.filePath("ZbsMnozicnaPlacila_12345678.xml");
    ASSERT_NO_FATAL_FAILURE(pisecpara::zapisiStare({a, b}));
    // Stopped between the two renames: BANKART new, the XML old, the notes beside both.
    const pid_t otrok = pisecpara::pisiPar(a, b, [] { okvare::zaustavi(okvare::Vrsta::Preimenovanje, 2); });
    ASSERT_TRUE(pisecpara::zaustavljen(otrok));
    EXPECT_EQ(vsebina(a), "novo");
    EXPECT_EQ(vsebina(b), "staro");
    // The start and a write of either file (as the second workstation makes them) leave it.
    EXPECT_TRUE(paths::obnoviPrekinjene({dir.path()}).isEmpty());
    {
        paths::CelaDatoteka f(b);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.opusti();
    }
    EXPECT_TRUE(paths::vzemiObnovljene().isEmpty());
    EXPECT_EQ(vsebina(a), "novo");
    ::kill(otrok, SIGCONT);
    int stanje = 0;
    ASSERT_EQ(::waitpid(otrok, &stanje, 0), otrok);
    ASSERT_TRUE(WIFEXITED(stanje)) << stanje;
    EXPECT_EQ(WEXITSTATUS(stanje), 0) << "the writer's group stands";
    EXPECT_EQ(vsebina(a), "novo");
    EXPECT_EQ(vsebina(b), "novo");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(", ").toStdString(),
              "BANKART.TXT, ZbsMnozicnaPlacila_12345678.xml");
}

// The temporary name a group's note gives its member `pot` (empty without a note there).
QString zacasnaVOznaki(const QString &oznaka, const QString &pot)
{
    QFile f(oznaka);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &v : f.readAll().split('\n')) {
        const QList<QByteArray> d = v.split('\t');
        if (d.size() == 5 && QFile::decodeName(d[0]) == pot)
            return QFile::decodeName(d[1]);
    }
    return {};
}

// A kill at every step of placing a pair (the notes, the kept old names, each rename, the notes'
// removal), and the member not yet in place already under the temporary name its note gives it:
// the next start leaves the pair all old or all new, and nothing of the group behind. A file under
// an earlier version's temporary form is not the writer's any more and stays.
TEST(CelaDatoteka, AKillAtEveryStepOfPlacingAPairLeavesNothingBehindAfterTheStart)
{
    const struct {
        okvare::Vrsta vrsta;
        long n;
        const char *kopija; // the member that stands under its temporary name, or none
    } primeri[] = {
        {okvare::Vrsta::Pisanje, 1, nullptr},
        {okvare::Vrsta::Pisanje, 2, nullptr},
        {okvare::Vrsta::Sinhronizacija, 2, nullptr},
        {okvare::Vrsta::Preimenovanje, 1, "BANKART.TXT"},
        {okvare::Vrsta::Preimenovanje, 2, "NalogiMnozicna.xml"},
        {okvare::Vrsta::Sinhronizacija, 3, nullptr},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(::testing::Message() << int(p.vrsta) << " " << p.n);
        QTemporaryDir dir;
        const QString a = dir.filePath("BANKART.TXT"), b = dir.filePath("NalogiMnozicna.xml");
        ASSERT_NO_FATAL_FAILURE(pisecpara::zapisiStare({a, b, a + ".Ab3xYz"}));
        ASSERT_TRUE(pisecpara::ubit(pisecpara::pisiPar(a, b, [&] { okvare::ubij(p.vrsta, p.n); })));
        if (p.kopija) {
            const QString pot = dir.filePath(p.kopija);
            const QString zacasna = zacasnaVOznaki(pot + ".rv-skupina", pot);
            ASSERT_TRUE(zacasna.startsWith(pot + ".rv-tmp.")) << zacasna.toStdString();
            ASSERT_NO_FATAL_FAILURE(pisecpara::zapisiStare({zacasna}));
        }
        paths::obnoviPrekinjene({dir.path()});
        EXPECT_EQ(vsebina(a), "staro");
        EXPECT_EQ(vsebina(b), "staro");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(", ").toStdString(),
                  "BANKART.TXT, BANKART.TXT.Ab3xYz, NalogiMnozicna.xml");
    }
}

// A start killed after it put a pair back and before its box told the operator: the next start
// tells it.
TEST(CelaDatoteka, AStartKilledBeforeItsBoxLeavesTheTellingToTheNextStart)
{
    QTemporaryDir dir;
    const QString a = dir.filePath("BANKART.TXT"), b = dir.filePath("NalogiMnozicna.xml");
    ASSERT_NO_FATAL_FAILURE(pisecpara::zapisiStare({a, b}));
    ASSERT_TRUE(
        pisecpara::ubit(pisecpara::pisiPar(a, b, [] { okvare::ubij(okvare::Vrsta::Preimenovanje, 2); })));
    const pid_t start = ::fork();
    if (start == 0) {
        paths::obnoviPrekinjene({dir.path()}, [](const QStringList &) { std::raise(SIGKILL); });
        ::_exit(0);
    }
    ASSERT_TRUE(pisecpara::ubit(start));
    EXPECT_EQ(vsebina(a), "staro") << "the killed start put the pair back";
    QStringList povedano;
    paths::obnoviPrekinjene({dir.path()}, [&](const QStringList &t) { povedano = t; });
    ASSERT_EQ(povedano.size(), 1) << povedano.join("\n").toStdString();
    EXPECT_TRUE(povedano[0].contains("BANKART.TXT") && povedano[0].contains("prejšnje datoteke"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(", ").toStdString(),
              "BANKART.TXT, NalogiMnozicna.xml");
    EXPECT_TRUE(paths::obnoviPrekinjene({dir.path()}).isEmpty());
}

} // namespace

namespace
{

// The folders behave as a file system without hard links while it lives.
struct BrezPovezav {
    explicit BrezPovezav(bool da) { okvare::brezPovezav(da); }
    ~BrezPovezav() { okvare::brezPovezav(false); }
};

// A pair written over its old files, and a single file, with the n-th write, sync, rename or second
// name failing, for every n, on a file system with hard links and on one without: each old file
// stays (never removed unless it was kept aside), or all are new; nothing of the writer is left.
// Failing from the n-th on (the undo's renames and removals too): a write told failed whose undo
// failed says the files may be half written, and the next start puts the old files back.
TEST(CelaDatoteka, AnOldFileThatCannotBeKeptAsideIsNeverRemoved)
{
    for (const bool naprej : {false, true}) {
        for (const bool povezave : {true, false}) {
            const BrezPovezav brez(!povezave);
            for (const int datotek : {1, 2}) {
                for (const okvare::Vrsta vrsta :
                     {okvare::Vrsta::Pisanje, okvare::Vrsta::Sinhronizacija, okvare::Vrsta::Preimenovanje,
                      okvare::Vrsta::Povezava, okvare::Vrsta::Odstranitev}) {
                    if (vrsta == okvare::Vrsta::Odstranitev && !naprej)
                        continue; // once: the notes' own test
                    for (long n = 1;; ++n) {
                        SCOPED_TRACE(::testing::Message() << (naprej ? "from the n-th on, " : "once, ")
                                                          << (povezave ? "links, " : "no links, ") << datotek
                                                          << " files, kind " << int(vrsta) << ", n " << n);
                        QTemporaryDir dir;
                        const QStringList poti =
                            QStringList{dir.filePath("BANKART.TXT"), dir.filePath("ZBS.XML")}.mid(0, datotek);
                        ASSERT_NO_FATAL_FAILURE(pisecpara::zapisiStare(poti, true));
                        std::list<paths::CelaDatoteka> d;
                        QList<paths::CelaDatoteka *> vse;
                        for (const QString &p : poti) {
                            vse << &d.emplace_back(p);
                            ASSERT_TRUE(vse.last()->open(QIODevice::WriteOnly) &&
                                        vse.last()->write("novo") == 4 && vse.last()->pripravi());
                        }
                        okvare::nastavi(vrsta, n, vrsta == okvare::Vrsta::Povezava ? EPERM : EIO, naprej);
                        const rv::Izid izid = paths::postaviSkupaj(vse);
                        const bool sprozena = okvare::sprozena();
                        okvare::ponastavi();
                        if (naprej) {
                            const bool napol = izid.besedilo().contains("morda zapisane le deloma");
                            const QString start = paths::obnoviPrekinjene({dir.path()}).join('\n');
                            EXPECT_EQ(start.contains("Vrnjene so prejšnje datoteke"), napol)
                                << start.toStdString();
                            for (const QString &p : poti)
                                EXPECT_EQ(vsebina(p),
                                          izid.opravljeno() ? QByteArray("novo") : "staro " + p.toUtf8())
                                    << izid.besedilo().toStdString();
                            EXPECT_EQ(QDir(dir.path())
                                          .entryList(QDir::Files | QDir::Hidden)
                                          .join(", ")
                                          .toStdString(),
                                      datotek == 1 ? "BANKART.TXT" : "BANKART.TXT, ZBS.XML");
                            if (!sprozena || n > 20)
                                break;
                            continue;
                        }
                        int novih = 0;
                        for (const QString &p : poti)
                            novih += vsebina(p) == "novo" ? 1 : 0;
                        EXPECT_EQ(
                            QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(", ").toStdString(),
                            datotek == 1 ? "BANKART.TXT" : "BANKART.TXT, ZBS.XML");
                        if (izid.opravljeno()) {
                            EXPECT_EQ(novih, datotek);
                        } else {
                            EXPECT_TRUE(sprozena) << izid.besedilo().toStdString();
                            for (const QString &p : poti)
                                EXPECT_EQ(vsebina(p), "staro " + p.toUtf8()) << izid.besedilo().toStdString();
                            EXPECT_TRUE(izid.besedilo().contains(paths::sistemskiRazlog(EIO)))
                                << izid.besedilo().toStdString();
                        }
                        if (!sprozena || n > 20)
                            break;
                    }
                }
            }
        }
    }
}

// An old file that can be kept aside neither by a second name nor by a copy (something under the
// kept name that cannot be removed) refuses the files before anything is replaced, naming it.
TEST(CelaDatoteka, AKeptNameThatCannotBeTakenRefusesTheFilesAndNamesIt)
{
    for (const bool povezave : {true, false}) {
        SCOPED_TRACE(povezave ? "links" : "no links");
        const BrezPovezav brez(!povezave);
        QTemporaryDir dir;
        const QString a = dir.filePath("BANKART.TXT"), b = dir.filePath("ZBS.XML");
        ASSERT_NO_FATAL_FAILURE(pisecpara::zapisiStare({a, b}, true));
        ASSERT_TRUE(QDir(dir.path()).mkdir("ZBS.XML.rv-prej"));
        paths::CelaDatoteka fa(a), fb(b);
        ASSERT_TRUE(fa.open(QIODevice::WriteOnly) && fa.write("novo") == 4 && fa.pripravi() &&
                    fb.open(QIODevice::WriteOnly) && fb.write("novo") == 4 && fb.pripravi());
        const rv::Izid izid = paths::postaviSkupaj({&fa, &fb});
        EXPECT_FALSE(izid.opravljeno());
        EXPECT_TRUE(izid.besedilo().contains(QDir::toNativeSeparators(b + ".rv-prej")) &&
                    izid.besedilo().contains("niso zapisane"))
            << izid.besedilo().toStdString();
        EXPECT_EQ(vsebina(a), "staro " + a.toUtf8());
        EXPECT_EQ(vsebina(b), "staro " + b.toUtf8());
        EXPECT_EQ(QDir(dir.path())
                      .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                      .join(", ")
                      .toStdString(),
                  "BANKART.TXT, ZBS.XML, ZBS.XML.rv-prej");
    }
}

// A pair killed at every write, sync, rename and second name of placing it (with hard links and
// without), then the next start: the pair stands all old or all new, nothing of the group is left,
// and the operator is told only what was done: the old files put back only where a new file had
// taken a place, else that the files stand as they were.
TEST(CelaDatoteka, AKillAtEveryStepIsToldAsWhatTheStartDid)
{
    for (const bool povezave : {true, false}) {
        for (const okvare::Vrsta vrsta : {okvare::Vrsta::Pisanje, okvare::Vrsta::Sinhronizacija,
                                          okvare::Vrsta::Preimenovanje, okvare::Vrsta::Povezava}) {
            for (long n = 1; n < 20; ++n) {
                SCOPED_TRACE(::testing::Message()
                             << (povezave ? "links" : "no links") << ", kind " << int(vrsta) << ", n " << n);
                const BrezPovezav brez(!povezave);
                QTemporaryDir dir, druga;
                const QString a = dir.filePath("BANKART.TXT"), b = druga.filePath("ZbsMnozicnaPlacila_1.xml");
                ASSERT_NO_FATAL_FAILURE(pisecpara::zapisiStare({a, b}));
                const pid_t otrok = pisecpara::pisiPar(a, b, [&] { okvare::ubij(vrsta, n); });
                int stanje = 0;
                ASSERT_EQ(::waitpid(otrok, &stanje, 0), otrok);
                if (WIFEXITED(stanje)) {
                    EXPECT_EQ(WEXITSTATUS(stanje), 0);
                    break; // placed without reaching the n-th step
                }
                ASSERT_TRUE(WIFSIGNALED(stanje) && WTERMSIG(stanje) == SIGKILL) << stanje;
                const bool noviPrej = vsebina(a) == "novo" || vsebina(b) == "novo";
                const QString vse = paths::obnoviPrekinjene({dir.path(), druga.path()}).join('\n');
                const bool noviPo = vsebina(a) == "novo";
                EXPECT_EQ(vsebina(b), vsebina(a)) << "a new file beside an old one";
                // (Without a file that has no name, a temporary file whose writer is gone goes too.)
                auto ostalo = [&](const QString &mapa) {
                    return QDir(mapa).entryList(QDir::Files | QDir::Hidden).join(", ").toStdString();
                };
                EXPECT_EQ(ostalo(dir.path()), "BANKART.TXT");
                EXPECT_EQ(ostalo(druga.path()), "ZbsMnozicnaPlacila_1.xml");
                EXPECT_EQ(vse.contains("Vrnjene so prejšnje datoteke"), noviPrej && !noviPo)
                    << vse.toStdString();
                if (!vse.isEmpty() && !vse.contains("Vrnjene so")) {
                    EXPECT_TRUE(vse.contains("ostale, kakršne so bile")) << vse.toStdString();
                }
                EXPECT_TRUE(paths::obnoviPrekinjene({dir.path(), druga.path()}).isEmpty());
            }
        }
    }
}

// A pair placed whole whose notes cannot all be removed afterwards (once, or every removal from the
// n-th on, the old files' too): a write told done is never undone by the next start, which never says
// it put old files back; a write whose notes would all stay is undone and refused, naming the note.
TEST(CelaDatoteka, ANoteThatCannotBeRemovedAfterThePairStandsNeverUndoesAWriteToldDone)
{
    const struct {
        long n;      // the removal that fails: the first or the second note
        bool naprej; // and every later one (the kept old files', the retry's)
        bool opravljeno;
        const char *start; // what the start says, in part, or nothing
    } primeri[] = {
        {1, false, false, nullptr},
        {1, true, false, "ostale, kakršne so bile"},
        {2, false, true, nullptr},
        {2, true, true, nullptr},
    };
    for (const bool povezave : {true, false}) {
        const BrezPovezav brez(!povezave);
        for (const auto &p : primeri) {
            SCOPED_TRACE(::testing::Message() << (povezave ? "links" : "no links") << ", removal " << p.n
                                              << (p.naprej ? " and on" : " once"));
            QTemporaryDir dir, druga;
            const QString a = dir.filePath("BANKART.TXT"), b = druga.filePath("ZbsMnozicnaPlacila_1.xml");
            ASSERT_NO_FATAL_FAILURE(pisecpara::zapisiStare({a, b}));
            paths::CelaDatoteka fa(a), fb(b);
            ASSERT_TRUE(fa.open(QIODevice::WriteOnly) && fa.write("novo") == 4 && fa.pripravi() &&
                        fb.open(QIODevice::WriteOnly) && fb.write("novo") == 4 && fb.pripravi());
            okvare::nastavi(okvare::Vrsta::Odstranitev, p.n, EIO, p.naprej);
            const rv::Izid izid = paths::postaviSkupaj({&fa, &fb});
            ASSERT_TRUE(okvare::sprozena());
            okvare::ponastavi();
            const QByteArray pricakovano = p.opravljeno ? "novo" : "staro";
            EXPECT_EQ(izid.opravljeno(), p.opravljeno) << izid.besedilo().toStdString();
            if (!p.opravljeno) {
                EXPECT_EQ(izid.besedilo(),
                          QStringLiteral("Oznake %1 ni mogoče odstraniti (%2); datoteke niso "
                                         "zapisane.")
                              .arg(QDir::toNativeSeparators(a + ".rv-skupina"), paths::sistemskiRazlog(EIO)));
            }
            EXPECT_EQ(vsebina(a), pricakovano);
            EXPECT_EQ(vsebina(b), pricakovano);
            // The next start keeps what the write told.
            const QString vse = paths::obnoviPrekinjene({dir.path(), druga.path()}).join('\n');
            EXPECT_FALSE(vse.contains("Vrnjene so")) << vse.toStdString();
            if (p.start) {
                EXPECT_TRUE(vse.contains(QString::fromUtf8(p.start))) << vse.toStdString();
            } else {
                EXPECT_TRUE(vse.isEmpty()) << vse.toStdString();
            }
            EXPECT_EQ(vsebina(a), pricakovano);
            EXPECT_EQ(vsebina(b), pricakovano);
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(", ").toStdString(),
                      "BANKART.TXT");
            EXPECT_EQ(QDir(druga.path()).entryList(QDir::Files | QDir::Hidden).join(", ").toStdString(),
                      "ZbsMnozicnaPlacila_1.xml");
            EXPECT_TRUE(paths::obnoviPrekinjene({dir.path(), druga.path()}).isEmpty());
        }
    }
}

// A group with nothing to put back in a folder the operator may not write: the start says that the
// files stand as they were, and names each note it could not remove with the system's reason.
TEST(CelaDatoteka, AGroupWithNothingToPutBackInAFolderThatCannotBeWrittenIsToldSo)
{
    QTemporaryDir dir;
    const QString a = dir.filePath("BANKART.TXT"), b = dir.filePath("NalogiMnozicna.xml");
    ASSERT_NO_FATAL_FAILURE(pisecpara::zapisiStare({a, b}));
    // Killed before its first rename: both old files stand, the notes beside them.
    ASSERT_TRUE(
        pisecpara::ubit(pisecpara::pisiPar(a, b, [] { okvare::ubij(okvare::Vrsta::Preimenovanje, 1); })));
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        const std::optional<QStringList> povedano = startVMapiSamoZaBranje(dir.path());
        ASSERT_TRUE(povedano.has_value()) << "the folder could not be made read-only for the start";
        const QString vse = povedano->join('\n');
        EXPECT_FALSE(vse.contains("Vrnjene so")) << vse.toStdString();
        EXPECT_TRUE(vse.contains("ostale, kakršne so bile")) << vse.toStdString();
        for (const QString &p : {a, b}) {
            EXPECT_TRUE(vse.contains(
                QStringLiteral("Oznake %1 ni mogoče odstraniti: %2")
                    .arg(QDir::toNativeSeparators(p + ".rv-skupina"), paths::sistemskiRazlog(EACCES))))
                << vse.toStdString();
        }
        EXPECT_EQ(vsebina(a), "staro");
        EXPECT_EQ(vsebina(b), "staro");
    }
    const QStringList povedano = paths::obnoviPrekinjene({dir.path()});
    EXPECT_EQ(povedano.size(), 1) << povedano.join('\n').toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(", ").toStdString(),
              "BANKART.TXT, NalogiMnozicna.xml");
}

} // namespace
