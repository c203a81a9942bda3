// Figures of the partner register on 10,000 partners: opening the list, the
// numeric re-read, a type-ahead find of the last partner, 1,000 partners
// numbered in one group and the "SI" conversion of tax numbers; beside each
// the bare SQLite C API doing the same reads and writes. At the end the
// ratios ours / bare are printed.

#include "BenchPomoc.h"
#include "Session.h"
#include "Sifrant.h"
#include "SifrantModel.h"
#include "Stevilcenje.h"
#include "db/Recordset.h"
#include "sifStranke.h"
#include "ui/Sporocilo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace
{

constexpr int kPartnerjev = 10000;
// The short run of the test suite numbers fewer.
const int kNovih = qEnvironmentVariableIsSet("RV_BENCH_STRANI") ? 50 : 1000;

struct Fixture {
    QTemporaryDir dir;
    rv::Session session;
    rv::Session::Scope scope{session};
    sqlite3 *gol = nullptr;
    Fixture()
    {
        for (const char *f : {"RV.MDB", "ZUBSIF.MDB", "PARTNER.MDB"})
            benchpomoc::predloga(dir, f);
        session.cnPartner = std::make_shared<db::Connection>();
        session.cnPartner->openFile(dir.filePath("PARTNER.MDB"));
        db::Connection &c = *session.cnPartner;
        c.beginTrans();
        for (int i = 1; i <= kPartnerjev; ++i)
            c.execute(
                "INSERT INTO partner (idepa, naziv, ulica, posta, kraj, ziro, davst, telefon1, skupina, "
                "Zavezanec) VALUES (?, ?, 'Slovenska cesta 1', '1000', 'Ljubljana', "
                "'SI56 0201 0001 2345 678', ?, '01 234 56 78', 'A', 1)",
                {QString::number(i), QString("Partner %1 d.o.o.").arg(i),
                 QString("%1").arg(10000000 + i * (i % 2 ? 1 : 100))});
        c.commitTrans();
        // The bare API on the same database handle, which knows the text order of its columns.
        gol = c.sqliteHandle();
        rv::sporocilo::nastaviScenarij(
            {[](const rv::sporocilo::Zahteva &) { return int(rv::sporocilo::Da); }, {}});
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

long long beriVse(sqlite3 *h, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    long long n = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0, k = sqlite3_column_count(st); i < k; ++i)
            n += sqlite3_column_bytes(st, i);
    sqlite3_finalize(st);
    return n;
}

void BM_OdpriSeznam(benchmark::State &state)
{
    fixture();
    // In the program the main window has set up fonts, style and pictures and the heap has
    // grown before a list opens; untimed openings pay that here, so that the figure is the list's own.
    for (int i = 0; i < 3; ++i) {
        std::unique_ptr<codelists::Sifrant> w(partners::ustvariSifStranke());
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w.reset();
        QApplication::processEvents();
    }
    for (auto _ : state) {
        std::unique_ptr<codelists::Sifrant> w(partners::ustvariSifStranke());
        benchmark::DoNotOptimize(w->rs()->recordCount());
        state.PauseTiming();
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OdpriSeznam)->Unit(benchmark::kMillisecond)->Iterations(5);

// The list's recordset alone, without the window around it.
void BM_OdpriSeznamPodatki(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        db::Recordset rs;
        rs.open("SELECT * FROM PARTNER ", f.session.cnPartner.get(), db::adLockOptimistic, db::adCmdText);
        benchmark::DoNotOptimize(rs.recordCount());
    }
}
BENCHMARK(BM_OdpriSeznamPodatki)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OdpriSeznam_Gol(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(beriVse(f.gol, "SELECT * FROM partner"));
}
BENCHMARK(BM_OdpriSeznam_Gol)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StevilcnoBranje(benchmark::State &state)
{
    fixture();
    std::unique_ptr<codelists::Sifrant> w(partners::ustvariSifStranke());
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    for (auto _ : state) {
        partners::beriStevilcno(*w);
        benchmark::DoNotOptimize(w->rs()->recordCount());
    }
}
BENCHMARK(BM_StevilcnoBranje)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StevilcnoBranje_Gol(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(beriVse(f.gol, "SELECT * FROM partner ORDER BY CAST(idepa AS REAL)"));
}
BENCHMARK(BM_StevilcnoBranje_Gol)->Unit(benchmark::kMillisecond)->Iterations(5);

// The keys "10000" typed into column "Šifra" of the list in browse mode.
void BM_IskanjeZadnjega(benchmark::State &state)
{
    fixture();
    std::unique_ptr<codelists::Sifrant> w(partners::ustvariSifStranke());
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    partners::uraIskanja() = [] { return 100.0; };
    w->Tabela->setCurrentIndex(w->model()->index(0, w->stolpec("idepa")));
    for (auto _ : state) {
        for (const char *c : {"\b", "1", "0", "0", "0", "0"}) {
            QKeyEvent e(QEvent::KeyPress, c[0] == '\b' ? Qt::Key_Backspace : Qt::Key_0 + (c[0] - '0'),
                        Qt::NoModifier, QString::fromLatin1(c));
            QApplication::sendEvent(w->Tabela, &e);
        }
        if (w->rs()->text("idepa") != "10000")
            state.SkipWithError("the last partner was not found");
    }
}
BENCHMARK(BM_IskanjeZadnjega)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_IskanjeZadnjega_Gol(benchmark::State &state)
{
    Fixture &f = fixture();
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(f.gol, "SELECT * FROM partner", -1, &st, nullptr);
    for (auto _ : state) {
        // The same walk from the top with the prefix test per typed key.
        for (const char *iskano : {"1", "10", "100", "1000", "10000"}) {
            sqlite3_reset(st);
            const size_t n = std::strlen(iskano);
            while (sqlite3_step(st) == SQLITE_ROW) {
                const char *t = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
                if (t && std::strncmp(t, iskano, n) == 0)
                    break;
            }
        }
    }
    sqlite3_finalize(st);
}
BENCHMARK(BM_IskanjeZadnjega_Gol)->Unit(benchmark::kMillisecond)->Iterations(20);

int g_skupina = 0;

void BM_Stevilcenje(benchmark::State &state)
{
    Fixture &f = fixture();
    db::Connection &cn = *f.session.cnPartner;
    for (auto _ : state) {
        state.PauseTiming();
        const QString skup = QString("S%1").arg(++g_skupina);
        cn.execute("INSERT INTO partskup (skup, opis, zadnji) VALUES (?, 'Skupina', '50000')", {skup});
        db::Recordset rs;
        rs.open("SELECT * FROM PARTNER WHERE idepa = '-'", &cn, db::adLockOptimistic, db::adCmdText);
        state.ResumeTiming();
        for (int i = 0; i < kNovih; ++i) {
            rs.addNew();
            rs.setValue("naziv", QStringLiteral("Nov partner"));
            rs.setValue("skupina", skup);
            rs.setValue("idepa", partners::samodejnaSifra);
            if (partners::kontrola(rs, {skup, partners::samodejnaSifra, true, {}}) !=
                partners::IzidKontrole::Sprejeto)
                state.SkipWithError("not numbered");
        }
    }
    state.SetItemsProcessed(state.iterations() * kNovih);
}
BENCHMARK(BM_Stevilcenje)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Stevilcenje_Gol(benchmark::State &state)
{
    Fixture &f = fixture();
    sqlite3 *h = f.gol;
    sqlite3_stmt *beriStevec = nullptr, *obstaja = nullptr, *pisiStevec = nullptr, *vpis = nullptr;
    sqlite3_prepare_v2(h, "SELECT zadnji FROM partskup WHERE skup = ?", -1, &beriStevec, nullptr);
    sqlite3_prepare_v2(h, "SELECT 1 FROM partner WHERE idepa = ?", -1, &obstaja, nullptr);
    sqlite3_prepare_v2(h, "UPDATE partskup SET zadnji = ? WHERE skup = ? AND zadnji = ?", -1, &pisiStevec,
                       nullptr);
    sqlite3_prepare_v2(h, "INSERT INTO partner (idepa, naziv, skupina) VALUES (?, 'Nov partner', ?)", -1,
                       &vpis, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        const std::string skup = "G" + std::to_string(++g_skupina);
        sqlite3_exec(
            h,
            ("INSERT INTO partskup (skup, opis, zadnji) VALUES ('" + skup + "', 'Skupina', '60000')").c_str(),
            nullptr, nullptr, nullptr);
        state.ResumeTiming();
        for (int i = 0; i < kNovih; ++i) {
            sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
            sqlite3_bind_text(beriStevec, 1, skup.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(beriStevec);
            std::string zadnji = reinterpret_cast<const char *>(sqlite3_column_text(beriStevec, 0));
            sqlite3_reset(beriStevec);
            const std::string prej = zadnji;
            for (;;) {
                zadnji = std::to_string(std::stoll(zadnji) + 1);
                sqlite3_bind_text(obstaja, 1, zadnji.c_str(), -1, SQLITE_TRANSIENT);
                const bool je = sqlite3_step(obstaja) == SQLITE_ROW;
                sqlite3_reset(obstaja);
                if (!je)
                    break;
            }
            sqlite3_bind_text(pisiStevec, 1, zadnji.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(pisiStevec, 2, skup.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(pisiStevec, 3, prej.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(pisiStevec);
            sqlite3_reset(pisiStevec);
            sqlite3_bind_text(vpis, 1, zadnji.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(vpis, 2, skup.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(vpis);
            sqlite3_reset(vpis);
            sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        }
    }
    for (sqlite3_stmt *st : {beriStevec, obstaja, pisiStevec, vpis})
        sqlite3_finalize(st);
    state.SetItemsProcessed(state.iterations() * kNovih);
}
BENCHMARK(BM_Stevilcenje_Gol)->Unit(benchmark::kMillisecond)->Iterations(1);

const char *ponastaviDavcne = "UPDATE partner SET davst = substr(davst, 3) WHERE davst LIKE 'SI%'";

void BM_PretvorbaSI(benchmark::State &state)
{
    Fixture &f = fixture();
    std::unique_ptr<codelists::Sifrant> w(partners::ustvariSifStranke());
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3_exec(f.gol, ponastaviDavcne, nullptr, nullptr, nullptr);
        state.ResumeTiming();
        partners::pretvoriDavcne(*w);
    }
}
BENCHMARK(BM_PretvorbaSI)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PretvorbaSI_Gol(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3_exec(f.gol, ponastaviDavcne, nullptr, nullptr, nullptr);
        state.ResumeTiming();
        sqlite3_exec(f.gol, "UPDATE partner SET davst = 'SI' || davst WHERE length(davst) = 8", nullptr,
                     nullptr, nullptr);
        benchmark::DoNotOptimize(beriVse(f.gol, "SELECT * FROM partner"));
    }
}
BENCHMARK(BM_PretvorbaSI_Gol)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    benchpomoc::offscreen();
    QApplication app(argc, argv);
    benchpomoc::zazeni(argc, argv, [](benchpomoc::Razmerja &r) {
        std::printf("\nours / bare SQLite (ms per iteration):\n");
        for (const auto &[ime, cas] : r.cas) {
            std::string ime0 = ime.substr(0, ime.find('/'));
            const std::string zaGol = ime0 == "BM_OdpriSeznamPodatki" ? std::string("BM_OdpriSeznam") : ime0;
            if (ime0.size() > 4 && ime0.compare(ime0.size() - 4, 4, "_Gol") == 0)
                continue;
            for (const auto &[ime2, gol] : r.cas)
                if (ime2.rfind(zaGol + "_Gol", 0) == 0 && gol > 0)
                    std::printf("  %-22s %10.2f %10.2f %7.2fx\n", ime0.c_str(), cas, gol, cas / gol);
        }
    });
    return 0;
}
