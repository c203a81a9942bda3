// Figures of the data layer, each beside the bare SQLite C API doing the same
// work on the same connection in the same run: keyed look-ups (seek and query
// path), rows written through a recordset (insert, update), a repeated
// statement through Connection::execute, a 100,000-row recordset opened and
// walked (time and memory), and the SQL Server rewrite of a 2 KB statement.
// At the end the ratios ours / bare are printed.

#include "BenchPomoc.h"
#include "Money.h"
#include "Session.h"
#include "db/Recordset.h"
#include "db/zub_najdi.h"
#include "db/zubs_sqlserver.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <sqlite3.h>
#include <string>
#include <variant>
#include <vector>

namespace
{

constexpr int kWalkRows = 100000;
constexpr int kUpdateRows = 20000;

QString key6(int i)
{
    return QString("%1").arg(i, 6, 10, QChar('0'));
}

struct Fixture {
    QTemporaryDir dir;
    rv::Session session;
    Fixture()
    {
        benchpomoc::novaBaza(dir.filePath("RV.MDB"), nullptr, [](db::Connection &c) {
            c.execute("CREATE TABLE VP (SIFRA TEXT(6) COLLATE SL NOT NULL, NAZIV TEXT(40) COLLATE SL, ZNESEK "
                      "CURRENCY)");
            c.execute("CREATE UNIQUE INDEX VP__vp ON VP(SIFRA)");
            for (int i = 0; i < 10000; ++i)
                c.execute("INSERT INTO VP VALUES (?, ?, ?)", {key6(i), QString("Vrsta %1").arg(i), i * 1.25});
            const char *cols = "(KLJUC INTEGER PRIMARY KEY AUTOINCREMENT, delavec TEXT(5) COLLATE SL, "
                               "vp TEXT(2) COLLATE SL, datumo DATETIME, ur DOUBLE, vrednost CURRENCY)";
            for (const char *t : {"prometvp", "pisi", "popravi"})
                c.execute(QString("CREATE TABLE %1 %2").arg(t, cols));
            for (int i = 0; i < kWalkRows; ++i)
                c.execute(
                    "INSERT INTO prometvp (delavec, vp, datumo, ur, vrednost) VALUES (?, ?, '2024-01-31', ?, "
                    "?)",
                    {QString::number(i % 500), QString("%1").arg(i % 40, 2, 10, QChar('0')), 8.0, 123.45});
            c.execute("INSERT INTO popravi SELECT * FROM prometvp WHERE KLJUC <= ?", {kUpdateRows});
        });
        session.cnRV->openFile(dir.filePath("RV.MDB"));
        session.cnRV->execute("PRAGMA synchronous = OFF");
    }
    db::Connection &cn() { return *session.cnRV; }
    sqlite3 *bare() { return session.cnRV->sqliteHandle(); }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

sqlite3_stmt *prepare(sqlite3 *h, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(h));
        std::abort();
    }
    return st;
}

void bindText(sqlite3_stmt *st, int i, const std::string &s)
{
    sqlite3_bind_text(st, i, s.data(), int(s.size()), SQLITE_STATIC);
}

// The bare side of a benchmark: after `start`, one prepared statement that `step(h, st, i)` binds and runs
// once per iteration, all in one transaction on the fixture's handle.
template <typename Step> void bareLoop(benchmark::State &state, const char *start, const char *sql, Step step)
{
    sqlite3 *h = fixture().bare();
    sqlite3_exec(h, start, nullptr, nullptr, nullptr);
    sqlite3_stmt *st = prepare(h, sql);
    int i = 0;
    for (auto _ : state) {
        step(h, st, i);
        ++i;
    }
    sqlite3_finalize(st);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    state.SetItemsProcessed(state.iterations());
}

// Work data shared by both sides, each in its own natural form.
struct Keys {
    std::vector<QString> vp, delavci, vps;
    std::vector<std::string> vpBare, delavciBare, vpsBare;
    Keys()
    {
        for (int i = 0; i < 10000; ++i) {
            vp.push_back(key6((i * 7919) % 10000));
            vpBare.push_back(vp.back().toStdString());
        }
        for (int i = 0; i < 500; ++i) {
            delavci.push_back(QString::number(i));
            delavciBare.push_back(delavci.back().toStdString());
        }
        for (int i = 0; i < 40; ++i) {
            vps.push_back(QString("%1").arg(i, 2, 10, QChar('0')));
            vpsBare.push_back(vps.back().toStdString());
        }
    }
};

const Keys &keys()
{
    static Keys k;
    return k;
}

// ---- keyed look-ups -------------------------------------------------------

void BM_KeyedLookupSeek(benchmark::State &state)
{
    Fixture &f = fixture();
    rv::Session::Scope scope(f.session);
    db::Recordset rs;
    zub::odpriIskalni(rs, *zub::iskanje("najdiVP"));
    int i = 0;
    for (auto _ : state) {
        bool found = zub::najdiVP(rs, keys().vp[size_t(i % 10000)]);
        benchmark::DoNotOptimize(found);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KeyedLookupSeek);

// The query path (no index use): a one-row query on the key, inside a transaction.
void BM_KeyedLookupQuery(benchmark::State &state)
{
    Fixture &f = fixture();
    rv::Session::Scope scope(f.session);
    f.session.brezIndeksa = true;
    db::Recordset rs;
    f.cn().beginTrans();
    int i = 0;
    for (auto _ : state) {
        bool found = zub::najdiVP(rs, keys().vp[size_t(i % 10000)]);
        benchmark::DoNotOptimize(found);
        ++i;
    }
    f.cn().commitTrans();
    f.session.brezIndeksa = false;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KeyedLookupQuery);

void BM_KeyedLookupQuery_Bare(benchmark::State &state)
{
    bareLoop(state, "BEGIN", "SELECT * FROM VP where SIFRA=?", [&](sqlite3 *h, sqlite3_stmt *st, int i) {
        bindText(st, 1, keys().vpBare[size_t(i % 10000)]);
        bool found = sqlite3_step(st) == SQLITE_ROW;
        std::string sifra, naziv;
        double znesek = 0;
        if (found) {
            sifra.assign(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)),
                         size_t(sqlite3_column_bytes(st, 0)));
            naziv.assign(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)),
                         size_t(sqlite3_column_bytes(st, 1)));
            znesek = sqlite3_column_double(st, 2);
        }
        sqlite3_reset(st);
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(znesek);
    });
}
BENCHMARK(BM_KeyedLookupQuery_Bare);

// ---- writing ----------------------------------------------------------------

void BM_InsertRecordset(benchmark::State &state)
{
    Fixture &f = fixture();
    f.cn().execute("DELETE FROM pisi");
    f.cn().beginTrans();
    db::Recordset rs;
    rs.open("SELECT * FROM pisi WHERE KLJUC = 0", &f.cn(), db::adLockOptimistic);
    const QDate datum(2024, 1, 31);
    const Money znesek = Money::fromRaw(1234500);
    int i = 0;
    for (auto _ : state) {
        rs.addNew();
        rs.setValue("delavec", keys().delavci[size_t(i % 500)]);
        rs.setValue("vp", keys().vps[size_t(i % 40)]);
        rs.setValue("datumo", datum);
        rs.setValue("ur", 8.0);
        rs.setValue("vrednost", znesek);
        rs.update();
        ++i;
    }
    f.cn().commitTrans();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InsertRecordset);

void BM_InsertRecordset_Bare(benchmark::State &state)
{
    const std::string datum = "2024-01-31";
    bareLoop(state, "DELETE FROM pisi; BEGIN",
             "INSERT INTO pisi (delavec, vp, datumo, ur, vrednost) VALUES (?, ?, ?, ?, ?)",
             [&](sqlite3 *h, sqlite3_stmt *st, int i) {
                 bindText(st, 1, keys().delavciBare[size_t(i % 500)]);
                 bindText(st, 2, keys().vpsBare[size_t(i % 40)]);
                 bindText(st, 3, datum);
                 sqlite3_bind_double(st, 4, 8.0);
                 sqlite3_bind_double(st, 5, 123.45);
                 if (sqlite3_step(st) != SQLITE_DONE)
                     state.SkipWithError(sqlite3_errmsg(h));
                 sqlite3_reset(st);
                 benchmark::DoNotOptimize(sqlite3_last_insert_rowid(h));
             });
}
BENCHMARK(BM_InsertRecordset_Bare);

// Walks a 20,000-row table changing two fields of every row; at the end it starts over.
void BM_UpdateRecordset(benchmark::State &state)
{
    Fixture &f = fixture();
    f.cn().beginTrans();
    db::Recordset rs;
    rs.open("SELECT * FROM popravi", &f.cn(), db::adLockOptimistic);
    int i = 0;
    for (auto _ : state) {
        if (rs.eof())
            rs.moveFirst();
        rs.setValue("ur", double(i % 97) + 0.5);
        rs.setValue("vrednost", Money::fromRaw(qint64(i % 1000) * 100));
        rs.update();
        rs.moveNext();
        ++i;
    }
    f.cn().commitTrans();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UpdateRecordset);

void BM_UpdateRecordset_Bare(benchmark::State &state)
{
    bareLoop(state, "BEGIN", "UPDATE popravi SET ur = ?, vrednost = ? WHERE KLJUC = ?",
             [&](sqlite3 *h, sqlite3_stmt *st, int i) {
                 sqlite3_bind_double(st, 1, double(i % 97) + 0.5);
                 sqlite3_bind_double(st, 2, double(i % 1000) / 100.0);
                 sqlite3_bind_int64(st, 3, i % kUpdateRows + 1);
                 if (sqlite3_step(st) != SQLITE_DONE || sqlite3_changes(h) != 1)
                     state.SkipWithError(sqlite3_errmsg(h));
                 sqlite3_reset(st);
             });
}
BENCHMARK(BM_UpdateRecordset_Bare);

// One statement text with new values each time, as loops over employees run it.
void BM_ExecuteRepeated(benchmark::State &state)
{
    Fixture &f = fixture();
    f.cn().beginTrans();
    int i = 0;
    for (auto _ : state) {
        int n = f.cn().execute("UPDATE VP SET ZNESEK = ? WHERE SIFRA = ?",
                               {QVariant(double(i % 1000) / 4.0), QVariant(keys().vp[size_t(i % 10000)])});
        benchmark::DoNotOptimize(n);
        ++i;
    }
    f.cn().commitTrans();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExecuteRepeated);

void BM_ExecuteRepeated_Bare(benchmark::State &state)
{
    bareLoop(state, "BEGIN", "UPDATE VP SET ZNESEK = ? WHERE SIFRA = ?",
             [&](sqlite3 *h, sqlite3_stmt *st, int i) {
                 sqlite3_bind_double(st, 1, double(i % 1000) / 4.0);
                 bindText(st, 2, keys().vpBare[size_t(i % 10000)]);
                 if (sqlite3_step(st) != SQLITE_DONE)
                     state.SkipWithError(sqlite3_errmsg(h));
                 benchmark::DoNotOptimize(sqlite3_changes(h));
                 sqlite3_reset(st);
             });
}
BENCHMARK(BM_ExecuteRepeated_Bare);

// ---- open and walk ----------------------------------------------------------

double walkRecordset(db::Connection &cn)
{
    db::Recordset rs;
    rs.open("SELECT * FROM prometvp", &cn);
    double sum = 0;
    for (; !rs.eof(); rs.moveNext())
        sum += rs.number("vrednost");
    return sum;
}

double walkBare(sqlite3 *h)
{
    sqlite3_stmt *st = prepare(h, "SELECT * FROM prometvp");
    double sum = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        sum += sqlite3_column_double(st, 5);
    sqlite3_finalize(st);
    return sum;
}

// The bare walk that keeps every row in memory, as a client-side cursor does.
using Cell = std::variant<std::monostate, sqlite3_int64, double, std::string>;
double walkBareHeld(sqlite3 *h, std::vector<std::vector<Cell>> &rows)
{
    sqlite3_stmt *st = prepare(h, "SELECT * FROM prometvp");
    const int n = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<Cell> row(size_t(n), Cell{});
        for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER:
                row[size_t(c)] = sqlite3_column_int64(st, c);
                break;
            case SQLITE_FLOAT:
                row[size_t(c)] = sqlite3_column_double(st, c);
                break;
            case SQLITE_TEXT:
                row[size_t(c)] = std::string(reinterpret_cast<const char *>(sqlite3_column_text(st, c)),
                                             size_t(sqlite3_column_bytes(st, c)));
                break;
            default:
                break;
            }
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    double sum = 0;
    for (const auto &r : rows)
        if (const double *d = std::get_if<double>(&r[5]))
            sum += *d;
    return sum;
}

void BM_OpenAndWalk100k(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(walkRecordset(f.cn()));
    state.SetItemsProcessed(state.iterations() * kWalkRows);
}
BENCHMARK(BM_OpenAndWalk100k)->Unit(benchmark::kMillisecond);

void BM_OpenAndWalk100k_Bare(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(walkBare(f.bare()));
    state.SetItemsProcessed(state.iterations() * kWalkRows);
}
BENCHMARK(BM_OpenAndWalk100k_Bare)->Unit(benchmark::kMillisecond);

void BM_OpenAndWalk100k_BareHeld(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        std::vector<std::vector<Cell>> rows;
        benchmark::DoNotOptimize(walkBareHeld(f.bare(), rows));
    }
    state.SetItemsProcessed(state.iterations() * kWalkRows);
}
BENCHMARK(BM_OpenAndWalk100k_BareHeld)->Unit(benchmark::kMillisecond);

// ---- SQL Server rewrite -----------------------------------------------------

// A list statement of the usual shape: a long select list of sums per pay
// type group, a few IIFs and date literals, joins and a grouping.
QString statement2k()
{
    QString s =
        "SELECT PROMETVP.DELAVEC, SIFZAPOSLENI.PRIIMEK & ' ' & SIFZAPOSLENI.IME AS PIME, "
        "SUM(PROMETVP.VREDNOST) AS BRUTO, BRUTO*0.1 AS DAVEK, IIF(SIFZAPOSLENI.RAZMERJE='D',1,0) AS ZAP, "
        "MID(SIFZAPOSLENI.DAVCNA,1,8) AS DS";
    int i = 0;
    while (s.size() < 1700) {
        s += QString(
                 ", SUM(IIF(VP.SKUPINA='%1' OR VP.SKUPINA='%1A' OR VP.SKUPINA='%1B',PROMETVP.VREDNOST,0)) AS "
                 "SKUPINA%1")
                 .arg(i, 2, 10, QChar('0'));
        ++i;
    }
    s += " FROM (PROMETVP INNER JOIN SIFZAPOSLENI ON PROMETVP.DELAVEC=SIFZAPOSLENI.OZNAKA) INNER JOIN VP ON "
         "PROMETVP.VP=VP.SIFRA WHERE PROMETVP.DATUMO>=DATEVALUE('1.1.2011') AND "
         "PROMETVP.DATUMO<=DATEVALUE('31.1.2011') "
         "AND NOT ISNULL(PROMETVP.VREDNOST) AND SIFZAPOSLENI.AKTIVEN=TRUE GROUP BY PROMETVP.DELAVEC, "
         "SIFZAPOSLENI.PRIIMEK, SIFZAPOSLENI.IME, SIFZAPOSLENI.RAZMERJE, SIFZAPOSLENI.DAVCNA";
    return s;
}

void BM_SqlServerRewrite2k(benchmark::State &state)
{
    const QString src = statement2k();
    for (auto _ : state) {
        QString s = src;
        zubs::vSQLServer(s, QString());
        benchmark::DoNotOptimize(s);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqlServerRewrite2k);

// ---- ratios and memory ------------------------------------------------------

// Keeps each benchmark's processor time per iteration in seconds for the ratio
// table: on a shared machine the wall time also counts waiting for a processor.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // Processor time per iteration of every repetition, by benchmark.
    std::map<std::string, std::vector<double>> seconds;
    std::map<std::string, double> medians;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) {
            if (r.error_occurred)
                continue;
            const double t = r.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
            if (r.run_type == Run::RT_Iteration && r.aggregate_name.empty())
                seconds[r.benchmark_name()].push_back(t);
            else if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                medians[r.run_name.str()] = t; // only the aggregates are reported
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // The median over the repetitions: one disturbed repetition on a shared machine does not move it.
    double median(const std::string &name) const
    {
        auto it = seconds.find(name);
        if (it == seconds.end() || it->second.empty()) {
            auto m = medians.find(name);
            return m == medians.end() ? 0 : m->second;
        }
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
};

void printRatio(const RatioReporter &rep, const char *ours, const char *bare)
{
    const double a = rep.median(ours), b = rep.median(bare);
    if (a <= 0 || b <= 0)
        return;
    std::printf("  %-28s %-30s %6.2fx\n", ours, bare, a / b);
}

// Heap in use (malloc arenas and mapped blocks), bytes.
size_t heapInUse()
{
    struct mallinfo2 mi = mallinfo2();
    return mi.uordblks + mi.hblkhd;
}

// Resident-set figures of this process in kB ("VmRSS", "VmHWM").
long statusKb(const char *key)
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key)) + 1).trimmed().split(' ').first().toLong();
    return -1;
}

// Peak resident growth during `work`, and the heap it holds at its end.
template <typename Work> std::pair<long, long> measure(Work work)
{
    malloc_trim(0);
    QFile clear("/proc/self/clear_refs");
    const bool peakReset = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
    clear.close();
    const long rss0 = statusKb("VmRSS:");
    const size_t heap0 = heapInUse();
    size_t held = 0;
    work([&] { held = heapInUse() - heap0; });
    const long peak = peakReset ? statusKb("VmHWM:") - rss0 : -1;
    return {peak, long(held / 1024)};
}

struct Memory {
    std::pair<long, long> ours, bare, held;
};

// Taken before any benchmark runs: the first open of the process, when no memory
// of earlier reads is kept for reuse yet.
Memory measureMemory()
{
    Fixture &f = fixture();
    auto ours = measure([&](auto mark) {
        db::Recordset rs;
        rs.open("SELECT * FROM prometvp", &f.cn());
        double sum = 0;
        for (; !rs.eof(); rs.moveNext())
            sum += rs.number("vrednost");
        benchmark::DoNotOptimize(sum);
        mark();
    });
    auto bare = measure([&](auto mark) {
        benchmark::DoNotOptimize(walkBare(f.bare()));
        mark();
    });
    auto held = measure([&](auto mark) {
        std::vector<std::vector<Cell>> rows;
        benchmark::DoNotOptimize(walkBareHeld(f.bare(), rows));
        mark();
    });
    return {ours, bare, held};
}

void printMemory(const Memory &m)
{
    const auto &[ours, bare, held] = m;
    std::printf("\nOpen and walk of %d rows, memory (kB): peak resident growth / heap held while open\n",
                kWalkRows);
    std::printf("  %-28s %8ld / %8ld\n", "Recordset", ours.first, ours.second);
    std::printf("  %-28s %8ld / %8ld\n", "bare, streaming", bare.first, bare.second);
    std::printf("  %-28s %8ld / %8ld\n", "bare, rows kept", held.first, held.second);
    if (held.first > 0)
        std::printf("  peak ratio to the bare walk keeping its rows: %.2fx\n",
                    double(ours.first) / double(held.first));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const Memory memory = measureMemory();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf(
        "\nRatios of processor time (median of the repetitions), ours / bare SQLite C API (same run):\n");
    printRatio(reporter, "BM_InsertRecordset", "BM_InsertRecordset_Bare");
    printRatio(reporter, "BM_UpdateRecordset", "BM_UpdateRecordset_Bare");
    printRatio(reporter, "BM_ExecuteRepeated", "BM_ExecuteRepeated_Bare");
    printRatio(reporter, "BM_KeyedLookupQuery", "BM_KeyedLookupQuery_Bare");
    printRatio(reporter, "BM_OpenAndWalk100k", "BM_OpenAndWalk100k_Bare");
    printRatio(reporter, "BM_OpenAndWalk100k", "BM_OpenAndWalk100k_BareHeld");
    printMemory(memory);
    benchmark::Shutdown();
    return 0;
}
