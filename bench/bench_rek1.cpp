// The REK-1 return with its individual part and the payroll-tax brackets over a
// run of 10,000 employees, beside the bare SQLite C API doing the same grouped
// reads in the same run; and the individual part's XML file of 10,000 rows
// through the XML writer. The ratio ours / bare is printed at the end.

#include "BenchPomoc.h"
#include "Session.h"
#include "XmlPisec.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "rek1/Rek1Gradnik.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <sqlite3.h>

namespace
{

// A brief run (the test's --benchmark_min_time) takes a small company.
int kZaposlenih = benchpomoc::steviloZaposlenih();
const QString kDatum = QStringLiteral("2024-01-31");
const QString kPorocila = QStringLiteral(RV_SOURCE_DIR "/reports/");

// A calculated salary run: per employee six pay lines in two income groups, four
// employee and three employer contributions, the tax advance and the payroll tax.
void napolni(const QString &pot)
{
    benchpomoc::novaBaza(pot, "rv.sql", [](db::Connection &c) {
        c.execute("INSERT INTO datumobr (datumo, TIP, opis, datumi, datump) VALUES (?, 'P', 'januar', ?, ?)",
                  {kDatum, kDatum, kDatum});
        c.execute("INSERT INTO davekna (zg_meja, procent) VALUES (1500, 1), (3000, 2), (99999999, 3)");
        c.execute("INSERT INTO doh (sifra, sifraobr) VALUES ('10', '1001'), ('11', '1002')");
        const char *prispevki[][3] = {{"01", "1", "15.5"}, {"02", "1", "6.36"}, {"03", "1", "0.14"},
                                      {"04", "1", "0.1"},  {"05", "2", "8.85"}, {"06", "2", "6.56"},
                                      {"07", "2", "0.53"}, {"99", "5", "0"},    {"50", "6", "0"}};
        for (auto &p : prispevki)
            c.execute("INSERT INTO prisp (sifra, tip, procent, ben, ziro) VALUES (?, ?, ?, 'N', 'SI56')",
                      {p[0], p[1], QString(p[2]).toDouble()});
        for (int v = 1; v <= 6; ++v)
            c.execute("INSERT INTO vp (sifra, tip, sk_prisp, bon, aoprek) VALUES (?, 'R', '01', ?, ?)",
                      {QString("%1").arg(v, 2, 10, QChar('0')), v == 6 ? "B" : "", v == 5 ? "304" : ""});
        for (int i = 1; i <= kZaposlenih; ++i) {
            const QString o = QString("%1").arg(i, 6, 10, QChar('0'));
            c.execute(
                "INSERT INTO sifzaposleni (oznaka, priimek, ime, davcna, nerezident, detasiran, invalid, "
                "drugidelodajalec, razmerje) VALUES (?, 'Priimek', 'Ime', ?, 0, 0, 0, 0, 'D')",
                {o, QString("%1").arg(10000000 + i)});
            double bruto = 0;
            for (int v = 1; v <= 6; ++v) {
                const double vr = 100.0 * v + (i % 97) / 100.0;
                bruto += vr;
                c.execute(
                    "INSERT INTO prometvp (delavec, datumo, vp, vrednost, neizplacano, status, tipobracuna, "
                    "sk_za_doh, nalog) VALUES (?, ?, ?, ?, ?, 'O', 'P', ?, '100')",
                    {o, kDatum, QString("%1").arg(v, 2, 10, QChar('0')), vr, v == 6 ? 10.0 : 0.0,
                     v < 4 ? "10" : "11"});
            }
            for (auto &p : prispevki) {
                const bool davek = QString(p[1]) == "5" || QString(p[1]) == "6";
                c.execute(
                    "INSERT INTO prometp (delavec, datumo, sifra, tip, status, tipobracuna, osnova, "
                    "vrednost, "
                    "neplacano, procent, ben, nalog) VALUES (?, ?, ?, ?, 'O', 'P', ?, ?, 0, ?, 'N', '100')",
                    {o, kDatum, p[0], p[1], bruto,
                     davek ? bruto * 0.16 : bruto * QString(p[2]).toDouble() / 100,
                     QString(p[2]).toDouble()});
            }
        }
    });
}

const QString &baza()
{
    return benchpomoc::napolnjenaBaza<napolni>();
}

returns::rek1::Rek1Vhod vhod()
{
    returns::rek1::Rek1Vhod v;
    v.izbor.tip = "P";
    v.izbor.datum = QDate::fromString(kDatum, Qt::ISODate);
    v.vrstaObracuna = "P";
    v.VD = "1001 januar";
    v.par6 = "   2024";
    v.zaokrObrazec = 2;
    return v;
}

void BM_Rek1Analitika(benchmark::State &state)
{
    db::Connection cn;
    cn.openFile(baza());
    for (auto _ : state) {
        returns::rek1::Rek1Gradnik g(cn, vhod());
        auto rs = g.sestaviRSREK1_2008(true);
        rs->moveFirst();
        g.SESTAVIrsODIP(*rs);
        if (rs->recordCount() != kZaposlenih)
            state.SkipWithError("not every recipient has a row");
    }
    state.SetItemsProcessed(state.iterations() * kZaposlenih);
}
BENCHMARK(BM_Rek1Analitika)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same grouped reads with prepared statements, summed in plain integers.
void BM_Rek1Analitika_Bare(benchmark::State &state)
{
    sqlite3 *h = benchpomoc::odpriGolo(baza(), SQLITE_OPEN_READONLY);
    const char *const stavki[] = {
        "select p.vrednost, p.neizplacano, p.sk_za_doh, p.vp, z.oznaka, z.detasiran, z.invalid, z.ht from "
        "prometvp "
        "p left outer join sifzaposleni z on p.delavec=z.oznaka where (p.tipobracuna='A' or "
        "p.tipobracuna=?1) and "
        "p.datumo=?2",
        "select sifra, sum(vrednost), sum(neplacano) from prometp where (tipobracuna='A' or tipobracuna=?1) "
        "and "
        "datumo=?2 group by sifra",
        "select sum(vrednost), sum(neplacano) from prometp where (tip='1' or tip='3' or tip='5') and "
        "(tipobracuna='A' or tipobracuna=?1) and datumo=?2",
        "select p.osnova, p.vrednost, z.drugidelodajalec, z.stopnjadohodnine, z.nerezident, "
        "z.mednarodnaodlocba "
        "from prometp p inner join sifzaposleni z on p.delavec=z.oznaka where p.tip='5' and "
        "(p.tipobracuna='A' or "
        "p.tipobracuna=?1) and p.datumo=?2",
        "select oznaka, davcna, nerezident, davcna_upravao, ime, priimek, drzava, mednarodnaodlocba, "
        "stopnjadohodnine, detasiran, ht, invalid from sifzaposleni where oznaka in (select delavec from "
        "prometvp "
        "where vrednost>0 and (tipobracuna='A' or tipobracuna=?1) and datumo=?2) order by davcna, oznaka",
        "select delavec, vp, sum(vrednost), sum(neizplacano) from prometvp where (tipobracuna='A' or "
        "tipobracuna=?1) and datumo=?2 group by delavec, vp",
        "select delavec, sk_za_doh, sum(vrednost+neizplacano) from prometvp where (tipobracuna='A' or "
        "tipobracuna=?1) and datumo=?2 and vp not in (select sifra from vp where bon='I' or bon='M') group "
        "by "
        "delavec, sk_za_doh order by delavec, sk_za_doh",
        "select delavec, sifra, sum(vrednost), sum(neplacano) from prometp where (tipobracuna='A' or "
        "tipobracuna=?1) and datumo=?2 group by delavec, sifra",
        "select delavec, max(procent), sum(vrednost) from prometp where tip='5' and (tipobracuna='A' or "
        "tipobracuna=?1) and datumo=?2 group by delavec",
        "select osnova, vrednost from prometp where status='O' and tip='6' and tipobracuna=?1 and osnova<>0 "
        "and "
        "(tipobracuna='A' or tipobracuna=?1) and datumo=?2",
    };
    std::vector<sqlite3_stmt *> st;
    for (const char *s : stavki) {
        sqlite3_stmt *p = nullptr;
        if (sqlite3_prepare_v2(h, s, -1, &p, nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(h));
        st.push_back(p);
    }
    const QByteArray datum = kDatum.toUtf8();
    for (auto _ : state) {
        int64_t vsota = 0;
        std::map<std::string, int64_t> poOsebi;
        for (sqlite3_stmt *p : st) {
            sqlite3_bind_text(p, 1, "P", -1, SQLITE_STATIC);
            sqlite3_bind_text(p, 2, datum.constData(), -1, SQLITE_STATIC);
            const int n = sqlite3_column_count(p);
            while (sqlite3_step(p) == SQLITE_ROW) {
                for (int i = 1; i < n; ++i)
                    vsota += int64_t(sqlite3_column_double(p, i) * 10000);
                if (sqlite3_column_type(p, 0) == SQLITE_TEXT)
                    poOsebi[reinterpret_cast<const char *>(sqlite3_column_text(p, 0))] += vsota & 1;
            }
            sqlite3_reset(p);
        }
        benchmark::DoNotOptimize(vsota);
        benchmark::DoNotOptimize(poOsebi.size());
    }
    for (sqlite3_stmt *p : st)
        sqlite3_finalize(p);
    sqlite3_close(h);
    state.SetItemsProcessed(state.iterations() * kZaposlenih);
}
BENCHMARK(BM_Rek1Analitika_Bare)->Unit(benchmark::kMillisecond)->Iterations(3);

// The individual part's XML file through the writer (aim: under 5 s for 10,000 rows).
void BM_Rek1Xml(benchmark::State &state)
{
    rv::Session seja;
    rv::Session::Scope scope(seja);
    seja.cnRV = std::make_shared<db::Connection>();
    seja.cnRV->openFile(baza());
    seja.cnZub = seja.cnRV;
    seja.cnRV->execute("CREATE TABLE IF NOT EXISTS maticni (naziv TEXT, naslov TEXT, posta TEXT, kraj TEXT, "
                       "davcna TEXT)");
    returns::rek1::Rek1Gradnik g(*seja.cnRV, vhod());
    auto rs = g.sestaviRSREK1_2008(true);
    QTemporaryDir izhod;
    for (auto _ : state) {
        rs->moveFirst();
        reporting::XmlPisec p(seja);
        p.nastaviDefinicijo(kPorocila + "XML_iREK1.INI");
        p.Rs0 = rs.get();
        p.PAR = QVariantList(10);
        p.PAR[1] = vhod().izbor.par1();
        p.pripravi();
        if (!p.XML_TELO(kPorocila + "XML_iREK1.XDF", izhod.filePath("REK1.XML")).zapisano)
            state.SkipWithError("the file was not written");
    }
    state.SetItemsProcessed(state.iterations() * kZaposlenih);
}
BENCHMARK(BM_Rek1Xml)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]).startsWith("--benchmark_min_time") &&
            !qEnvironmentVariableIsSet("RV_BENCH_ZAPOSLENIH"))
            kZaposlenih = 300;
    benchmark::Initialize(&argc, argv);
    benchpomoc::zazeni(argc, argv, [](benchpomoc::Razmerja &r) {
        const double a = r.cpu["BM_Rek1Analitika"], b = r.cpu["BM_Rek1Analitika_Bare"];
        if (a > 0 && b > 0)
            std::printf("\nREK-1 with the individual part, ours / bare SQLite C API (processor time): %.3f s "
                        "/ %.3f s = "
                        "%.2fx\n",
                        a, b, a / b);
    });
    return 0;
}
