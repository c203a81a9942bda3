// The M-4 rebuild of a year (12 runs of 10 lines for each of 10,000 employees,
// with their contributions) by the builder, beside the bare SQLite C API doing the
// same reads and writes: the pay types, the year's lines and contributions, the
// employees, then the year's rows deleted and written again in one transaction.

#include "BenchPomoc.h"
#include "Session.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "pension/M4Podatki.h"
#include "stat/Obrazec1.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>

namespace
{

// RV_BENCH_ZAPOSLENIH makes a smaller year for a quick look.
const int kZaposlenih = benchpomoc::steviloZaposlenih();
constexpr int kVrstic = 10;

struct Fixture {
    QTemporaryDir dir;
    QString pot;
    Fixture()
    {
        pot = benchpomoc::predloga(dir, "RV.MDB");
        sqlite3 *db = benchpomoc::odpriGolo(pot, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        sqlite3_exec(db, "PRAGMA synchronous = OFF; BEGIN", nullptr, nullptr, nullptr);
        for (int v = 0; v < kVrstic; ++v) {
            const QByteArray s =
                QString("INSERT INTO vp (sifra, Naziv, m4, TIP) VALUES ('%1', 'VP', '%2', 'R')")
                    .arg(v, 2, 10, QChar('0'))
                    .arg(v < 7   ? "R"
                         : v < 9 ? "P"
                                 : "B")
                    .toUtf8();
            sqlite3_exec(db, s.constData(), nullptr, nullptr, nullptr);
        }
        sqlite3_stmt *z = nullptr, *l = nullptr, *p = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO sifzaposleni (oznaka, priimek, ime, emso, prihod) VALUES "
                           "(?, ?, 'Ime', '0101980500000', '2010-01-01')",
                           -1, &z, nullptr);
        sqlite3_prepare_v2(db,
                           "INSERT INTO prometvp (delavec, datumo, vp, ur, vrednost, neizplacano, status) "
                           "VALUES (?, ?, ?, 8, 100.25, 0, 'O')",
                           -1, &l, nullptr);
        sqlite3_prepare_v2(db,
                           "INSERT INTO prometp (delavec, datumo, sifra, vrednost, neplacano, status) "
                           "VALUES (?, ?, '02', 155.5, 0, 'O')",
                           -1, &p, nullptr);
        for (int i = 0; i < kZaposlenih; ++i) {
            const QByteArray oznaka = QByteArray::number(100000 + i);
            const QByteArray priimek = "Priimek " + QByteArray::number(i % 977);
            sqlite3_bind_text(z, 1, oznaka.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(z, 2, priimek.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(z);
            sqlite3_reset(z);
            for (int m = 1; m <= 12; ++m) {
                const QByteArray datum =
                    QDate(2024, m, 1).addMonths(1).addDays(-1).toString(Qt::ISODate).toUtf8();
                for (int v = 0; v < kVrstic; ++v) {
                    const QByteArray vp = QByteArray::number(v).rightJustified(2, '0');
                    sqlite3_bind_text(l, 1, oznaka.constData(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_text(l, 2, datum.constData(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_text(l, 3, vp.constData(), -1, SQLITE_TRANSIENT);
                    sqlite3_step(l);
                    sqlite3_reset(l);
                }
                sqlite3_bind_text(p, 1, oznaka.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(p, 2, datum.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_step(p);
                sqlite3_reset(p);
            }
        }
        sqlite3_finalize(z);
        sqlite3_finalize(l);
        sqlite3_finalize(p);
        sqlite3_exec(db, "COMMIT; CREATE INDEX IF NOT EXISTS prometvp_bench ON prometvp (datumo)", nullptr,
                     nullptr, nullptr);
        sqlite3_close(db);
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

double sekundNasi = 0, sekundGoli = 0;

void BM_M4Rebuild(benchmark::State &state)
{
    Fixture &f = fixture();
    db::Connection cn;
    cn.openFile(f.pot);
    returns::pension::IzborM4 izbor;
    izbor.odDatuma = QDate(2024, 1, 1);
    izbor.doDatuma = QDate(2024, 12, 31);
    returns::pension::PodatkiM4 podatki;
    podatki.regstev = QStringLiteral("5012345678");
    podatki.urTeden = QStringLiteral("40");
    podatki.urLeto = QStringLiteral("2088");
    returns::pension::KlicM4 klic;
    klic.vprasaj = [](const QString &, const QString &) { return true; };
    int vrstic = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        vrstic = returns::pension::sestaviRS_2009(cn, cn, izbor, podatki, klic).vrstic;
        sekundNasi = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["vrstic"] = vrstic;
}
BENCHMARK(BM_M4Rebuild)->Unit(benchmark::kMillisecond)->Iterations(3);

struct Vsote {
    double redne = 0, nadure = 0, placa = 0, nadomestilo = 0, prispevki = 0;
};

void BM_GoliSql(benchmark::State &state)
{
    Fixture &f = fixture();
    sqlite3 *db = benchpomoc::odpriGolo(f.pot, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        sqlite3_stmt *st = nullptr;
        QHash<QByteArray, QPair<QByteArray, QByteArray>> vrste;
        sqlite3_prepare_v2(db, "SELECT sifra, m4, TIP FROM vp", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            vrste.insert(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)),
                         {reinterpret_cast<const char *>(sqlite3_column_text(st, 1)),
                          reinterpret_cast<const char *>(sqlite3_column_text(st, 2))});
        sqlite3_finalize(st);
        QHash<QByteArray, Vsote> vsote;
        sqlite3_prepare_v2(
            db,
            "SELECT delavec, vp, ur, vrednost, neizplacano FROM prometvp WHERE status = 'O' AND "
            "datumo >= '2024-01-01' AND datumo <= '2024-12-31'",
            -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const auto v = vrste.constFind(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
            if (v == vrste.cend())
                continue;
            Vsote &s = vsote[reinterpret_cast<const char *>(sqlite3_column_text(st, 0))];
            if (v->first == "R") {
                s.redne += sqlite3_column_double(st, 2);
                s.placa += sqlite3_column_double(st, 3) + sqlite3_column_double(st, 4);
            } else if (v->first == "P") {
                s.nadure += sqlite3_column_double(st, 2);
                s.placa += sqlite3_column_double(st, 3);
            } else if (v->first == "B") {
                s.nadomestilo += sqlite3_column_double(st, 2);
            }
        }
        sqlite3_finalize(st);
        sqlite3_prepare_v2(
            db,
            "SELECT delavec, sifra, vrednost, neplacano FROM prometp WHERE status = 'O' AND sifra "
            "IN ('02', '06', '15', '16', '80') AND datumo >= '2024-01-01' AND datumo <= '2024-12-31'",
            -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            vsote[reinterpret_cast<const char *>(sqlite3_column_text(st, 0))].prispevki +=
                sqlite3_column_double(st, 2) + sqlite3_column_double(st, 3);
        sqlite3_finalize(st);
        sqlite3_exec(db, "BEGIN; DELETE FROM m4 WHERE LETO = 2024", nullptr, nullptr, nullptr);
        sqlite3_stmt *ins = nullptr;
        sqlite3_prepare_v2(
            db,
            "INSERT INTO m4 (LETO, tipvrstice, regstev, emso, priimek, ime, oznaka, tedenskiskladur, "
            "letniskladur, obdobjeod, obdobjedo, sturrednodelo, stNadur, znesekplacaosnova, "
            "znesekprispevek, sturnadomestilo1, letonadomestilo1) VALUES (2024, 'O', '5012345678', "
            "?, ?, ?, ?, 40, 2088, '2024-01-01', '2024-12-31', ?, ?, ?, ?, ?, ?)",
            -1, &ins, nullptr);
        sqlite3_prepare_v2(
            db,
            "SELECT oznaka, priimek, ime, emso, prihod, odhod, usposobljenost, letoosnove FROM "
            "sifzaposleni ORDER BY priimek, oznaka",
            -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const Vsote s = vsote.value(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
            if (s.placa + s.nadomestilo <= 0)
                continue;
            sqlite3_bind_text(ins, 1, reinterpret_cast<const char *>(sqlite3_column_text(st, 3)), -1,
                              SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 2, reinterpret_cast<const char *>(sqlite3_column_text(st, 1)), -1,
                              SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 3, reinterpret_cast<const char *>(sqlite3_column_text(st, 2)), -1,
                              SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 4, reinterpret_cast<const char *>(sqlite3_column_text(st, 0)), -1,
                              SQLITE_TRANSIENT);
            sqlite3_bind_double(ins, 5, s.redne);
            sqlite3_bind_double(ins, 6, s.nadure);
            sqlite3_bind_double(ins, 7, s.placa);
            sqlite3_bind_double(ins, 8, s.prispevki);
            sqlite3_bind_double(ins, 9, s.nadomestilo);
            if (s.nadomestilo > 0)
                sqlite3_bind_int(ins, 10, 2023);
            else
                sqlite3_bind_null(ins, 10);
            sqlite3_step(ins);
            sqlite3_reset(ins);
        }
        sqlite3_finalize(st);
        sqlite3_finalize(ins);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sekundGoli = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    sqlite3_close(db);
}
BENCHMARK(BM_GoliSql)->Unit(benchmark::kMillisecond)->Iterations(3);

// Obrazec 1 over one run of the same year: every employee active, under the collective agreement, in a
// work unit with an hour fund.
double sekundObr1 = 0, sekundObr1Goli = 0;

void pripraviObrazec1()
{
    static bool pripravljeno = false;
    if (pripravljeno)
        return;
    pripravljeno = true;
    sqlite3 *db = benchpomoc::odpriGolo(fixture().pot, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3_exec(db,
                 "UPDATE sifzaposleni SET aktiven = 1, pog = 'K', usposobljenost = '01'; "
                 "INSERT INTO enote (sifra, Naziv, fond_ur) VALUES ('01', 'Enota', 168); "
                 "CREATE INDEX IF NOT EXISTS prometp_bench ON prometp (datumo)",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void BM_Obrazec1(benchmark::State &state)
{
    pripraviObrazec1();
    db::Connection cn;
    cn.openFile(fixture().pot);
    returns::stat::VhodObr1 vhod;
    vhod.izbor.datumo = QDate(2024, 1, 31);
    vhod.stur = 168;
    double a001 = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        a001 = returns::stat::sestaviRS(cn, nullptr, vhod)->value(QStringLiteral("A001")).toDouble();
        sekundObr1 = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["A001"] = a001;
}
BENCHMARK(BM_Obrazec1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same reads by the bare API: the code lists, the run's contributions per employee and its lines in
// employee order, summed per employee into the two groups.
void BM_GoliObrazec1(benchmark::State &state)
{
    pripraviObrazec1();
    sqlite3 *db = benchpomoc::odpriGolo(fixture().pot, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    const auto besedilo = [](sqlite3_stmt *st, int i) {
        const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
        return QByteArray(t ? t : "");
    };
    double a001 = 0, a004 = 0, a024 = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        sqlite3_stmt *st = nullptr;
        struct Z {
            bool steje, k;
            QByteArray enota;
        };
        QHash<QByteArray, Z> zaposleni;
        sqlite3_prepare_v2(db,
                           "SELECT oznaka, aktiven, drugidelodajalec, pog, usposobljenost FROM sifzaposleni",
                           -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            zaposleni.insert(besedilo(st, 0),
                             {sqlite3_column_int(st, 1) != 0 && sqlite3_column_int(st, 2) == 0,
                              besedilo(st, 3) == "K", besedilo(st, 4)});
        sqlite3_finalize(st);
        QHash<QByteArray, QPair<QByteArray, QByteArray>> vrste;
        sqlite3_prepare_v2(db, "SELECT sifra, tip, ure_proc FROM vp", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            vrste.insert(besedilo(st, 0), {besedilo(st, 1), besedilo(st, 2)});
        sqlite3_finalize(st);
        QHash<QByteArray, double> fondi, prispevki;
        sqlite3_prepare_v2(db, "SELECT sifra, fond_ur FROM enote", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            fondi.insert(besedilo(st, 0), sqlite3_column_double(st, 1));
        sqlite3_finalize(st);
        sqlite3_prepare_v2(db,
                           "SELECT delavec, SUM(vrednost), SUM(neplacano) FROM prometp WHERE (tip = '1' OR "
                           "tip = '5') AND status = 'O' AND datumo = '2024-01-31' GROUP BY delavec",
                           -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            prispevki.insert(besedilo(st, 0), sqlite3_column_double(st, 1) + sqlite3_column_double(st, 2));
        sqlite3_finalize(st);
        sqlite3_prepare_v2(db,
                           "SELECT vrednost, vp, delavec, ur FROM prometvp WHERE status = 'O' AND datumo = "
                           "'2024-01-31' ORDER BY delavec",
                           -1, &st, nullptr);
        double skupina[2] = {0, 0}, ekvivalent = 0, neto = 0;
        QByteArray delavec;
        double znesek = 0, ure = 0;
        bool konec = false;
        const auto zakljuci = [&] {
            const auto z = zaposleni.constFind(delavec);
            if (delavec.isEmpty() || z == zaposleni.cend() || !z->steje)
                return;
            const double fond = fondi.value(z->enota, 168);
            skupina[z->k ? 0 : 1] += znesek;
            ekvivalent += std::nearbyint(ure / fond * 100) / 100;
            neto += znesek - prispevki.value(delavec);
        };
        while (!konec) {
            konec = sqlite3_step(st) != SQLITE_ROW;
            const QByteArray d = konec ? QByteArray() : besedilo(st, 2);
            if (konec || d != delavec) {
                zakljuci();
                delavec = d;
                znesek = ure = 0;
            }
            if (konec)
                break;
            znesek += sqlite3_column_double(st, 0);
            const auto v = vrste.constFind(besedilo(st, 1));
            if (v != vrste.cend() && v->first != "I" && v->first != "D" && v->second != "N")
                ure += sqlite3_column_double(st, 3);
        }
        sqlite3_finalize(st);
        a001 = std::nearbyint(skupina[0]) + std::nearbyint(skupina[1]);
        a004 = ekvivalent;
        a024 = std::nearbyint(neto);
        sekundObr1Goli = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["A001"] = a001;
    state.counters["A004"] = a004;
    state.counters["A024"] = a024;
    sqlite3_close(db);
}
BENCHMARK(BM_GoliObrazec1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    rv::Session seja;
    rv::Session::Scope scope{seja};
    benchpomoc::zazeni(argc, argv);
    if (sekundGoli > 0)
        std::printf("M-4 rebuild of %d employees: ours %.1f ms, bare SQLite %.1f ms, ratio %.2f\n",
                    kZaposlenih, sekundNasi * 1000, sekundGoli * 1000, sekundNasi / sekundGoli);
    if (sekundObr1Goli > 0)
        std::printf("Obrazec 1 of %d employees: ours %.1f ms, bare SQLite %.1f ms, ratio %.2f\n", kZaposlenih,
                    sekundObr1 * 1000, sekundObr1Goli * 1000, sekundObr1 / sekundObr1Goli);
    return 0;
}
