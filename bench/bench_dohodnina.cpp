// Figures of the annual income data: the gathering of a year (12 calculated runs)
// for 10,000 employees and VIR.DAT of the result, beside the bare SQLite C API
// running the same grouped reads and inserts in the same run.

#include "BenchPomoc.h"
#include "Session.h"
#include "annual/DohodninaDatoteke.h"
#include "annual/DohodninaZapis.h"
#include "annual/ZbiranjeDohodnine.h"
#include "db/SlCollation.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

namespace
{

int zaposlenih()
{
    const int n = qEnvironmentVariableIntValue("RV_BENCH_ZAPOSLENIH");
    return n > 0 ? n : 10000;
}

const QDate od(2008, 1, 1), doD(2008, 12, 31);
double casZbiranja = 0, casGolo = 0, casDatoteke = 0;

struct Fixture {
    QTemporaryDir dir;
    rv::Session session;
    Fixture()
    {
        // The company database of the program's template, next to this executable's folder.
        session.cnRV = std::make_shared<db::Connection>();
        session.cnRV->openFile(benchpomoc::predloga(dir, "RV.MDB"));
        session.cnRVshape = session.cnRV;
        session.uporabnikZapis = "marko";
        db::Connection &c = *session.cnRV;
        c.execute("PRAGMA synchronous = OFF");
        c.beginTrans();
        c.execute("INSERT INTO doh (sifra, Naziv, sifraobr) VALUES ('01', 'Plače', '1101'), ('10', 'Drugo', "
                  "'1101')");
        for (int m = 1; m <= 12; ++m) {
            const QDate d = QDate(2008, m, 1).addMonths(1).addDays(-1);
            c.execute("INSERT INTO datumobr (datumo, datump, status) VALUES (?, ?, 'O')", {d, d.addDays(10)});
        }
        for (int i = 0; i < zaposlenih(); ++i) {
            const QString oznaka = QString("%1").arg(i, 6, 10, QChar('0'));
            c.execute("INSERT INTO sifzaposleni (oznaka, priimek, ime, davcna, strm, aktiven) VALUES "
                      "(?,?,?,?,'10',1)",
                      {oznaka, QString("Priimek %1").arg(i), "Ana", QString::number(10000000 + i)});
            for (int m = 1; m <= 12; ++m) {
                const QDate d = QDate(2008, m, 1).addMonths(1).addDays(-1);
                c.execute(
                    "INSERT INTO prometvp (delavec, datumo, vp, sk_za_doh, vrednost, neizplacano, status) "
                    "VALUES (?, ?, '01', '01', 1500.125, 0, 'O')",
                    {oznaka, d});
                c.execute(
                    "INSERT INTO prometp (delavec, datumo, tip, sifra, sk_za_doh, vrednost, status) VALUES "
                    "(?, ?, '1', '01', '01', 331.5, 'O'), (?, ?, '5', '99', '01', 120.25, 'O')",
                    {oznaka, d, oznaka, d});
            }
        }
        c.commitTrans();
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_GatherYear(benchmark::State &state)
{
    Fixture &f = fixture();
    rv::Session::Scope scope(f.session);
    returns::annual::NastavitveZbiranja n;
    n.od = od;
    n.doDatuma = doD;
    n.uporabnik = "marko";
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const auto izid = returns::annual::sestaviRS(*f.session.cnRV, n);
        casZbiranja = double(t.nsecsElapsed()) / 1e6;
        if (izid.vrstic != zaposlenih() * 12)
            state.SkipWithError("premalo vrstic");
    }
}
BENCHMARK(BM_GatherYear)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WriteVirDat(benchmark::State &state)
{
    Fixture &f = fixture();
    rv::Session::Scope scope(f.session);
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const auto vrstice = returns::annual::beriDohodnino(*f.session.cnRV, od, doD, false);
        const auto izid = returns::annual::sestaviVIR(vrstice, "12345678", 2008);
        returns::annual::shraniDatoteko(f.dir.filePath("VIR.DAT"), izid.bajti, nullptr);
        casDatoteke = double(t.nsecsElapsed()) / 1e6;
        if (!izid.opravljeno())
            state.SkipWithError("datoteka ni nastala");
    }
}
BENCHMARK(BM_WriteVirDat)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same work through the C API: the period deleted, per employee the three grouped
// reads, and one insert per row, in one transaction.
void BM_BareSqliteGather(benchmark::State &state)
{
    Fixture &f = fixture();
    sqlite3 *db = benchpomoc::odpriGoloSl(f.dir.filePath("RV.MDB"));
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "DELETE FROM dohodnina WHERE datumo>='2008-01-01' AND datumo<='2008-12-31'", nullptr,
                     nullptr, nullptr);
        sqlite3_stmt *emp = nullptr, *vp = nullptr, *pr = nullptr, *dh = nullptr, *ins = nullptr;
        sqlite3_prepare_v2(db, "SELECT oznaka FROM sifzaposleni ORDER BY priimek, oznaka", -1, &emp, nullptr);
        sqlite3_prepare_v2(
            db,
            "SELECT max(sk_za_doh), max(datumo), sum(vrednost+neizplacano) FROM prometvp WHERE "
            "status='O' AND delavec=? AND datumo>='2008-01-01' AND datumo<='2008-12-31' GROUP BY "
            "sk_za_doh, datumo",
            -1, &vp, nullptr);
        sqlite3_prepare_v2(
            db,
            "SELECT max(sk_za_doh), max(datumo), sum(vrednost+ifnull(neplacano,0)) FROM prometp "
            "WHERE status='O' AND delavec=? AND datumo>='2008-01-01' AND datumo<='2008-12-31' AND "
            "(tip='1' OR tip='3') AND sifra<>'15' AND sifra<>'16' GROUP BY sk_za_doh, datumo",
            -1, &pr, nullptr);
        sqlite3_prepare_v2(
            db,
            "SELECT max(sk_za_doh), max(datumo), sum(vrednost+ifnull(neplacano,0)) FROM prometp "
            "WHERE status='O' AND delavec=? AND datumo>='2008-01-01' AND datumo<='2008-12-31' AND "
            "tip='5' GROUP BY sk_za_doh, datumo",
            -1, &dh, nullptr);
        sqlite3_prepare_v2(
            db,
            "INSERT INTO dohodnina (DELAVEC, VD, datumo, znesek, prisp, doh) VALUES (?, '1101', ?, "
            "?, ?, ?)",
            -1, &ins, nullptr);
        int vrstic = 0;
        while (sqlite3_step(emp) == SQLITE_ROW) {
            const std::string oznaka = reinterpret_cast<const char *>(sqlite3_column_text(emp, 0));
            std::map<std::string, double> z, p, d;
            auto beri = [&](sqlite3_stmt *st, std::map<std::string, double> &v) {
                sqlite3_bind_text(st, 1, oznaka.c_str(), -1, SQLITE_TRANSIENT);
                while (sqlite3_step(st) == SQLITE_ROW)
                    v[reinterpret_cast<const char *>(sqlite3_column_text(st, 1))] +=
                        sqlite3_column_double(st, 2);
                sqlite3_reset(st);
            };
            beri(vp, z);
            beri(pr, p);
            beri(dh, d);
            for (const auto &[datum, znesek] : z) {
                sqlite3_bind_text(ins, 1, oznaka.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(ins, 2, datum.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_double(ins, 3, znesek);
                sqlite3_bind_double(ins, 4, p[datum]);
                sqlite3_bind_double(ins, 5, d[datum]);
                sqlite3_step(ins);
                sqlite3_reset(ins);
                ++vrstic;
            }
        }
        for (sqlite3_stmt *st : {emp, vp, pr, dh, ins})
            sqlite3_finalize(st);
        // Leave the table as the program's run left it for the file benchmark.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        casGolo = double(t.nsecsElapsed()) / 1e6;
        if (vrstic != zaposlenih() * 12)
            state.SkipWithError("premalo vrstic");
    }
    sqlite3_close(db);
}
BENCHMARK(BM_BareSqliteGather)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchpomoc::zazeni(argc, argv);
    if (casGolo > 0)
        std::printf("gathering: ours %.0f ms, bare SQLite %.0f ms, ratio %.2f; VIR.DAT %.0f ms\n",
                    casZbiranja, casGolo, casZbiranja / casGolo, casDatoteke);
    return 0;
}
