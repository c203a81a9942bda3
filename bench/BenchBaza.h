#pragma once
// What the benchmarks beside the bare SQLite C API share: the schema scripts,
// the folder of the temporary databases, the collation the bare side
// registers and the reporter that keeps each benchmark's time for the ratio.

#include "db/Connection.h"

#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <cstring>
#include <map>
#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace benchbaza
{

// Runs a schema script of db/ on an open connection.
inline void skripta(db::Connection &c, const QString &ime)
{
    QFile f(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../db/") + ime);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("schema script not found");
    char *napaka = nullptr;
    if (sqlite3_exec(c.sqliteHandle(), f.readAll().constData(), nullptr, nullptr, &napaka) != SQLITE_OK)
        throw std::runtime_error(napaka ? napaka : "schema script failed");
}

// A template for QTemporaryDir: RV_BENCH_DIR, else memory-backed /dev/shm when writable.
inline QString mapaBaze()
{
    if (qEnvironmentVariableIsSet("RV_BENCH_DIR"))
        return qEnvironmentVariable("RV_BENCH_DIR") + QStringLiteral("/rvbenchXXXXXX");
    return QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm/rvbenchXXXXXX")
                                                              : QString();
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

// Keeps the adjusted real time of every benchmark that ran without an error.
class Razmerje : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> cas;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            if (!r.error_occurred)
                cas[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    double za(const std::string &ime) const
    {
        for (const auto &[i, t] : cas)
            if (i.rfind(ime, 0) == 0)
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

} // namespace benchbaza
