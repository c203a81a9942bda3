#pragma once
// What the benchmarks share: the size of a run, the folder of its database, the
// schema scripts, and a console reporter that keeps each benchmark's time for
// the ratio printed at the end.

#include "db/Connection.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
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
inline QString mapaBaze()
{
    if (qEnvironmentVariableIsSet("RV_BENCH_DIR"))
        return qEnvironmentVariable("RV_BENCH_DIR") + QStringLiteral("/rvbenchXXXXXX");
    return QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm/rvbenchXXXXXX")
                                                              : QString();
}

// One of the schema scripts of db/ ("rv.sql", "gk.sql", ...) run on the connection.
inline void izvediSkripto(db::Connection &c, const QString &ime)
{
    QFile f(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../db/") + ime);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("schema script not found");
    char *napaka = nullptr;
    if (sqlite3_exec(c.sqliteHandle(), f.readAll().constData(), nullptr, nullptr, &napaka) != SQLITE_OK)
        throw std::runtime_error(napaka ? napaka : "schema script failed");
}

// The bare side opens a file with the schema's collation as a plain byte order.
inline sqlite3 *odpriGolo(const QString &pot)
{
    sqlite3 *h = nullptr;
    sqlite3_open_v2(pot.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_create_collation(h, "SL", SQLITE_UTF8, nullptr,
                             [](void *, int a, const void *pa, int b, const void *pb) {
                                 const int r = std::memcmp(pa, pb, size_t(std::min(a, b)));
                                 return r ? r : a - b;
                             });
    return h;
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

} // namespace benchpomoc
