// Figures of the full employee window on 10,000 employees: opening it, and
// one step to the next employee (every field and its looked-up names shown);
// beside them the bare SQLite C API reading the same rows.

#include "BenchPomoc.h"
#include "Session.h"
#include "db/Recordset.h"
#include "vkadri.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace
{

struct Fixture {
    QTemporaryDir dir;
    rv::Session session;
    rv::Session::Scope scope{session};
    Fixture()
    {
        // The templates the build makes stand beside the program.
        for (const char *f : {"RV.MDB", "ZUBSIF.MDB", "PARTNER.MDB"})
            benchpomoc::predloga(dir, f);
        db::Connection c;
        c.openFile(dir.filePath("RV.MDB"));
        c.beginTrans();
        for (int i = 0; i < 200; ++i) {
            c.execute("INSERT INTO obcine (sifra, ime_obcine) VALUES (?, ?)",
                      {QString("%1").arg(i, 3, 10, QChar('0')), QString("Občina %1").arg(i)});
            if (i < 100) // codes of three characters, D00 to D99, as the employees reference them
                c.execute("INSERT INTO drzave (sifra, ime_drzave) VALUES (?, ?)",
                          {QString("D%1").arg(i, 2, 10, QChar('0')), QString("Država %1").arg(i)});
        }
        for (int i = 0; i < 10000; ++i)
            c.execute(
                "INSERT INTO sifzaposleni (oznaka, priimek, ime, razmerje, aktiven, ulica, posta, kraj, "
                "obcina, "
                "drzava, zobcina, zdrzava, drzava_rojstva, prihod, rojstni_datum, odhod, brutoura, dopust, "
                "letnidopust, banka, tek_racun, ht, invalid, davcna_upravao) VALUES "
                "(?, ?, 'Ime', 'D', 1, 'Ulica 1', '1000', 'Ljubljana', ?, ?, ?, ?, ?, '2015-03-01', "
                "'1980-01-01', NULL, 12.5, 200, 160, '12', '02011-0012345678', '4', 101, 'D')",
                {QString::number(i + 1), QString("Priimek %1").arg(i),
                 QString("%1").arg(i % 200, 3, 10, QChar('0')),
                 QString("D%1").arg(i % 100, 2, 10, QChar('0')),
                 QString("%1").arg((i + 7) % 200, 3, 10, QChar('0')),
                 QString("D%1").arg((i + 3) % 100, 2, 10, QChar('0')),
                 QString("D%1").arg((i + 5) % 100, 2, 10, QChar('0'))});
        c.commitTrans();
        c.close();
        session.cnRV = std::make_shared<db::Connection>();
        session.cnRV->openFile(dir.filePath("RV.MDB"));
        session.cnRVshape = session.cnRV;
        session.cnZub = std::make_shared<db::Connection>();
        session.cnZub->openFile(dir.filePath("ZUBSIF.MDB"));
        session.cnPartner = std::make_shared<db::Connection>();
        session.cnPartner->openFile(dir.filePath("PARTNER.MDB"));
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_OpenFullEmployeeWindow(benchmark::State &state)
{
    fixture();
    for (auto _ : state) {
        auto *w = new vkadri;
        benchmark::DoNotOptimize(w->rs.recordCount());
        state.PauseTiming();
        delete w;
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenFullEmployeeWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StepThroughEmployees(benchmark::State &state)
{
    fixture();
    vkadri w;
    w.rs.moveFirst();
    for (auto _ : state) {
        w.rs.moveNext();
        if (w.rs.eof())
            w.rs.moveFirst();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StepThroughEmployees)->Unit(benchmark::kMicrosecond)->Iterations(1000);

void BM_SqliteReadAllEmployees(benchmark::State &state)
{
    Fixture &f = fixture();
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QDir(f.dir.path()).filePath("RV.MDB").toUtf8().constData(), &db, SQLITE_OPEN_READONLY,
                    nullptr);
    for (auto _ : state) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM sifzaposleni", -1, &st, nullptr);
        long long n = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int i = 0, k = sqlite3_column_count(st); i < k; ++i)
                n += sqlite3_column_bytes(st, i);
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(n);
    }
    sqlite3_close(db);
}
BENCHMARK(BM_SqliteReadAllEmployees)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchpomoc::offscreen();
    QApplication app(argc, argv);
    benchpomoc::zazeni(argc, argv);
    return 0;
}
