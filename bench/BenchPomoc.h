#pragma once
// What the benchmarks share: the size of a run, the folder of its database, the
// schema scripts, and a console reporter that keeps each benchmark's time for
// the ratio printed at the end.

#include "db/Connection.h"
#include "db/SqliteFunctions.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace benchpomoc
{

// RV_BENCH_ZAPOSLENIH makes a smaller run for a quick look.
inline int steviloZaposlenih(int privzeto = 10000)
{
    return qEnvironmentVariableIsSet("RV_BENCH_ZAPOSLENIH")
               ? qEnvironmentVariableIntValue("RV_BENCH_ZAPOSLENIH")
               : privzeto;
}

// The figures are of the work itself: commits wait for the disk's flush on an ordinary file system, so the
// database lives in memory-backed /dev/shm when there is one (RV_BENCH_DIR names another folder).
// `ime` begins the folder's name.
inline QString mapaBaze(const char *ime = "rvbench")
{
    const QString vzorec = QStringLiteral("/") + QLatin1String(ime) + QStringLiteral("XXXXXX");
    if (qEnvironmentVariableIsSet("RV_BENCH_DIR"))
        return qEnvironmentVariable("RV_BENCH_DIR") + vzorec;
    return QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") + vzorec
                                                              : QString();
}

// The program's empty database `ime` ("RV.MDB", ...) as the build leaves it beside the benchmarks, copied
// into the folder, writable; its path.
inline QString predloga(const QTemporaryDir &dir, const char *ime)
{
    const QString pot = dir.filePath(QString::fromLatin1(ime));
    QFile::copy(QCoreApplication::applicationDirPath() + "/../program/RVMDB/" + ime, pot);
    QFile::setPermissions(pot, QFile::ReadOwner | QFile::WriteOwner);
    return pot;
}

// One of the schema scripts of db/ ("rv.sql", "gk.sql", ...) run on the connection.
inline void izvediSkripto(db::Connection &c, const QString &ime)
{
    QFile f(QStringLiteral(RV_SOURCE_DIR "/db/") + ime);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("schema script not found");
    char *napaka = nullptr;
    if (sqlite3_exec(c.sqliteHandle(), f.readAll().constData(), nullptr, nullptr, &napaka) != SQLITE_OK)
        throw std::runtime_error(napaka ? napaka : "schema script failed");
}

// A new database file: the schema script of db/ (none when null), then the rows `napolni(c)` writes in one
// transaction.
template <typename Napolni> void novaBaza(const QString &pot, const char *skripta, Napolni napolni)
{
    db::Connection c;
    c.openFile(pot, true);
    c.execute("PRAGMA synchronous = OFF");
    if (skripta)
        izvediSkripto(c, QString::fromLatin1(skripta));
    c.beginTrans();
    napolni(c);
    c.commitTrans();
}

// The file RV.MDB in a temporary folder, filled once by `Napolni` and kept for the whole run.
template <void (*Napolni)(const QString &)> const QString &napolnjenaBaza()
{
    struct Baza {
        QTemporaryDir dir{mapaBaze()};
        QString pot;
        Baza()
        {
            pot = dir.filePath("RV.MDB");
            Napolni(pot);
        }
    };
    static Baza b;
    return b.pot;
}

// The bare side opens a file with the program's own collation and SQL functions, so that it sorts, seeks and
// sums as ours does.
inline sqlite3 *odpriGolo(const QString &pot, int zastavice = SQLITE_OPEN_READWRITE)
{
    sqlite3 *h = nullptr;
    sqlite3_open_v2(pot.toUtf8().constData(), &h, zastavice, nullptr);
    db::registerAccessFunctions(h, nullptr);
    return h;
}

inline sqlite3 *odpriGoloSl(const QString &pot)
{
    return odpriGolo(pot, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

inline sqlite3_stmt *pripravi(sqlite3 *h, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(h));
    return st;
}

inline const char *besedilo(sqlite3_stmt *st, int i)
{
    const unsigned char *t = sqlite3_column_text(st, i);
    return t ? reinterpret_cast<const char *>(t) : "";
}

// The console's report, and each benchmark's real and processor time of its iterations, by name up to an
// argument's "/" and by its whole name, for the ratios printed after the run.
class Razmerja : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> cas, cpu, polno;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration) {
                const std::string ime = r.benchmark_name().substr(0, r.benchmark_name().find('/'));
                cas[ime] = r.GetAdjustedRealTime();
                cpu[ime] = r.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
                polno[r.benchmark_name()] = r.GetAdjustedRealTime();
            }
        ConsoleReporter::ReportRuns(runs);
    }
    // The real time of the first benchmark whose whole name begins so; 0 when none ran.
    double za(const std::string &ime) const
    {
        for (const auto &[n, t] : polno)
            if (n.rfind(ime, 0) == 0)
                return t;
        return 0;
    }
    void izpisi(const char *kaj, const std::string &nasi, const std::string &goli) const
    {
        const double n = za(nasi), g = za(goli);
        if (n > 0 && g > 0)
            std::printf("%s: ours %.0f ms, bare %.0f ms, ratio %.2f\n", kaj, n, g, n / g);
    }
};

// Windows are drawn offscreen unless QT_QPA_PLATFORM names a platform; before the application is made.
inline void offscreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The benchmarks the command line names, reported on the console.
inline void zazeni(int &argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}

// The same through Razmerja; `izpis(r)` prints the ratios after the last benchmark.
template <typename Izpis> void zazeni(int &argc, char **argv, Izpis izpis)
{
    benchmark::Initialize(&argc, argv);
    Razmerja r;
    benchmark::RunSpecifiedBenchmarks(&r);
    izpis(r);
    benchmark::Shutdown();
}

} // namespace benchpomoc
