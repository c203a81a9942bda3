// Files put in place together: the put-back's plan, a cut group found again on a share mounted
// again or in a folder moved, two writers of a pair at once, what a writer that is gone left, and a
// write beside another user's cut group.

#include "CelaDatoteka.h"
#include "Okvare.h"
#include "PisecPara.h"
#include "SkupinaDatotek.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace skupina_test
{

using paths::skupina::ClanSkupine;
using paths::skupina::Nacrt;
using paths::skupina::Vidno;

QByteArray prebrano(const QString &pot)
{
    QFile f(pot);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ni datoteke>");
}

QString seznam(const QString &mapa)
{
    return QDir(mapa).entryList(QDir::Files | QDir::Hidden).join(", ");
}

// The folders behave as a file system without hard links while it lives.
struct BrezPovezav {
    explicit BrezPovezav(bool da) { okvare::brezPovezav(da); }
    ~BrezPovezav() { okvare::brezPovezav(false); }
};

// Every device number the writer sees moved while it lives: the folder as on a share mounted again.
struct DrugaNaprava {
    DrugaNaprava() { okvare::odmikNaprave(4097); }
    ~DrugaNaprava() { okvare::odmikNaprave(0); }
};

// The plan from the notes and what stands, without a file: per member "V" the kept old file back,
// "X" the new file goes, "S" the kept old file goes, "Z" the temporary file goes, "-" nothing.
TEST(SkupinaDatotek, ThePutBacksPlanFollowsTheNotesAndWhatStands)
{
    using O = Vidno::Oznaka;
    using P = Vidno::Pot;
    struct Clan {
        bool staro; // the writer found an old file (and kept it)
        Vidno v;
    };
    const struct {
        const char *primer;
        QList<Clan> clani;
        Nacrt::Kaj kaj;
        QStringList koraki;
        bool spremeni;
    } primeri[] = {
        {"cut after the first rename",
         {{true, {O::Enaka, P::Nova, true, false}}, {true, {O::Enaka, P::Stara, true, true}}},
         Nacrt::Vrni,
         {"V", "SZ"},
         true},
        {"cut before the first rename",
         {{true, {O::Enaka, P::Stara, true, true}}, {true, {O::Enaka, P::Stara, true, false}}},
         Nacrt::Vrni,
         {"SZ", "S"},
         false},
        {"a new file where there was none",
         {{false, {O::Enaka, P::Nova, false, false}}, {true, {O::Enaka, P::Stara, true, false}}},
         Nacrt::Vrni,
         {"X", "S"},
         true},
        {"none yet where there was none",
         {{false, {O::Enaka, P::Ni, false, true}}, {true, {O::Enaka, P::Stara, true, false}}},
         Nacrt::Vrni,
         {"Z", "S"},
         false},
        {"the old copy already back",
         {{true, {O::Enaka, P::Shranjena, false, false}}, {true, {O::Enaka, P::Nova, true, false}}},
         Nacrt::Vrni,
         {"-", "V"},
         true},
        {"a new file whose kept old file is gone",
         {{true, {O::Enaka, P::Nova, false, false}}, {true, {O::Enaka, P::Stara, true, false}}},
         Nacrt::Odlozi,
         {},
         false},
        {"another file stands",
         {{true, {O::Enaka, P::Tuja, true, false}}, {true, {O::Enaka, P::Stara, true, false}}},
         Nacrt::Odlozi,
         {},
         false},
        {"the old file gone",
         {{true, {O::Enaka, P::Ni, true, false}}, {true, {O::Enaka, P::Stara, true, false}}},
         Nacrt::Odlozi,
         {},
         false},
        {"a member's note held",
         {{true, {O::Enaka, P::Nova, true, false}}, {true, {O::Zaklenjena, P::Stara, true, false}}},
         Nacrt::Caka,
         {},
         false},
        {"held beats another's note",
         {{true, {O::Druga, P::Nova, true, false}}, {true, {O::Zaklenjena, P::Stara, true, false}}},
         Nacrt::Caka,
         {},
         false},
        {"another group's note beside a member",
         {{true, {O::Enaka, P::Nova, true, false}}, {true, {O::Druga, P::Stara, true, false}}},
         Nacrt::Odlozi,
         {},
         false},
        {"a member's note gone: whole, leftovers go",
         {{true, {O::Enaka, P::Nova, true, true}}, {true, {O::Brez, P::Nova, true, false}}},
         Nacrt::Cela,
         {"SZ", "S"},
         false},
        {"whole, but the kept old file beside another file stays",
         {{true, {O::Enaka, P::Tuja, true, false}}, {true, {O::Brez, P::Stara, true, true}}},
         Nacrt::Cela,
         {"-", "SZ"},
         false},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.primer);
        QList<ClanSkupine> clani;
        QList<Vidno> vidno;
        for (const Clan &c : p.clani) {
            ClanSkupine s;
            s.pot = QStringLiteral("/x/F%1").arg(clani.size());
            s.nova = "1:1:1:1";
            if (c.staro)
                s.stara = s.shranjena = "2:1:1:1";
            clani << s;
            vidno << c.v;
        }
        const Nacrt n = paths::skupina::nacrtuj(clani, vidno);
        EXPECT_EQ(n.kaj, p.kaj);
        QStringList koraki;
        for (const Nacrt::Korak &k : n.koraki) {
            QString t = QString(k.vrni ? "V" : "") + (k.odstrani ? "X" : "") + (k.odstraniStaro ? "S" : "") +
                        (k.odstraniZacasno ? "Z" : "");
            koraki << (t.isEmpty() ? QStringLiteral("-") : t);
        }
        EXPECT_EQ(koraki.join(' ').toStdString(), p.koraki.join(' ').toStdString());
        EXPECT_EQ(n.spremeni(), p.spremeni);
    }
}

// The notes of a cut group in the earlier version's form: each file named by its device and inode.
void vPrejsnjoObliko(const QString &oznaka, qulonglong naprava)
{
    QFile f(oznaka);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QByteArray> vrstice = f.readAll().split('\n');
    f.close();
    ASSERT_EQ(vrstice.value(0), QByteArray("rv-skupina 3"));
    vrstice[0] = "rv-skupina 2";
    for (qsizetype i = 1; i < vrstice.size(); ++i) {
        QList<QByteArray> d = vrstice[i].split('\t');
        for (qsizetype j = 2; j < d.size(); ++j)
            if (!d[j].isEmpty())
                d[j] = QByteArray::number(naprava) + ':' + d[j].split(':').first();
        vrstice[i] = d.join('\t');
    }
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(vrstice.join('\n'));
}

// A pair cut after its first rename (the first file new beside the old second one), then its folder
// seen on a share mounted again (another device, the inodes unchanged), or moved, or both, with this
// version's notes and with the earlier version's: the start, or the next write of the second file,
// puts the old pair back and leaves nothing of the group.
TEST(SkupinaDatotek, ACutPairIsPutBackAfterARemountOrAFolderMove)
{
    const struct {
        const char *primer;
        bool drugaNaprava, premik, prejsnja, start;
    } primeri[] = {
        {"remounted, start", true, false, false, true},
        {"remounted, write", true, false, false, false},
        {"moved, start", false, true, false, true},
        {"moved and remounted, write", true, true, false, false},
        {"earlier notes, remounted, start", true, false, true, true},
        {"earlier notes, moved, write", false, true, true, false},
    };
    for (const bool povezave : {true, false}) {
        const BrezPovezav brez(!povezave);
        for (const auto &p : primeri) {
            SCOPED_TRACE(::testing::Message() << p.primer << (povezave ? ", links" : ", no links"));
            QTemporaryDir koren;
            ASSERT_TRUE(QDir(koren.path()).mkdir("izmenjava"));
            QString mapa = koren.filePath("izmenjava");
            ASSERT_NO_FATAL_FAILURE(pisecpara::zapisiStare({mapa + "/BANKART.TXT", mapa + "/ZBS.XML"}));
            ASSERT_TRUE(pisecpara::ubit(pisecpara::pisiPar(
                mapa + "/BANKART.TXT", mapa + "/ZBS.XML",
                [] { okvare::ubij(okvare::Vrsta::Preimenovanje, 2); }, {"nov bankart", "nov xml"})));
            ASSERT_EQ(prebrano(mapa + "/BANKART.TXT"), QByteArray("nov bankart"));
            if (p.prejsnja) {
                struct stat s = {};
                ASSERT_EQ(::stat(QFile::encodeName(mapa).constData(), &s), 0);
                for (const char *ime : {"/BANKART.TXT.rv-skupina", "/ZBS.XML.rv-skupina"})
                    ASSERT_NO_FATAL_FAILURE(vPrejsnjoObliko(mapa + ime, qulonglong(s.st_dev)));
            }
            if (p.premik) {
                ASSERT_TRUE(QDir(koren.path()).rename("izmenjava", "premaknjena"));
                mapa = koren.filePath("premaknjena");
            }
            std::optional<DrugaNaprava> druga;
            if (p.drugaNaprava)
                druga.emplace();
            QStringList povedano;
            if (p.start) {
                povedano = paths::obnoviPrekinjene({mapa});
            } else {
                paths::CelaDatoteka f(mapa + "/ZBS.XML");
                ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << f.errorString().toStdString();
                f.opusti();
                povedano = paths::vzemiObnovljene();
            }
            ASSERT_EQ(povedano.size(), 1) << povedano.join('\n').toStdString();
            EXPECT_TRUE(povedano[0].contains("Vrnjene so prejšnje datoteke")) << povedano[0].toStdString();
            EXPECT_EQ(prebrano(mapa + "/BANKART.TXT"), QByteArray("staro"));
            EXPECT_EQ(prebrano(mapa + "/ZBS.XML"), QByteArray("staro"));
            EXPECT_EQ(seznam(mapa).toStdString(), "BANKART.TXT, ZBS.XML");
            EXPECT_TRUE(paths::obnoviPrekinjene({mapa}).isEmpty());
        }
    }
}

// A cut pair whose placed file was changed meanwhile (it is not the file the writer placed): the
// group is set aside, and the old file kept beside it stays with its note, told at every start and
// refusing a write of its file, until the operator removes it; never dropped without a word.
// A member that had no old file (its note has nothing to keep) loses its note at the first start; the
// kept old file of the other member still keeps its own note at every later start.
TEST(SkupinaDatotek, AKeptOldFileOfAGroupSetAsideStaysUntilTheOperatorRemovesIt)
{
    for (const bool povezave : {true, false})
        for (const bool obeStari : {true, false}) {
            SCOPED_TRACE(povezave ? "links" : "no links");
            SCOPED_TRACE(obeStari ? "both had old files" : "only BANKART.TXT had an old file");
            const BrezPovezav brez(!povezave);
            QTemporaryDir dir;
            const QString a = dir.filePath("BANKART.TXT"), b = dir.filePath("ZBS.XML");
            ASSERT_NO_FATAL_FAILURE(
                pisecpara::zapisiStare(obeStari ? QStringList{a, b} : QStringList{a}, true));
            ASSERT_TRUE(pisecpara::ubit(pisecpara::pisiPar(
                a, b, [] { okvare::ubij(okvare::Vrsta::Preimenovanje, 2); }, {"nov bankart", "nov xml"})));
            const struct timeval casa[2] = {{1000000000, 0}, {1000000000, 0}};
            ASSERT_EQ(::utimes(QFile::encodeName(a).constData(), casa), 0);
            for (int start = 0; start < 4; ++start) {
                SCOPED_TRACE(start);
                const QString vse = paths::obnoviPrekinjene({dir.path()}).join('\n');
                EXPECT_TRUE(vse.contains(QDir::toNativeSeparators(a + ".rv-prej")) &&
                            vse.contains("morda prekinjen na pol"))
                    << vse.toStdString();
                EXPECT_EQ(prebrano(a + ".rv-prej"), "staro " + a.toUtf8());
                EXPECT_TRUE(QFile::exists(a + ".rv-skupina"));
                EXPECT_EQ(prebrano(a), QByteArray("nov bankart"));
                if (obeStari) {
                    EXPECT_EQ(prebrano(b), "staro " + b.toUtf8());
                }
            }
            paths::CelaDatoteka f(a);
            EXPECT_FALSE(f.open(QIODevice::WriteOnly));
            EXPECT_TRUE(f.errorString().contains(QDir::toNativeSeparators(a + ".rv-prej")))
                << f.errorString().toStdString();
            paths::vzemiObnovljene();
            EXPECT_EQ(prebrano(a + ".rv-prej"), "staro " + a.toUtf8());
            // The operator's word: the kept old files removed, the notes go with the next start.
            ASSERT_TRUE(QFile::remove(a + ".rv-prej"));
            QFile::remove(b + ".rv-prej");
            // Where both kept old files stood, the other note was set aside too and is told once more.
            EXPECT_EQ(paths::obnoviPrekinjene({dir.path()}).isEmpty(), !obeStari);
            EXPECT_EQ(seznam(dir.path()).toStdString(), obeStari ? "BANKART.TXT, ZBS.XML" : "BANKART.TXT");
            EXPECT_TRUE(paths::obnoviPrekinjene({dir.path()}).isEmpty());
        }
}

// Two writers of the same pair let go at the same moment, many times, with hard links and without
// (old files kept by copy, as on a share): the pair is never mixed, a writer told done leaves its
// whole pair (unless the other was told done after it), one told failed leaves no file of its own,
// both told failed leave the old pair, and nothing of either writer is left.
TEST(SkupinaDatotek, TwoWritersOfAPairAtOnceNeverLeaveAMixedPair)
{
    for (const bool povezave : {true, false}) {
        const BrezPovezav brez(!povezave);
        for (int krog = 0; krog < 100; ++krog) {
            SCOPED_TRACE(::testing::Message() << (povezave ? "links" : "no links") << ", round " << krog);
            QTemporaryDir dir;
            const QString a = dir.filePath("BANKART.TXT"), b = dir.filePath("ZBS.XML");
            ASSERT_NO_FATAL_FAILURE(pisecpara::zapisiStare({a, b}));
            int cev[2];
            ASSERT_EQ(::pipe(cev), 0);
            // Each writer prepares its pair, then waits at the gate until both are let go.
            auto pisec = [&](const char *kdo) {
                return pisecpara::pisiPar(a, b,
                                          [&] {
                                              char c = 0;
                                              ::close(cev[1]);
                                              if (::read(cev[0], &c, 1) != 1)
                                                  ::_exit(3);
                                          },
                                          {QByteArray(kdo) + " bankart", QByteArray(kdo) + " xml"});
            };
            const pid_t prvi = pisec("prvi"), drugi = pisec("drugi");
            ::close(cev[0]);
            ASSERT_EQ(::write(cev[1], "xx", 2), 2);
            ::close(cev[1]);
            int s1 = 0, s2 = 0;
            ASSERT_EQ(::waitpid(prvi, &s1, 0), prvi);
            ASSERT_EQ(::waitpid(drugi, &s2, 0), drugi);
            ASSERT_TRUE(WIFEXITED(s1) && WEXITSTATUS(s1) <= 1) << s1;
            ASSERT_TRUE(WIFEXITED(s2) && WEXITSTATUS(s2) <= 1) << s2;
            const bool prviDa = WEXITSTATUS(s1) == 0, drugiDa = WEXITSTATUS(s2) == 0;
            const QByteArray va = prebrano(a), vb = prebrano(b);
            const QByteArray kdo = va.split(' ').first();
            EXPECT_EQ(vb, kdo + (kdo == "staro" ? "" : " xml"))
                << "a mixed pair: " << va.data() << " / " << vb.data();
            if (!prviDa && !drugiDa) {
                EXPECT_EQ(kdo, QByteArray("staro"));
            } else if (prviDa != drugiDa) {
                EXPECT_EQ(kdo, QByteArray(prviDa ? "prvi" : "drugi"));
            } else {
                EXPECT_NE(kdo, QByteArray("staro"));
            }
            EXPECT_EQ(seznam(dir.path()).toStdString(), "BANKART.TXT, ZBS.XML");
            EXPECT_TRUE(paths::obnoviPrekinjene({dir.path()}).isEmpty());
            if (::testing::Test::HasFailure())
                return;
        }
    }
}

// A writer killed while its temporary file has a name (a share without unnamed files) leaves it
// behind: the start, or the next write of that file, removes it; a live writer's temporary file,
// and names not in the writer's exact form, stay.
TEST(SkupinaDatotek, ATemporaryFileWhoseWriterIsGoneIsRemovedByTheStartOrTheNextWrite)
{
    const BrezPovezav brez(true);
    for (const bool start : {true, false}) {
        SCOPED_TRACE(start ? "start" : "write");
        QTemporaryDir dir;
        const QString a = dir.filePath("BANKART.TXT"), b = dir.filePath("ZBS.XML");
        ASSERT_NO_FATAL_FAILURE(pisecpara::zapisiStare(
            {a, a + ".Ab3xYz", a + ".rv-tmp.Ab12C", a + ".rv-tmp.Ab12Cd7", a + ".rv-tmp.Ab-2Cd"}));
        const pid_t otrok = ::fork();
        if (otrok == 0) {
            paths::CelaDatoteka f(a);
            if (!f.open(QIODevice::WriteOnly) || f.write("novo") != 4)
                ::_exit(2);
            okvare::ubij(okvare::Vrsta::Sinhronizacija, 1);
            f.pripravi();
            ::_exit(0);
        }
        ASSERT_TRUE(pisecpara::ubit(otrok));
        QStringList ostale =
            QDir(dir.path()).entryList({"BANKART.TXT.rv-tmp.??????"}, QDir::Files | QDir::Hidden);
        ostale.removeAll("BANKART.TXT.rv-tmp.Ab-2Cd");
        ASSERT_EQ(ostale.size(), 1) << ostale.join(", ").toStdString();
        // A writer of the other file at work in the same folder.
        paths::CelaDatoteka zivi(b);
        ASSERT_TRUE(zivi.open(QIODevice::WriteOnly) && zivi.write("novo") == 4);
        const QStringList zacasne =
            QDir(dir.path()).entryList({"ZBS.XML.rv-tmp.*"}, QDir::Files | QDir::Hidden);
        ASSERT_EQ(zacasne.size(), 1);
        if (start) {
            EXPECT_TRUE(paths::obnoviPrekinjene({dir.path()}).isEmpty());
        } else {
            EXPECT_EQ(paths::zapisiCelo(a, "novo"), QString());
        }
        QStringList stoji = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                    pricakovano = {"BANKART.TXT",
                                   "BANKART.TXT.Ab3xYz",
                                   "BANKART.TXT.rv-tmp.Ab-2Cd",
                                   "BANKART.TXT.rv-tmp.Ab12C",
                                   "BANKART.TXT.rv-tmp.Ab12Cd7",
                                   zacasne.first()};
        stoji.sort();
        pricakovano.sort();
        EXPECT_EQ(stoji.join(", ").toStdString(), pricakovano.join(", ").toStdString());
        EXPECT_TRUE(zivi.commit()) << zivi.errorString().toStdString();
        EXPECT_EQ(prebrano(b), QByteArray("novo"));
        EXPECT_EQ(prebrano(a), start ? QByteArray("staro") : QByteArray("novo"));
    }
}

// What `delo` tells, done in a process of its own as the user `uid` (root stays root): another
// workstation's user of a shared folder. Its lines, or nothing when the process could not become him.
std::optional<QStringList> kotUporabnik(uid_t uid, const std::function<QStringList()> &delo)
{
    int cev[2];
    if (::pipe(cev) != 0)
        return std::nullopt;
    const pid_t otrok = ::fork();
    if (otrok == 0) {
        ::close(cev[0]);
        if (uid != 0 && (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0))
            ::_exit(3);
        const QByteArray t = delo().join('\n').toUtf8();
        ::_exit(::write(cev[1], t.constData(), size_t(t.size())) == t.size() ? 0 : 4);
    }
    ::close(cev[1]);
    QByteArray t;
    char buf[4096];
    for (ssize_t r; otrok > 0 && (r = ::read(cev[0], buf, sizeof buf)) > 0;)
        t.append(buf, r);
    ::close(cev[0]);
    int stanje = 0;
    if (otrok <= 0 || ::waitpid(otrok, &stanje, 0) != otrok || !WIFEXITED(stanje) || WEXITSTATUS(stanje) != 0)
        return std::nullopt;
    return QString::fromUtf8(t).split('\n');
}

// In a folder two workstations' users write into, B's pair write cut after its first rename leaves
// his notes and kept old files. The operator's write there (one of the files alone, as an export to
// that name, or the pair; as root or as the folder's owner, who may remove anything in it) is refused
// with the same word and leaves every file of B's; B's next start puts his old files back and tells him.
TEST(SkupinaDatotek, AWriteBesideAnotherUsersCutGroupLeavesHisNotesAndKeptFiles)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Two users of one folder need a process that may become another user (root).";
    const uid_t drugi = 65534, lastnikMape = 65533;
    const struct {
        const char *primer;
        uid_t operater;
        bool par; // the pair written (else BANKART.TXT alone)
    } primeri[] = {
        {"one file, root", 0, false},
        {"one file, the folder's owner", lastnikMape, false},
        {"the pair, root", 0, true},
        {"the pair, the folder's owner", lastnikMape, true},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.primer);
        QTemporaryDir dir;
        const QByteArray m = QFile::encodeName(dir.path());
        ASSERT_EQ(::chown(m.constData(), lastnikMape, lastnikMape), 0);
        ASSERT_EQ(::chmod(m.constData(), 01777), 0);
        const QString a = dir.filePath("BANKART.TXT"), b = dir.filePath("ZBS.XML");
        ASSERT_NO_FATAL_FAILURE(pisecpara::zapisiStare({a, b}, true));
        for (const QString &s : {a, b}) {
            ASSERT_EQ(::chown(QFile::encodeName(s).constData(), drugi, drugi), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(s).constData(), 0666), 0);
        }
        // B's pair, killed at its second rename: his new BANKART.TXT beside his old ZBS.XML.
        const auto pisal = kotUporabnik(drugi, [&] {
            const ::testing::AssertionResult r = pisecpara::ubit(pisecpara::pisiPar(
                a, b, [] { okvare::ubij(okvare::Vrsta::Preimenovanje, 2); }, {"nov bankart", "nov xml"}));
            return QStringList{r ? QStringLiteral("ubit") : QString::fromUtf8(r.message())};
        });
        ASSERT_TRUE(pisal.has_value());
        ASSERT_EQ(pisal->join('\n').toStdString(), "ubit");
        const QStringList njegove = {
            a, b, a + ".rv-prej", b + ".rv-prej", a + ".rv-skupina", b + ".rv-skupina"};
        std::map<QString, QByteArray> prej;
        for (const QString &t : njegove)
            prej[t] = prebrano(t);
        ASSERT_EQ(prej[a], QByteArray("nov bankart"));
        ASSERT_EQ(prej[a + ".rv-prej"], "staro " + a.toUtf8());

        const auto operater = kotUporabnik(p.operater, [&] {
            QString razlog;
            if (!p.par) {
                razlog = paths::zapisiCelo(a, "izvoz");
            } else {
                paths::CelaDatoteka fa(a), fb(b);
                if (fa.open(QIODevice::WriteOnly) && fa.write("izvoz") == 5 && fa.pripravi() &&
                    fb.open(QIODevice::WriteOnly) && fb.write("izvoz") == 5 && fb.pripravi()) {
                    const rv::Izid izid = paths::postaviSkupaj({&fa, &fb});
                    razlog = izid.opravljeno() ? QString() : izid.besedilo();
                } else {
                    razlog = fa.errorString() + fb.errorString();
                }
            }
            return QStringList{razlog} + paths::vzemiObnovljene();
        });
        ASSERT_TRUE(operater.has_value());
        const QString razlog = operater->first(), povedano = operater->mid(1).join('\n');
        EXPECT_TRUE(razlog.contains(
            QStringLiteral("Ob datoteki %1 stoji oznaka drugega uporabnika (%2)")
                .arg(QDir::toNativeSeparators(a), QDir::toNativeSeparators(a + ".rv-skupina"))))
            << razlog.toStdString();
        // He was told that B's note stays where it is, and it does, with B's kept old file.
        EXPECT_TRUE(povedano.contains("ničesar ni spremenila in ostane, kjer je")) << povedano.toStdString();
        for (const QString &t : njegove)
            EXPECT_EQ(prebrano(t), prej[t]) << t.toStdString();
        EXPECT_EQ(seznam(dir.path()).toStdString(),
                  "BANKART.TXT, BANKART.TXT.rv-prej, BANKART.TXT.rv-skupina, "
                  "ZBS.XML, ZBS.XML.rv-prej, ZBS.XML.rv-skupina");

        const auto start = kotUporabnik(drugi, [&] { return paths::obnoviPrekinjene({dir.path()}); });
        ASSERT_TRUE(start.has_value());
        const QString vse = start->join('\n');
        EXPECT_TRUE(vse.contains("Vrnjene so prejšnje datoteke") && vse.contains(a) && vse.contains(b))
            << vse.toStdString();
        EXPECT_EQ(prebrano(a), "staro " + a.toUtf8());
        EXPECT_EQ(prebrano(b), "staro " + b.toUtf8());
        EXPECT_EQ(seznam(dir.path()).toStdString(), "BANKART.TXT, ZBS.XML");
    }
}

} // namespace skupina_test
