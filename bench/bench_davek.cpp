// Figures of the payroll-tax listing (the bracket record of a run) and of the recalculation of
// the tax of wages paid in two parts, over a run of 10,000 employees; beside them the bare
// SQLite C API reading the same rows and writing the same 10,000 "P" rows. The ratios ours /
// bare are printed at the end.

#include "BenchPomoc.h"
#include "Session.h"
#include "contracts/DavekRazredi.h"
#include "contracts/PoracunDavka.h"
#include "db/Connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstring>
#include <map>
#include <numeric>
#include <sqlite3.h>

namespace
{

constexpr int kZaposlenih = 10000;

struct Fixture {
    QTemporaryDir dir;
    rv::Session session;
    rv::Session::Scope scope{session};
    QString pot;
    Fixture()
    {
        pot = benchpomoc::predloga(dir, "RV.MDB");
        session.cnRV = std::make_shared<db::Connection>();
        session.cnRV->openFile(pot);
        session.cnRVshape = session.cnRV;
        db::Connection &c = *session.cnRV;
        c.beginTrans();
        c.execute("INSERT INTO davekna (zg_meja, procent) VALUES (1500, 10), (5000, 20), (99999999, 30)");
        for (int i = 0; i < kZaposlenih; ++i)
            for (const char *datum : {"2008-12-15", "2008-12-31"})
                c.execute("INSERT INTO prometp (delavec, datumo, sifra, tip, status, tipobracuna, osnova, "
                          "vrednost, "
                          "nalog) VALUES (?, ?, '60', '6', 'O', 'P', ?, ?, 'N1')",
                          {QString::number(i + 1), datum, 500 + (i % 900) * 7.25, 50 + (i % 900) * 0.725});
        c.commitTrans();
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

// The bare connection with the schema's collation, so that it compares as the program does.
sqlite3 *odpriGolo(int zastavice)
{
    return benchpomoc::odpriGolo(fixture().pot, zastavice);
}

void BM_Listing(benchmark::State &state)
{
    fixture();
    returns::VhodDavka v;
    v.pogoj = " true  and  datumo= datevalue('15.12.2008') ";
    for (auto _ : state) {
        auto rs = returns::sestaviRS(*fixture().session.cnRV, v);
        benchmark::DoNotOptimize(rs->recordCount());
    }
}
BENCHMARK(BM_Listing)->Unit(benchmark::kMillisecond);

void BM_Listing_Bare(benchmark::State &state)
{
    sqlite3 *db = odpriGolo(SQLITE_OPEN_READONLY);
    for (auto _ : state) {
        std::vector<std::pair<double, double>> meje;
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, "SELECT zg_meja, procent FROM davekna ORDER BY zg_meja", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            meje.emplace_back(sqlite3_column_double(st, 0), sqlite3_column_double(st, 1));
        sqlite3_finalize(st);
        std::vector<double> osnove(meje.size()), davki(meje.size());
        sqlite3_prepare_v2(
            db,
            "SELECT osnova, vrednost FROM prometp WHERE status = 'O' AND tip = '6' AND "
            "tipobracuna = 'P' AND osnova <> 0 AND datumo >= '2008-12-15' AND datumo < '2008-12-16'",
            -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const double o = sqlite3_column_double(st, 0);
            size_t i = 0;
            while (i + 1 < meje.size() && meje[i].first < o)
                ++i;
            osnove[i] += o;
            davki[i] += sqlite3_column_double(st, 1);
        }
        sqlite3_finalize(st);
        state.counters["osnove"] = std::accumulate(osnove.begin(), osnove.end(), 0.0);
        benchmark::DoNotOptimize(osnove.data());
    }
    sqlite3_close(db);
}
BENCHMARK(BM_Listing_Bare)->Unit(benchmark::kMillisecond);

void BM_Recalculation(benchmark::State &state)
{
    fixture();
    returns::VhodPoracuna v;
    v.datumI = QDate(2008, 12, 15);
    v.datumII = QDate(2008, 12, 31);
    v.delez = 2;
    for (auto _ : state)
        state.counters["vrstic"] = returns::preracunajDavek(*fixture().session.cnRV, v);
}
BENCHMARK(BM_Recalculation)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Recalculation_Bare(benchmark::State &state)
{
    sqlite3 *db = odpriGolo(SQLITE_OPEN_READWRITE);
    for (auto _ : state) {
        int zapisanih = 0;
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_exec(
            db, "DELETE FROM prometp WHERE status = 'P' AND datumo >= '2008-12-15' AND datumo < '2008-12-16'",
            nullptr, nullptr, nullptr);
        std::vector<std::pair<double, double>> meje;
        sqlite3_stmt *st = nullptr, *prvi = nullptr, *nova = nullptr;
        sqlite3_prepare_v2(db, "SELECT zg_meja, procent FROM davekna ORDER BY zg_meja", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            meje.emplace_back(sqlite3_column_double(st, 0), sqlite3_column_double(st, 1));
        sqlite3_finalize(st);
        sqlite3_prepare_v2(
            db,
            "SELECT delavec, sifra, osnova, ben, sk_za_doh, tip, nalog, tipobracuna, obcina FROM "
            "prometp WHERE tip = '6' AND datumo >= '2008-12-31' AND datumo < '2009-01-01'",
            -1, &st, nullptr);
        sqlite3_prepare_v2(
            db,
            "SELECT osnova, vrednost FROM prometp WHERE delavec = ? AND tip = '6' AND status <> 'P' "
            "AND datumo = '2008-12-15' LIMIT 1",
            -1, &prvi, nullptr);
        sqlite3_prepare_v2(
            db,
            "INSERT INTO prometp (delavec, datumo, status, sifra, vrednost, neplacano, ben, osnova, "
            "sk_za_doh, procent, olajsava, tip, nalog, tipobracuna, obcina) VALUES (?, '2008-12-15', "
            "'P', ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?)",
            -1, &nova, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            double osnova = sqlite3_column_double(st, 2) / 2, davekI = 0;
            sqlite3_bind_value(prvi, 1, sqlite3_column_value(st, 0));
            if (sqlite3_step(prvi) == SQLITE_ROW) {
                osnova += sqlite3_column_double(prvi, 0);
                davekI = sqlite3_column_double(prvi, 1);
            }
            sqlite3_reset(prvi);
            size_t i = 0;
            while (i + 1 < meje.size() && meje[i].first < osnova)
                ++i;
            const double davek = std::nearbyint(osnova * meje[i].second) / 100;
            const int stolpci[] = {0, 1, -1, -1, 3, 2, 4, -1, 5, 6, 7, 8};
            for (int k = 0; k < 12; ++k) {
                if (stolpci[k] >= 0 && k != 5)
                    sqlite3_bind_value(nova, k + 1, sqlite3_column_value(st, stolpci[k]));
            }
            sqlite3_bind_double(nova, 3, davek);
            sqlite3_bind_double(nova, 4, davek - davekI);
            sqlite3_bind_double(nova, 6, osnova);
            sqlite3_bind_double(nova, 8, meje[i].second);
            sqlite3_step(nova);
            sqlite3_reset(nova);
            ++zapisanih;
        }
        sqlite3_finalize(st);
        sqlite3_finalize(prvi);
        sqlite3_finalize(nova);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        state.counters["vrstic"] = zapisanih;
    }
    sqlite3_close(db);
}
BENCHMARK(BM_Recalculation_Bare)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchpomoc::zazeni(argc, argv, [](benchpomoc::Razmerja &r) {
        std::printf("\nReal time, ours / bare SQLite C API (same run):\n");
        for (const char *ime : {"BM_Listing", "BM_Recalculation"}) {
            std::string nas, goli;
            for (const auto &[k, v] : r.cas) {
                if (k.rfind(std::string(ime) + "_Bare", 0) == 0)
                    goli = k;
                else if (k.rfind(ime, 0) == 0)
                    nas = k;
            }
            if (!nas.empty() && !goli.empty() && r.cas[goli] > 0)
                std::printf("  %-18s ours %.2f ms, bare %.2f ms, ratio %.2fx\n", ime, r.cas[nas], r.cas[goli],
                            r.cas[nas] / r.cas[goli]);
        }
    });
    return 0;
}
