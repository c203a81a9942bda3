// Envelopes for 10,000 employees: "Izpiši vse" of the employee envelope window
// onto the recording target, the reads of the list alone, and beside them the
// bare SQLite C API reading the same rows and building the same address lines;
// then envelopes printed to PDF, one job each. At the end the ratios ours / bare
// and the time per PDF envelope are printed.

#include "BenchPomoc.h"
#include "Kuverta.h"
#include "KuvertaPostavitev.h"
#include "Paths.h"
#include "Risanje.h"
#include "Session.h"
#include "db/Recordset.h"
#include "frmOTISK.h"
#include "ui/Sporocilo.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace
{

constexpr int kZaposlenih = 10000;
// The short run of the test suite prints fewer PDF envelopes.
const int kPdf = qEnvironmentVariableIsSet("RV_BENCH_STRANI") ? 20 : 1000;

const char *seznam = "Select * from sifzaposleni where aktiven = true order by priimek, ime";
const char *seznamGol = "SELECT * FROM sifzaposleni WHERE aktiven <> 0 ORDER BY priimek, ime";

struct Fixture {
    QTemporaryDir dir;
    rv::Session session;
    rv::Session::Scope scope{session};
    sqlite3 *gol = nullptr;
    Fixture()
    {
        session.cnRV = std::make_shared<db::Connection>();
        session.cnRV->openFile(benchpomoc::predloga(dir, "RV.MDB"));
        session.pisavaKuverte = QFont(QStringLiteral("Arial CE"), 10);
        paths::setProgramFolder(dir.path());
        reporting::trenutniTiskalnik() = QStringLiteral("PDF");
        db::Connection &c = *session.cnRV;
        c.beginTrans();
        for (int i = 1; i <= kZaposlenih; ++i)
            c.execute(
                "INSERT INTO sifzaposleni (oznaka, priimek, ime, ulica, posta, kraj, razmerje, aktiven, "
                "banka, tek_racun, prihod, pog, izravnava) VALUES (?, ?, ' Janez ', ?, '1000', "
                "'Ljubljana', 'D', 1, '12', '02011-0012345678', '2020-01-15', 'K', 'N')",
                {QString::number(i), QString("Novak %1").arg(i, 5, 10, QChar('0')),
                 QString("Slovenska cesta %1").arg(i % 200 + 1)});
        c.commitTrans();
        gol = c.sqliteHandle();
        rv::sporocilo::nastaviScenarij(
            {[](const rv::sporocilo::Zahteva &) { return int(rv::sporocilo::Ok); }, {}});
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

// The window over an open list, shown so that it reads its layout.
std::unique_ptr<partners::Kuverta> okno(db::Recordset &rs)
{
    auto w = std::make_unique<partners::Kuverta>(partners::VrstaKuverte::Delavec);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    // The list is the caller's own, as the employee window's is.
    w->sprejmi(partners::Kuverta::Vhod{std::shared_ptr<db::Recordset>(std::shared_ptr<void>(), &rs)});
    w->show();
    QApplication::processEvents();
    return w;
}

void BM_IzpisiVse(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        db::Recordset rs;
        rs.open(seznam, f.session.cnRV.get(), db::adLockOptimistic, db::adCmdText);
        auto w = okno(rs);
        reporting::SnemalniCilj cilj;
        w->cilj = &cilj;
        w->VSE_Click();
        if (w->RECPOZ->value() != kZaposlenih || int(cilj.pregledStrani.size()) < kZaposlenih)
            state.SkipWithError("not every envelope was drawn");
        state.PauseTiming();
        w->hide();
        w.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kZaposlenih);
}
BENCHMARK(BM_IzpisiVse)->Unit(benchmark::kMillisecond)->Iterations(1);

// The list opened and every address block built, without the window.
void BM_IzpisiVseBranje(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        db::Recordset rs;
        rs.open(seznam, f.session.cnRV.get(), db::adLockOptimistic, db::adCmdText);
        qsizetype n = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            n += partners::naslovKuverte(rs, partners::VrstaKuverte::Delavec, 1, 1, true).size();
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_IzpisiVseBranje)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_IzpisiVse_Gol(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(f.gol, seznamGol, -1, &st, nullptr);
        int stolpci[5] = {-1, -1, -1, -1, -1};
        const char *imena[5] = {"priimek", "ime", "Ulica", "posta", "Kraj"};
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            for (int k = 0; k < 5; ++k)
                if (sqlite3_stricmp(sqlite3_column_name(st, i), imena[k]) == 0)
                    stolpci[k] = i;
        qsizetype n = 0;
        const auto besedilo = [&](int k) {
            return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, stolpci[k])));
        };
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QStringList v = {besedilo(0).trimmed() + u' ' + besedilo(1), besedilo(2).trimmed(),
                                   QString(),
                                   besedilo(3).trimmed() + QStringLiteral("   ") + besedilo(4).trimmed()};
            n += v.size();
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_IzpisiVse_Gol)->Unit(benchmark::kMillisecond)->Iterations(3);

// Envelopes printed to PDF, one job each, from the top of the list.
void BM_KuvertePDF(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        db::Recordset rs;
        rs.open(QStringLiteral("Select top %1 * from sifzaposleni order by priimek").arg(kPdf),
                f.session.cnRV.get(), db::adLockOptimistic, db::adCmdText);
        auto w = okno(rs);
        w->pdfDatoteka = f.dir.filePath("kuverte.pdf");
        w->VSE_Click();
        if (w->RECPOZ->value() != kPdf)
            state.SkipWithError("not every envelope was printed");
        state.PauseTiming();
        w->hide();
        w.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPdf);
}
BENCHMARK(BM_KuvertePDF)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    benchpomoc::offscreen();
    QApplication app(argc, argv);
    benchpomoc::zazeni(argc, argv, [](benchpomoc::Razmerja &r) {
        const double gol = r.cas["BM_IzpisiVse_Gol"];
        std::printf("\nours / bare SQLite (ms per iteration, %d employees):\n", kZaposlenih);
        for (const char *ime : {"BM_IzpisiVseBranje", "BM_IzpisiVse"})
            if (gol > 0 && r.cas.count(ime))
                std::printf("  %-22s %10.2f %10.2f %7.2fx\n", ime, r.cas[ime], gol, r.cas[ime] / gol);
        if (r.cas.count("BM_KuvertePDF"))
            std::printf("  PDF: %d envelopes in %.1f ms, %.2f ms per envelope\n", kPdf,
                        r.cas["BM_KuvertePDF"], r.cas["BM_KuvertePDF"] / kPdf);
    });
    return 0;
}
