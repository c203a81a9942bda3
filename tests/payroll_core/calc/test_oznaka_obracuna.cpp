// The run's mark under faults: a failing write, a full disk, a cancel, a missing
// code and a killed process after the n-th employee leave the run unmarked and
// every employee whole, either calculated anew or as he was; two processes
// calculating one run take turns.

#include "IzracunNa.h"
#include "Okvare.h"
#include "SistemskiRazlog.h"
#include "calc/ZaklepObracuna.h"
#include "db/DbError.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

using calctest::IzracunJedro;
using payroll::calc::ImetnikObracuna;
using payroll::calc::IzracunPlace;
using payroll::calc::PovratniKlici;
using payroll::calc::ZaklepObracuna;

const QString janOzn = QStringLiteral("2024-01-31");
constexpr int kZaposlenih = 20;

QString oznakaZaposlenega(int i)
{
    return QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
}

// A disk that fills up on demand: every file SQLite opens while this is the default VFS
// (the database, its journal, its log) writes through a copy of its methods whose write
// fails while `poln` is set.
struct PolnDisk {
    static inline std::atomic<bool> poln{false};
    static inline sqlite3_vfs *spodnji = nullptr;
    static inline sqlite3_vfs vfs{};
    // The unix VFS gives a database and its side files methods of their own; each kind has
    // its copy here, beside the original.
    static inline std::vector<std::pair<const sqlite3_io_methods *, std::unique_ptr<sqlite3_io_methods>>>
        kopije;

    static const sqlite3_io_methods *pravi(const sqlite3_file *f)
    {
        for (const auto &[original, kopija] : kopije)
            if (f->pMethods == kopija.get())
                return original;
        return f->pMethods;
    }
    static int pisi(sqlite3_file *f, const void *b, int n, sqlite3_int64 odmik)
    {
        return poln ? SQLITE_FULL : pravi(f)->xWrite(f, b, n, odmik);
    }
    static int odpri(sqlite3_vfs *, sqlite3_filename ime, sqlite3_file *f, int zastavice, int *izhod)
    {
        const int rc = spodnji->xOpen(spodnji, ime, f, zastavice, izhod);
        if (rc != SQLITE_OK || !f->pMethods)
            return rc;
        auto k =
            std::find_if(kopije.begin(), kopije.end(), [&](const auto &p) { return p.first == f->pMethods; });
        if (k == kopije.end()) {
            auto m = std::make_unique<sqlite3_io_methods>(*f->pMethods);
            m->xWrite = pisi;
            kopije.emplace_back(f->pMethods, std::move(m));
            k = kopije.end() - 1;
        }
        f->pMethods = k->second.get();
        return rc;
    }
    PolnDisk()
    {
        poln = false;
        spodnji = sqlite3_vfs_find(nullptr);
        vfs = *spodnji;
        vfs.zName = "polndisk";
        vfs.pNext = nullptr;
        vfs.xOpen = odpri;
        sqlite3_vfs_register(&vfs, 1);
    }
    ~PolnDisk()
    {
        poln = false;
        sqlite3_vfs_register(spodnji, 1);
        sqlite3_vfs_unregister(&vfs);
    }
};

class OznakaObracuna : public IzracunJedro
{
protected:
    void SetUp() override
    {
        IzracunFixture::SetUp();
        lestvica2012();
        obracun(janOzn, "P", 1);
        vp("30", "V", "", "10", 50);
        cn().beginTrans();
        for (int i = 1; i <= kZaposlenih; ++i) {
            zaposleni(oznakaZaposlenega(i));
            vrstica(oznakaZaposlenega(i), janOzn, "30", 0, QVariant(), 1000);
        }
        cn().commitTrans();
    }
    // The whole run calculated and marked by "ana" at `prej` %; the pay type then goes to `potem` %.
    void obracunanPrej(int prej, int potem)
    {
        cn().execute("UPDATE vp SET procent = ? WHERE sifra = '30'", {prej});
        IzracunPlace izr(cn(), 2, "ana");
        izr.pripravi(QDate::fromString(janOzn, Qt::ISODate));
        ASSERT_TRUE(izr.izracunaj({}, {}, {}).oznacen);
        ASSERT_EQ(oznaka(), "O|ana");
        cn().execute("UPDATE vp SET procent = ? WHERE sifra = '30'", {potem});
    }
    // The run's status and the user it names.
    QString oznaka()
    {
        const auto r = vrsta("SELECT status, uporabnik FROM datumobr WHERE datumo = ?", {janOzn});
        return r[0].toString() + "|" + r[1].toString();
    }
    // Each employee's pay; -1 where his line and his tax row disagree (half written).
    QList<int> zneski()
    {
        QList<int> out;
        for (int i = 1; i <= kZaposlenih; ++i) {
            const auto r = vrsta("SELECT v.vrednost, COUNT(p.delavec), MAX(p.osnova) FROM prometvp v "
                                 "LEFT JOIN prometp p ON p.delavec = v.delavec AND p.sifra = '99' "
                                 "WHERE v.delavec = ? GROUP BY v.vrednost",
                                 {oznakaZaposlenega(i)});
            const bool cel = r[1].toInt() == 1 && r[2].toDouble() == r[0].toDouble();
            out << (cel ? r[0].toInt() : -1);
        }
        return out;
    }
    static QList<int> zneski(int prvih, int prvi, int ostali)
    {
        QList<int> out;
        for (int i = 1; i <= kZaposlenih; ++i)
            out << (i <= prvih ? prvi : ostali);
        return out;
    }
    // The test program itself, started again to run the second process's part below.
    static std::unique_ptr<QProcess> drugiProces(const QString &baza, const QString &uporabnik, int ubijPo,
                                                 int zamikMs, const QString &znak)
    {
        auto p = std::make_unique<QProcess>();
        p->setProgram(QCoreApplication::applicationFilePath());
        p->setArguments({"--gtest_filter=DrugiProces.IzracunaObracun"});
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("RV_DRUGI_BAZA", baza);
        e.insert("RV_DRUGI_UPORABNIK", uporabnik);
        e.insert("RV_DRUGI_UBIJ_PO", QString::number(ubijPo));
        e.insert("RV_DRUGI_ZAMIK_MS", QString::number(zamikMs));
        e.insert("RV_DRUGI_ZNAK", znak);
        p->setProcessEnvironment(e);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start();
        return p;
    }
};

TEST_F(OznakaObracuna, AFaultAfterTheEighthEmployeeLeavesTheRunUnmarkedAndEveryEmployeeWhole)
{
    enum Napaka { PisanjeNeuspe, Prekinitev, ManjkaVrsta };
    struct Primer {
        Napaka napaka;
        bool naprej;
        int obdelanih, vprasanj;
        QString vzrok;
        QList<int> zneski;
    } primeri[] = {
        // The operator goes on after the first failure; the same fault at the next one stops the run.
        {PisanjeNeuspe, true, 8, 1, "database or disk is full", zneski(8, 600, 500)},
        {PisanjeNeuspe, false, 8, 1, "database or disk is full", zneski(8, 600, 500)},
        {Prekinitev, true, 8, 0, "obračun je bil prekinjen", zneski(8, 600, 500)},
        {ManjkaVrsta, true, 19, 1, "Zaposleni 000009: manjka vrsta plačila s šifro: XX",
         zneski(20, 600, 0).mid(0, 8) + QList<int>{500} + zneski(20, 600, 0).mid(9)},
    };
    for (const Primer &p : primeri) {
        obracunanPrej(50, 60);
        if (p.napaka == PisanjeNeuspe)
            testsupport::naDatoteki(cn()).execute(
                "CREATE TRIGGER poln BEFORE INSERT ON prometp WHEN NEW.delavec > '000008' "
                "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
        if (p.napaka == ManjkaVrsta)
            cn().execute("UPDATE prometvp SET vp = 'XX' WHERE delavec = '000009'");
        IzracunPlace izr(cn(), 2, "marko");
        izr.pripravi(QDate::fromString(janOzn, Qt::ISODate));
        PovratniKlici k;
        int vprasanj = 0;
        k.napaka = [&](const QString &, const QString &) {
            ++vprasanj;
            return p.naprej;
        };
        int pred = 0;
        k.prekinjeno = [&] { return p.napaka == Prekinitev && pred++ == 8; };
        const auto izid = izr.izracunaj({}, {}, k);
        EXPECT_EQ(izid.obdelanih, p.obdelanih) << p.napaka;
        EXPECT_EQ(izid.izbranih, kZaposlenih) << p.napaka;
        EXPECT_EQ(izid.ostalo(), kZaposlenih - p.obdelanih) << p.napaka;
        EXPECT_EQ(vprasanj, p.vprasanj) << p.napaka;
        EXPECT_EQ(izid.vzrok, p.vzrok) << p.napaka;
        EXPECT_FALSE(izid.oznacen) << p.napaka;
        // Unmarked, naming who began it; nobody's line is half written.
        EXPECT_EQ(oznaka(), "|marko") << p.napaka;
        EXPECT_EQ(zneski(), p.zneski) << p.napaka;

        // Without the fault the next calculation completes and marks the run.
        testsupport::naDatoteki(cn()).execute("DROP TRIGGER IF EXISTS poln");
        cn().execute("UPDATE prometvp SET vp = '30' WHERE delavec = '000009'");
        izr.pripravi(QDate::fromString(janOzn, Qt::ISODate));
        EXPECT_TRUE(izr.izracunaj({}, {}, {}).oznacen) << p.napaka;
        EXPECT_EQ(oznaka(), "O|marko") << p.napaka;
        EXPECT_EQ(zneski(), zneski(20, 600, 0)) << p.napaka;
    }
}

TEST_F(OznakaObracuna, AFullDiskStopsTheRunAtTheSecondFailureAndLeavesItUnmarked)
{
    obracunanPrej(50, 60);
    session.cnRV.reset();
    session.cnRVshape.reset();
    PolnDisk disk;
    {
        db::Connection cn;
        cn.openFile(dir.filePath("RV.MDB"));
        IzracunPlace izr(cn, 2, "marko");
        izr.pripravi(QDate::fromString(janOzn, Qt::ISODate));
        PovratniKlici k;
        QStringList vprasanja;
        k.napaka = [&](const QString &, const QString &opis) {
            vprasanja << opis;
            return true;
        };
        k.napredek = [&](const QString &, int i, int) { PolnDisk::poln = i >= 8; };
        const auto izid = izr.izracunaj({}, {}, k);
        PolnDisk::poln = false;
        EXPECT_EQ(izid.obdelanih, 8);
        EXPECT_EQ(izid.napak, 2);
        EXPECT_EQ(izid.ostalo(), 12);
        EXPECT_EQ(izid.vzrok, "database or disk is full");
        EXPECT_EQ(vprasanja, QStringList{"Zaposleni 000009: database or disk is full"});
        EXPECT_FALSE(izid.oznacen);
    }
    session.cnRV = std::make_shared<db::Connection>();
    session.cnRV->openFile(dir.filePath("RV.MDB"));
    EXPECT_EQ(oznaka(), "|marko");
    EXPECT_EQ(zneski(), zneski(8, 600, 500));
}

TEST_F(OznakaObracuna, AProcessKilledAfterTheEighthEmployeeLeavesTheRunUnmarkedAndUnlocked)
{
    obracunanPrej(50, 60);
    auto p = drugiProces(dir.filePath("RV.MDB"), "janez", 8, 0, {});
    ASSERT_TRUE(p->waitForFinished(60000));
    EXPECT_EQ(p->exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(oznaka(), "|janez");
    EXPECT_EQ(zneski(), zneski(8, 600, 500));
    // The dead process holds nothing: the run is calculated at once, without waiting.
    IzracunPlace izr(cn(), 2, "marko");
    izr.pripravi(QDate::fromString(janOzn, Qt::ISODate));
    PovratniKlici k;
    bool zaseden = false;
    k.zaseden = [&](const ImetnikObracuna &) { return zaseden = true; };
    EXPECT_TRUE(izr.izracunaj({}, {}, k).oznacen);
    EXPECT_FALSE(zaseden);
    EXPECT_EQ(oznaka(), "O|marko");
    EXPECT_EQ(zneski(), zneski(20, 600, 0));
}

TEST_F(OznakaObracuna, TwoProcessesCalculatingOneRunTakeTurns)
{
    struct Primer {
        bool caka;
        int procent;
        QString oznaka;
        int obdelanih;
    } primeri[] = {{true, 60, "O|marko", kZaposlenih}, {false, 70, "O|janez", 0}};
    for (const Primer &c : primeri) {
        obracunanPrej(50, c.procent);
        const QString znak = dir.filePath(QStringLiteral("zacel%1").arg(c.procent));
        auto p = drugiProces(dir.filePath("RV.MDB"), "janez", -1, 40, znak);
        for (int i = 0; i < 1200 && !QFileInfo::exists(znak); ++i)
            QThread::msleep(50);
        ASSERT_TRUE(QFileInfo::exists(znak));
        const QDateTime zdaj = QDateTime::currentDateTime();
        IzracunPlace izr(cn(), 2, "marko");
        izr.pripravi(QDate::fromString(janOzn, Qt::ISODate));
        PovratniKlici k;
        QList<ImetnikObracuna> imetniki;
        k.zaseden = [&](const ImetnikObracuna &im) {
            imetniki << im;
            // Seen held: the other process goes on.
            QFile(znak + ".naprej").open(QIODevice::WriteOnly);
            return c.caka;
        };
        const auto izid = izr.izracunaj({}, {}, k);
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0);
        // Told who calculates it, and since when.
        ASSERT_EQ(imetniki.size(), 1) << c.caka;
        EXPECT_EQ(imetniki[0].uporabnik, "janez");
        EXPECT_LE(qAbs(imetniki[0].od.secsTo(zdaj)), 60);
        EXPECT_EQ(izid.zaseden, !c.caka);
        EXPECT_EQ(izid.obdelanih, c.obdelanih);
        EXPECT_EQ(oznaka(), c.oznaka);
        EXPECT_EQ(zneski(), zneski(20, c.procent * 10, 0));
    }
}

// A run of twenty commits each employee on his own, once, and reads who has something of the run to
// undo once, under the run's lock: not again for a run just prepared.
TEST_F(OznakaObracuna, ARunCommitsEachEmployeeOnceAndReadsWhoHasPostingsOnce)
{
    sqlite3 *h = cn().sqliteHandle();
    if (!h)
        GTEST_SKIP() << "the statements are counted on SQLite";
    std::map<std::string, int> stavki;
    auto sled = [](unsigned, void *c, void *p, void *) {
        (*static_cast<std::map<std::string, int> *>(c))[sqlite3_sql(static_cast<sqlite3_stmt *>(p))]++;
        return 0;
    };
    sqlite3_trace_v2(h, SQLITE_TRACE_STMT, sled, &stavki);
    IzracunPlace izr(cn(), 2, "ana");
    izr.pripravi(QDate::fromString(janOzn, Qt::ISODate));
    const bool oznacen = izr.izracunaj({}, {}, {}).oznacen;
    sqlite3_trace_v2(h, 0, nullptr, nullptr);
    ASSERT_TRUE(oznacen);
    EXPECT_EQ(stavki["SAVEPOINT rv_0"], kZaposlenih);
    EXPECT_EQ(stavki["RELEASE SAVEPOINT rv_0"], kZaposlenih);
    EXPECT_EQ(stavki["SELECT DISTINCT DELAVEC FROM odtegdel WHERE aktiven = 'D'"], 1);
    EXPECT_EQ(zneski(), zneski(20, 500, 0));
}

TEST_F(OznakaObracuna, ARunIsLockedByOneConnectionAtATimeAndItsNeighboursAreFree)
{
    db::Connection drugi;
    drugi.openFile(dir.filePath("RV.MDB"));
    const QDateTime od(QDate(2024, 2, 1), QTime(8, 30, 15));
    ZaklepObracuna prvi(cn(), QDate(2024, 1, 31));
    ASSERT_TRUE(prvi.zakleni("ana", od));
    ZaklepObracuna isti(drugi, QDate(2024, 1, 31)), sosednji(drugi, QDate(2024, 2, 29));
    EXPECT_FALSE(isti.zakleni("marko", QDateTime::currentDateTime()));
    EXPECT_EQ(isti.imetnik().uporabnik, "ana");
    EXPECT_EQ(isti.imetnik().od, od);
    EXPECT_TRUE(isti.napaka().isEmpty());
    EXPECT_TRUE(sosednji.zakleni("marko", QDateTime::currentDateTime()));
    prvi.spusti();
    EXPECT_TRUE(isti.zakleni("marko", QDateTime::currentDateTime()));
    isti.spusti();
    sosednji.spusti();
    // Nothing is left beside the database.
    EXPECT_FALSE(
        QFileInfo::exists(ZaklepObracuna::datotekaZaklepa(dir.filePath("RV.MDB"), QDate(2024, 1, 31))));
}

// A holder that cannot write his name does not keep the run: another workstation would
// show an empty name as who calculates. The lock is let go and the reason told.
TEST_F(OznakaObracuna, ARunWhoseHolderCannotBeWrittenIsNotLocked)
{
    ZaklepObracuna prvi(cn(), QDate(2024, 1, 31));
    okvare::nastavi(okvare::Vrsta::Pisanje, 1, ENOSPC);
    const bool zaklenjen = prvi.zakleni("ana", QDateTime(QDate(2024, 2, 1), QTime(8, 30)));
    const bool sprozena = okvare::sprozena();
    okvare::ponastavi();
    ASSERT_TRUE(sprozena);
    EXPECT_FALSE(zaklenjen);
    EXPECT_FALSE(prvi.zaklenjen());
    EXPECT_TRUE(prvi.napaka().contains(paths::sistemskiRazlog(ENOSPC))) << prvi.napaka().toStdString();
    db::Connection drugi;
    drugi.openFile(dir.filePath("RV.MDB"));
    ZaklepObracuna isti(drugi, QDate(2024, 1, 31));
    EXPECT_TRUE(isti.zakleni("marko", QDateTime::currentDateTime()));
    isti.spusti();
    // The calculation says why it did not start.
    IzracunPlace izr(cn(), 2, "ana");
    izr.pripravi(QDate(2024, 1, 31));
    PovratniKlici k;
    okvare::nastavi(okvare::Vrsta::Pisanje, 1, ENOSPC);
    EXPECT_THROW(izr.izracunaj({}, {}, k), db::DbError);
    okvare::ponastavi();
}

// The second process of the tests above; it runs only when they start it.
TEST(DrugiProces, IzracunaObracun)
{
    const QString baza = qEnvironmentVariable("RV_DRUGI_BAZA");
    if (baza.isEmpty())
        GTEST_SKIP() << "started only by the tests of the run's mark";
    db::Connection cn;
    cn.openFile(baza);
    IzracunPlace izr(cn, 2, qEnvironmentVariable("RV_DRUGI_UPORABNIK"));
    izr.pripravi(QDate::fromString(janOzn, Qt::ISODate));
    const int ubijPo = qEnvironmentVariableIntValue("RV_DRUGI_UBIJ_PO");
    const int zamik = qEnvironmentVariableIntValue("RV_DRUGI_ZAMIK_MS");
    const QString znak = qEnvironmentVariable("RV_DRUGI_ZNAK");
    PovratniKlici k;
    k.napredek = [&](const QString &, int i, int) {
        if (i == ubijPo)
            ::kill(::getpid(), SIGKILL);
        if (i == 0 && !znak.isEmpty()) {
            QFile f(znak);
            f.open(QIODevice::WriteOnly);
            // It holds the run until the test has seen it held, however slowly the test runs (a
            // minute at most).
            for (int t = 0; t < 1200 && !QFileInfo::exists(znak + ".naprej"); ++t)
                QThread::msleep(50);
        }
        QThread::msleep(zamik);
    };
    EXPECT_TRUE(izr.izracunaj({}, {}, k).oznacen);
}

} // namespace
