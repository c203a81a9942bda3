// Figures of the data layer: keyed look-ups by seek on a 10,000-row indexed
// table, a 100,000-row recordset opened and walked, and the SQL Server
// rewrite of a 2 KB statement.

#include "Session.h"
#include "db/Recordset.h"
#include "db/zub_najdi.h"
#include "db/zubs_sqlserver.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Fixture {
    QTemporaryDir dir;
    rv::Session session;
    Fixture()
    {
        db::Connection c;
        c.openFile(dir.filePath("RV.MDB"), true);
        c.execute("PRAGMA synchronous = OFF");
        c.beginTrans();
        c.execute("CREATE TABLE VP (SIFRA TEXT(6) COLLATE SL NOT NULL, NAZIV TEXT(40) COLLATE SL, ZNESEK CURRENCY)");
        c.execute("CREATE UNIQUE INDEX VP__vp ON VP(SIFRA)");
        for (int i = 0; i < 10000; ++i)
            c.execute("INSERT INTO VP VALUES (?, ?, ?)",
                      {QString("%1").arg(i, 6, 10, QChar('0')), QString("Vrsta %1").arg(i), i * 1.25});
        c.execute("CREATE TABLE prometvp (KLJUC INTEGER PRIMARY KEY AUTOINCREMENT, delavec TEXT(5) COLLATE SL, "
                  "vp TEXT(2) COLLATE SL, datumo DATETIME, ur DOUBLE, vrednost CURRENCY)");
        for (int i = 0; i < 100000; ++i)
            c.execute("INSERT INTO prometvp (delavec, vp, datumo, ur, vrednost) VALUES (?, ?, '2024-01-31', ?, ?)",
                      {QString::number(i % 500), QString("%1").arg(i % 40, 2, 10, QChar('0')), 8.0, 123.45});
        c.commitTrans();
        c.close();
        session.cnRV->openFile(dir.filePath("RV.MDB"));
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_KeyedLookupSeek(benchmark::State &state)
{
    Fixture &f = fixture();
    rv::Session::Scope scope(f.session);
    db::Recordset rs;
    zub::odpriIskalni(rs, *zub::iskanje("najdiVP"));
    int i = 0;
    for (auto _ : state) {
        bool found = zub::najdiVP(rs, QString("%1").arg((i * 7919) % 10000, 6, 10, QChar('0')));
        benchmark::DoNotOptimize(found);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KeyedLookupSeek);

void BM_OpenAndWalk100k(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        db::Recordset rs;
        rs.open("SELECT * FROM prometvp", f.session.cnRV.get());
        double sum = 0;
        for (; !rs.eof(); rs.moveNext())
            sum += rs.number("vrednost");
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_OpenAndWalk100k)->Unit(benchmark::kMillisecond);

// A list statement of the usual shape: a long select list of sums per pay
// type group, a few IIFs and date literals, joins and a grouping.
QString statement2k()
{
    QString s = "SELECT PROMETVP.DELAVEC, SIFZAPOSLENI.PRIIMEK & ' ' & SIFZAPOSLENI.IME AS PIME, "
                "SUM(PROMETVP.VREDNOST) AS BRUTO, BRUTO*0.1 AS DAVEK, IIF(SIFZAPOSLENI.RAZMERJE='D',1,0) AS ZAP, "
                "MID(SIFZAPOSLENI.DAVCNA,1,8) AS DS";
    int i = 0;
    while (s.size() < 1700) {
        s += QString(", SUM(IIF(VP.SKUPINA='%1' OR VP.SKUPINA='%1A' OR VP.SKUPINA='%1B',PROMETVP.VREDNOST,0)) AS "
                     "SKUPINA%1").arg(i, 2, 10, QChar('0'));
        ++i;
    }
    s += " FROM (PROMETVP INNER JOIN SIFZAPOSLENI ON PROMETVP.DELAVEC=SIFZAPOSLENI.OZNAKA) INNER JOIN VP ON "
         "PROMETVP.VP=VP.SIFRA WHERE PROMETVP.DATUMO>=DATEVALUE('1.1.2011') AND PROMETVP.DATUMO<=DATEVALUE('31.1.2011') "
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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
