// Figures of the attendance import: a transfer file of 10,000 employees with
// five pay lines each, read, checked and written in one transaction, beside
// the bare SQLite inserts of the same 50,000 rows in the same run.

#include "BenchPomoc.h"
#include "Session.h"
#include "db/SlCollation.h"
#include "entry/Prisotnost.h"
#include "text/codepages.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace
{

constexpr int Zaposlenih = 10000;

struct Fixture {
    QTemporaryDir dir;
    rv::Session session;
    QString datoteka;
    Fixture()
    {
        db::Connection c;
        c.openFile(dir.filePath("RV.MDB"), true);
        c.beginTrans();
        c.execute(
            "CREATE TABLE sifzaposleni (oznaka TEXT(6) COLLATE SL NOT NULL, Ident INTEGER PRIMARY KEY "
            "AUTOINCREMENT, "
            "priimek TEXT(30) COLLATE SL, ime TEXT(30) COLLATE SL, aktiven YESNO, strm TEXT(10) COLLATE SL, "
            "relacija TEXT(4) COLLATE SL, izravnava TEXT(1) COLLATE SL, oznakaaop TEXT(10) COLLATE SL, "
            "razmerje TEXT(1) COLLATE SL, prihod DATETIME, ddizven_podjetja_let LONG, ddizven_podjetja_mes "
            "LONG, "
            "ddizven_podjetja_dni LONG, brutoura CURRENCY)");
        c.execute(
            "CREATE TABLE vp (sifra TEXT(2) COLLATE SL NOT NULL, Naziv TEXT(50) COLLATE SL, procent DOUBLE)");
        c.execute(
            "CREATE TABLE prometvp (kljuc INTEGER PRIMARY KEY AUTOINCREMENT, delavec TEXT(8) COLLATE SL, "
            "datumo DATETIME, vp TEXT(2) COLLATE SL, ur CURRENCY, dni DOUBLE, procent CURRENCY, vrednost "
            "CURRENCY, "
            "osnova CURRENCY, nalog TEXT(10) COLLATE SL, vneseluporabnik TEXT(50) COLLATE SL, datum_vnosa "
            "DATETIME)");
        c.execute("CREATE INDEX prometvp__prometv1 ON prometvp (delavec, datumo, vp)");
        for (const char *vp : {"01", "03", "04", "07", "08"})
            c.execute("INSERT INTO vp VALUES (?, ?, 100)", {vp, QString("Vrsta %1").arg(vp)});
        for (int i = 0; i < Zaposlenih; ++i)
            c.execute("INSERT INTO sifzaposleni (oznaka, priimek, ime, aktiven, strm, oznakaaop) VALUES "
                      "(?,?,?,1,'100',?)",
                      {QString("%1").arg(i, 6, 10, QChar('0')), QString("Priimek %1").arg(i), "Ana",
                       QString("A%1").arg(i)});
        c.commitTrans();
        c.close();
        session.cnRV = std::make_shared<db::Connection>();
        session.cnRV->openFile(dir.filePath("RV.MDB"));
        session.cnRVshape = session.cnRV;

        // Default layout: 08 in field 9, 01 in 12 (less 9), 04 in 16, 03 in 20, 07 in 28.
        QString besedilo = "glava\r\n";
        for (int i = 0; i < Zaposlenih; ++i) {
            QStringList p(52);
            p[0] = QString("A%1").arg(i);
            p[8] = "1:00";
            p[11] = "160:00";
            p[15] = "8:00";
            p[19] = "4:30";
            p[27] = "16:00";
            besedilo += p.join(';') + "\r\n";
        }
        datoteka = dir.filePath("ure.txt");
        QFile f(datoteka);
        f.open(QIODevice::WriteOnly);
        f.write(zubs::encodeWindows1250(besedilo));
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_ImportAttendanceFile(benchmark::State &state)
{
    Fixture &f = fixture();
    rv::Session::Scope scope(f.session);
    for (auto _ : state) {
        state.PauseTiming();
        f.session.cnRV->execute("DELETE FROM prometvp");
        state.ResumeTiming();
        const payroll::RezultatUvoza r = payroll::uvoziDatoteko(
            *f.session.cnRV, f.datoteka, payroll::Oblika::Privzeta, QDate(2024, 1, 31), {"", ""}, "marko");
        if (r.dodanih != Zaposlenih * 5)
            state.SkipWithError(qPrintable(r.opravljeno() ? QString("premalo vrstic") : r.besedilo()));
    }
    state.SetItemsProcessed(state.iterations() * Zaposlenih * 5);
}
BENCHMARK(BM_ImportAttendanceFile)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same 50,000 rows through the C API: one prepared statement, one transaction.
void BM_BareSqliteInserts(benchmark::State &state)
{
    Fixture &f = fixture();
    // The index's collation, as the program's connections register it.
    sqlite3 *db = benchpomoc::odpriGoloSl(f.dir.filePath("RV.MDB"));
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3_exec(db, "DELETE FROM prometvp", nullptr, nullptr, nullptr);
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(
            db,
            "INSERT INTO prometvp (delavec, datumo, vp, ur, procent, vrednost, nalog, vneseluporabnik, "
            "datum_vnosa) VALUES (?,?,?,?,?,?,?,?,?)",
            -1, &st, nullptr);
        const char *vps[] = {"08", "01", "04", "03", "07"};
        const double ure[] = {1, 159, 8, 4.5, 16};
        for (int i = 0; i < Zaposlenih; ++i) {
            char oznaka[16];
            snprintf(oznaka, sizeof oznaka, "%06d", i);
            for (int j = 0; j < 5; ++j) {
                sqlite3_bind_text(st, 1, oznaka, -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(st, 2, "2024-01-31", -1, SQLITE_STATIC);
                sqlite3_bind_text(st, 3, vps[j], -1, SQLITE_STATIC);
                sqlite3_bind_double(st, 4, ure[j]);
                sqlite3_bind_double(st, 5, 100);
                sqlite3_bind_double(st, 6, 0);
                sqlite3_bind_text(st, 7, "100", -1, SQLITE_STATIC);
                sqlite3_bind_text(st, 8, "marko", -1, SQLITE_STATIC);
                sqlite3_bind_text(st, 9, "2024-02-01 10:00:00", -1, SQLITE_STATIC);
                sqlite3_step(st);
                sqlite3_reset(st);
            }
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * Zaposlenih * 5);
}
BENCHMARK(BM_BareSqliteInserts)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchpomoc::zazeni(argc, argv);
    return 0;
}
