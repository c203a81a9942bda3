// A run of 10,000 employees with 10 pay lines each, calculated by the payroll
// calculation, beside the bare SQL work of the same run through the SQLite C
// API (read each employee's lines, write the valued lines and his result rows,
// one transaction per employee).

#include "BenchPomoc.h"
#include "Session.h"
#include "calc/IzracunPlace.h"
#include "db/Connection.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace
{

const int kZaposlenih = benchpomoc::steviloZaposlenih();
constexpr int kVrstic = 10;
const QString kDatum = QStringLiteral("2012-01-31");

// A company with the 2012 scale, one contribution group of seven codes and
// 10,000 employees, each with ten hour and amount lines.
void napolni(const QString &pot)
{
    benchpomoc::novaBaza(pot, "rv.sql", [](db::Connection &c) {
        c.execute(
            "INSERT INTO datumobr (datumo, TIP, tocka, nacindoh, odtegljaji) VALUES (?, 'P', 1, 'L', 'D')",
            {kDatum});
        c.execute(
            "INSERT INTO davek (zg_meja, procent) VALUES (7840.53, 16), (15681.03, 27), (99999999, 41)");
        c.execute("INSERT INTO olajsave (sifra, tip, znesek) VALUES ('01', 'S', 3228.45)");
        const char *prispevki[][3] = {{"01", "1", "15.5"}, {"02", "1", "6.36"}, {"03", "1", "0.14"},
                                      {"04", "1", "0.1"},  {"11", "2", "8.85"}, {"12", "2", "6.56"},
                                      {"15", "2", "0.1"}};
        for (auto &p : prispevki) {
            c.execute("INSERT INTO prisp (sifra, tip, procent) VALUES (?, ?, ?)",
                      {p[0], p[1], QString(p[2]).toDouble()});
            c.execute("INSERT INTO sk_prisp (sifra, sifra_p, placan) VALUES ('01', ?, 'D')", {p[0]});
        }
        for (int v = 0; v < kVrstic; ++v)
            c.execute(
                "INSERT INTO vp (sifra, ure_proc, procent, sk_prisp, sk_za_doh, tip) VALUES (?, ?, 100, "
                "'01', '10', 'R')",
                {QString("%1").arg(v + 1, 2, 10, QChar('0')), v < 6 ? "U" : "V"});
        for (int i = 1; i <= kZaposlenih; ++i) {
            const QString o = QString("%1").arg(i, 6, 10, QChar('0'));
            c.execute("INSERT INTO sifzaposleni (oznaka, aktiven, strm, brutoura, solajsava) VALUES (?, 1, "
                      "'100', ?, '01')",
                      {o, 4.0 + (i % 50) / 10.0});
            for (int v = 0; v < kVrstic; ++v)
                c.execute("INSERT INTO prometvp (delavec, datumo, vp, ur, procent, vrednost, osnova, status) "
                          "VALUES (?, ?, ?, ?, 100, ?, 0, ' ')",
                          {o, kDatum, QString("%1").arg(v + 1, 2, 10, QChar('0')), v < 6 ? 16.0 + v : 0.0,
                           v < 6 ? 0.0 : 25.0 * v});
        }
    });
}

const QString &baza()
{
    return benchpomoc::napolnjenaBaza<napolni>();
}

void BM_IzracunTeka(benchmark::State &state)
{
    rv::Session session;
    rv::Session::Scope scope(session);
    db::Connection cn;
    cn.openFile(baza());
    for (auto _ : state) {
        payroll::calc::IzracunPlace izr(cn, 2, QStringLiteral("bench"));
        izr.pripravi(QDate(2012, 1, 31));
        const auto izid = izr.izracunaj({}, {}, {});
        if (izid.obdelanih != kZaposlenih || izid.napak)
            state.SkipWithError("not every employee was calculated");
    }
    state.SetItemsProcessed(state.iterations() * kZaposlenih);
}
BENCHMARK(BM_IzracunTeka)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same reads and writes with prepared statements and no calculation in between.
void BM_GoliSql(benchmark::State &state)
{
    // The schema's collation: the bare run compares as the program does.
    sqlite3 *h = benchpomoc::odpriGolo(baza());
    auto pripravi = [&](const char *sql) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
        return st;
    };
    sqlite3_stmt *zap = pripravi("SELECT oznaka FROM sifzaposleni WHERE aktiven <> 0 ORDER BY oznaka");
    sqlite3_stmt *beri =
        pripravi("SELECT kljuc, ur, vrednost FROM prometvp WHERE delavec = ? AND datumo = ?");
    sqlite3_stmt *brisi = pripravi("DELETE FROM prometp WHERE delavec = ? AND datumo = ?");
    sqlite3_stmt *pisi =
        pripravi("UPDATE prometvp SET vrednost = ?, osnova = ?, status = 'O' WHERE kljuc = ?");
    sqlite3_stmt *dodaj =
        pripravi("INSERT INTO prometp (delavec, datumo, sifra, osnova, vrednost) VALUES (?, ?, ?, ?, ?)");
    const QByteArray datum = kDatum.toUtf8();
    for (auto _ : state) {
        QList<QByteArray> oznake;
        while (sqlite3_step(zap) == SQLITE_ROW)
            oznake << QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(zap, 0)));
        sqlite3_reset(zap);
        // The calculation writes through the write-ahead log while it runs and goes back to the
        // rollback journal at its end; the bare run commits the same way.
        sqlite3_exec(h, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        for (const QByteArray &o : oznake) {
            sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
            sqlite3_bind_text(brisi, 1, o.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(brisi, 2, datum.constData(), -1, SQLITE_STATIC);
            sqlite3_step(brisi);
            sqlite3_reset(brisi);
            sqlite3_bind_text(beri, 1, o.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(beri, 2, datum.constData(), -1, SQLITE_STATIC);
            double vsota = 0;
            QList<std::pair<qint64, double>> vrstice;
            while (sqlite3_step(beri) == SQLITE_ROW)
                vrstice.append({sqlite3_column_int64(beri, 0),
                                sqlite3_column_double(beri, 1) * 5 + sqlite3_column_double(beri, 2)});
            sqlite3_reset(beri);
            for (auto [k, v] : vrstice) {
                vsota += v;
                sqlite3_bind_double(pisi, 1, v);
                sqlite3_bind_double(pisi, 2, v);
                sqlite3_bind_int64(pisi, 3, k);
                sqlite3_step(pisi);
                sqlite3_reset(pisi);
            }
            for (const char *s : {"01", "02", "03", "04", "11", "12", "15", "99"}) {
                sqlite3_bind_text(dodaj, 1, o.constData(), -1, SQLITE_STATIC);
                sqlite3_bind_text(dodaj, 2, datum.constData(), -1, SQLITE_STATIC);
                sqlite3_bind_text(dodaj, 3, s, -1, SQLITE_STATIC);
                sqlite3_bind_double(dodaj, 4, vsota);
                sqlite3_bind_double(dodaj, 5, vsota / 10);
                sqlite3_step(dodaj);
                sqlite3_reset(dodaj);
            }
            sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        }
        sqlite3_exec(h, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    }
    for (sqlite3_stmt *st : {zap, beri, brisi, pisi, dodaj})
        sqlite3_finalize(st);
    sqlite3_close(h);
    state.SetItemsProcessed(state.iterations() * kZaposlenih);
}
BENCHMARK(BM_GoliSql)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
