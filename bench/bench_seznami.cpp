// The row builders of the lists over one calculated run of 10,000 employees
// with 10 pay lines each: the contribution breakdown, the payment rows of all
// pay types and the refund rows for ZZZS; beside the bare SQLite C API doing
// the same reads and the same sums into plain rows. At the end the ratio
// ours / bare is printed per builder and together.

#include "BenchPomoc.h"
#include "PlacilaRefundacije.h"
#include "RazclenitevPrispevkov.h"
#include "db/Connection.h"
#include "db/Recordset.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <sqlite3.h>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{

const int kZaposlenih = benchpomoc::steviloZaposlenih();
constexpr int kVrstic = 10;
const QString kDatum = QStringLiteral("2024-03-31");
const QString kPar1Razclenitev = QStringLiteral("& true  and  datumo= datevalue('31.03.2024') ");
const QString kPar1Placila = QStringLiteral("& status='O'  and  datumo= datevalue('31.03.2024') ");

// The run as the calculation leaves it: ten pay lines per employee over ten pay
// types (overhead, supplements, refunds, disability benefit, the minimum-wage
// difference), per employee the rows of five contributions and the advance,
// and for every fifth employee the employer's rows on the minimum-wage difference.
struct Baza {
    QTemporaryDir dir{benchpomoc::mapaBaze()};
    QString rv;
    Baza()
    {
        rv = dir.filePath("RV.MDB");
        benchpomoc::novaBaza(rv, "rv.sql", [&](db::Connection &c) {
            c.execute("INSERT INTO datumobr (datumo, TIP, tocka, mp, pppm) VALUES (?, 'P', 1, 1000, 176)",
                      {kDatum});
            c.execute(
                "INSERT INTO prisp (sifra, Naziv, tip, procent, ben) VALUES ('01', 'Pokojninsko', '1', 15.5, "
                "''), ('02', 'Zdravstveno', '1', 6.36, ''), ('06', 'Zdravstveno delodajalec', '2', 6.56, "
                "''), "
                "('08', 'Pokojninsko delodajalec', '2', 8.85, ''), ('12', 'Beneficirana', '2', 1.5, 'D'), "
                "('99', 'Dohodnina', '5', 0, '')");
            for (const char *s : {"01", "02", "06", "08", "12"})
                c.execute("INSERT INTO sk_prisp (sifra, sifra_p) VALUES ('01', ?)", {QString::fromLatin1(s)});
            c.execute("INSERT INTO sk_prisp (sifra, sifra_p) VALUES ('07', '08'), ('07', '06')");
            const char *const tipi = "RRRDDNFFIR";
            for (int v = 0; v < kVrstic; ++v)
                c.execute("INSERT INTO vp (sifra, Naziv, tip, sk_prisp, sk_za_doh) VALUES (?, ?, ?, ?, ?)",
                          {QStringLiteral("%1").arg(v + 1, 2, 10, QChar('0')),
                           QStringLiteral("Vrsta plačila %1").arg(v), QString(QChar(tipi[v])),
                           v == 9 ? QStringLiteral("07") : QStringLiteral("01"),
                           tipi[v] == 'I' ? QVariant() : QVariant(QStringLiteral("10"))});
            for (int i = 1; i <= kZaposlenih; ++i) {
                const QString o = QString("%1").arg(i, 6, 10, QChar('0'));
                c.execute("INSERT INTO sifzaposleni (oznaka, priimek, ime, aktiven, razmerje, ben, davcna) "
                          "VALUES (?, "
                          "?, 'Ime', 1, ?, ?, ?)",
                          {o, QStringLiteral("Priimek%1").arg(kZaposlenih - i), i == 7 ? "Z" : "D",
                           i % 3 == 0 ? 1 : 0, QStringLiteral("%1").arg(10000000 + i)});
                double bruto = 0;
                for (int v = 0; v < kVrstic; ++v) {
                    const double vrednost = 100 + (i * 7 + v * 13) % 300 + 0.25 * v;
                    bruto += vrednost;
                    c.execute(
                        "INSERT INTO prometvp (delavec, datumo, vp, ur, urna, tock, vrednost, neizplacano, "
                        "status, tipobracuna) VALUES (?, ?, ?, ?, ?, 0, ?, ?, 'O', 'P')",
                        {o, kDatum, QStringLiteral("%1").arg(v + 1, 2, 10, QChar('0')), 8 + v,
                         vrednost / (8 + v), vrednost, v == 9 ? 35.5 : 0.0});
                }
                for (auto [s, t, p] : {std::tuple{"01", "1", 0.155},
                                       {"02", "1", 0.0636},
                                       {"06", "2", 0.0656},
                                       {"08", "2", 0.0885},
                                       {"99", "5", 0.11}})
                    c.execute("INSERT INTO prometp (delavec, datumo, sifra, tip, sk_prisp, osnova, vrednost, "
                              "neplacano, status, tipobracuna) VALUES (?, ?, ?, ?, '01', ?, ?, 0, 'O', 'P')",
                              {o, kDatum, QString::fromLatin1(s), QString::fromLatin1(t), bruto,
                               std::round(bruto * p * 100) / 100});
                if (i % 5 == 0)
                    c.execute(
                        "INSERT INTO prometp (delavec, datumo, sifra, tip, sk_prisp, osnova, vrednost, "
                        "neplacano, status, tipobracuna) VALUES (?, ?, '08', '2', '07', 350, 30.98, 0, 'O', "
                        "'P'), (?, ?, '06', '2', '07', 350, 22.96, 0, 'O', 'P')",
                        {o, kDatum, o, kDatum});
            }
        });
    }
};

Baza &baza()
{
    static Baza b;
    return b;
}

void BM_Razclenitev(benchmark::State &state)
{
    db::Connection cn;
    cn.openFile(baza().rv);
    reports::MoznostiRazclenitve m;
    m.par1 = kPar1Razclenitev;
    m.ref = true;
    m.samozaposleni = reports::RazclenitevPrispevkov::imaSamozaposlene(cn, false, {});
    int vrstic = 0;
    for (auto _ : state) {
        reports::RazclenitevPrispevkov r(cn, cn);
        auto rs = r.sestaviRS(m);
        rs->setSort(QStringLiteral("sifra"));
        vrstic = rs->recordCount();
    }
    if (vrstic != 5 + 1 + 10)
        state.SkipWithError("the breakdown has another number of rows");
    state.SetItemsProcessed(state.iterations() * kZaposlenih * kVrstic);
}
BENCHMARK(BM_Razclenitev)->Unit(benchmark::kMillisecond)->Iterations(3);

// Ours: the list of payments or of refunds, `sestavi(p)` building its rows once per iteration; it must
// have `vrstic` rows.
template <typename Sestavi>
void placilaRefundacije(benchmark::State &state, int vrstic, const char *napaka, Sestavi sestavi)
{
    db::Connection cn;
    cn.openFile(baza().rv);
    int n = 0;
    for (auto _ : state) {
        reports::PlacilaRefundacije p(cn);
        n = sestavi(p);
    }
    if (n != vrstic)
        state.SkipWithError(napaka);
    state.SetItemsProcessed(state.iterations() * kZaposlenih * kVrstic);
}

void BM_Placila(benchmark::State &state)
{
    reports::MoznostiPlacil m;
    m.par1 = kPar1Placila;
    m.samoRefund = false;
    placilaRefundacije(state, kZaposlenih * kVrstic, "the payments have another number of rows",
                       [&](reports::PlacilaRefundacije &p) { return p.sestaviRS(m)->recordCount(); });
}
BENCHMARK(BM_Placila)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Refundacije(benchmark::State &state)
{
    reports::MoznostiPlacil m;
    m.par1 = kPar1Placila;
    m.mp = 1000;
    m.pppm = 176;
    placilaRefundacije(state, kZaposlenih * 2, "the refunds have another number of rows",
                       [&](reports::PlacilaRefundacije &p) { return p.sestaviRSZZZS(m).rs->recordCount(); });
}
BENCHMARK(BM_Refundacije)->Unit(benchmark::kMillisecond)->Iterations(3);

// The bare side: the same statements prepared on the C API, the same maps and
// sums in doubles, rows in plain structs sorted as ours are.
struct Goli {
    sqlite3 *h = nullptr;
    Goli() { h = benchpomoc::odpriGolo(baza().rv, SQLITE_OPEN_READONLY); }
    ~Goli() { sqlite3_close(h); }
    // Runs a statement and hands each row to `f`.
    template <typename F> void beri(const char *sql, F f)
    {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            f(st);
        sqlite3_finalize(st);
    }
    static std::string t(sqlite3_stmt *st, int i)
    {
        const unsigned char *p = sqlite3_column_text(st, i);
        return p ? reinterpret_cast<const char *>(p) : std::string();
    }
};

struct GolaVrsta {
    std::string naziv, tip, skPrisp;
    bool davek = false;
};

std::unordered_map<std::string, GolaVrsta> goleVrste(Goli &g)
{
    std::unordered_map<std::string, GolaVrsta> vp;
    g.beri("SELECT sifra, naziv, tip, sk_prisp, sk_za_doh FROM vp", [&](sqlite3_stmt *st) {
        vp[Goli::t(st, 0)] = {Goli::t(st, 1), Goli::t(st, 2), Goli::t(st, 3),
                              sqlite3_column_type(st, 4) != SQLITE_NULL};
    });
    return vp;
}

void BM_GoliRazclenitev(benchmark::State &state)
{
    Goli g;
    int vrstic = 0;
    for (auto _ : state) {
        const auto vp = goleVrste(g);
        std::unordered_map<std::string, std::vector<std::string>> skupine;
        g.beri("select sifra, sifra_p from sk_prisp",
               [&](sqlite3_stmt *st) { skupine[Goli::t(st, 0)].push_back(Goli::t(st, 1)); });
        struct Prisp {
            std::string naziv, tip;
            double procent;
        };
        std::unordered_map<std::string, Prisp> prisp;
        g.beri("SELECT sifra, Naziv, tip, procent FROM prisp", [&](sqlite3_stmt *st) {
            prisp[Goli::t(st, 0)] = {Goli::t(st, 1), Goli::t(st, 2), sqlite3_column_double(st, 3)};
        });
        struct Vrstica {
            std::string sifra;
            double r = 0, f = 0, znesek = 0;
        };
        std::vector<Vrstica> rs;
        std::unordered_map<std::string, size_t> kje;
        struct Osnove {
            double r = 0, f = 0;
        };
        std::unordered_map<std::string, Osnove> osnove;
        double brutoR = 0, brutoF = 0;
        g.beri("select delavec, vp, vrednost, neizplacano from prometvp where status= 'O' and  true  and  "
               "datumo= '2024-03-31'",
               [&](sqlite3_stmt *st) {
                   const auto it = vp.find(Goli::t(st, 1));
                   const double b = sqlite3_column_double(st, 2) + sqlite3_column_double(st, 3);
                   Osnove &o = osnove[Goli::t(st, 0)];
                   if (it == vp.end())
                       return;
                   const bool f = it->second.tip == "F" || it->second.tip == "I";
                   for (const std::string &s : skupine[it->second.skPrisp]) {
                       auto k = kje.find(s);
                       if (k == kje.end()) {
                           k = kje.emplace(s, rs.size()).first;
                           rs.push_back({s});
                       }
                       (f ? rs[k->second].f : rs[k->second].r) += b;
                   }
                   (f ? brutoF : brutoR) += b;
                   if (it->second.davek)
                       (f ? o.f : o.r) += b;
               });
        std::unordered_map<std::string, double> zneski, akontacije;
        g.beri(
            "select sifra, sum(vrednost+neplacano) as sznesek from prometp  where status= 'O' and true  and  "
            "datumo= '2024-03-31' group by sifra",
            [&](sqlite3_stmt *st) { zneski[Goli::t(st, 0)] = sqlite3_column_double(st, 1); });
        for (Vrstica &v : rs)
            v.znesek = zneski[v.sifra];
        g.beri("select delavec, sum(vrednost) as sznesek from prometp where status= 'O' and  sifra='99' and "
               "true  and  datumo= '2024-03-31' group by delavec",
               [&](sqlite3_stmt *st) { akontacije[Goli::t(st, 0)] = sqlite3_column_double(st, 1); });
        double davek = 0;
        for (const auto &[d, o] : osnove)
            davek += akontacije[d] * (o.r == 0 ? 0 : 1);
        rs.push_back({"99", 0, 0, davek});
        for (const char *c : {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"})
            rs.push_back({c, brutoR, brutoF, brutoR + brutoF});
        std::stable_sort(rs.begin(), rs.end(),
                         [](const Vrstica &a, const Vrstica &b) { return a.sifra < b.sifra; });
        vrstic = int(rs.size());
    }
    if (vrstic != 5 + 1 + 10)
        state.SkipWithError("the bare breakdown has another number of rows");
    state.SetItemsProcessed(state.iterations() * kZaposlenih * kVrstic);
}
BENCHMARK(BM_GoliRazclenitev)->Unit(benchmark::kMillisecond)->Iterations(3);

struct GoliZaposleni {
    std::string priimek, davcna;
    bool ben;
};

std::unordered_map<std::string, GoliZaposleni> goliZaposleni(Goli &g)
{
    std::unordered_map<std::string, GoliZaposleni> z;
    g.beri("SELECT oznaka, priimek, ime, davcna, ben FROM sifzaposleni", [&](sqlite3_stmt *st) {
        z[Goli::t(st, 0)] = {Goli::t(st, 1) + " " + Goli::t(st, 2), Goli::t(st, 3),
                             sqlite3_column_int(st, 4) != 0};
    });
    return z;
}

std::map<std::pair<std::string, bool>, double> goleStopnje(Goli &g)
{
    std::map<std::pair<std::string, bool>, double> s;
    g.beri(
        "select sk_prisp.sifra,sk_prisp.sifra_p,prisp.procent,prisp.ben,prisp.tip from sk_prisp inner join "
        "prisp on sk_prisp.sifra_p=prisp.sifra ",
        [&](sqlite3_stmt *st) {
            const std::string tip = Goli::t(st, 4);
            if (tip != "2" && tip != "4")
                return;
            s[{Goli::t(st, 0), true}] += sqlite3_column_double(st, 2);
            if (Goli::t(st, 3) != "D")
                s[{Goli::t(st, 0), false}] += sqlite3_column_double(st, 2);
        });
    return s;
}

void BM_GolaPlacila(benchmark::State &state)
{
    Goli g;
    size_t vrstic = 0;
    for (auto _ : state) {
        const auto z = goliZaposleni(g);
        const auto vp = goleVrste(g);
        auto stopnje = goleStopnje(g);
        struct Vrstica {
            std::string datumo, delavec, priimek, vp, opisvp;
            double urna, tock, ure, znesek, prispevki;
        };
        std::vector<Vrstica> rs;
        g.beri("select datumo, delavec, vp, ur, urna, tock, vrednost, neizplacano from prometvp  where  "
               "status='O'  and  datumo= '2024-03-31'",
               [&](sqlite3_stmt *st) {
                   const auto zi = z.find(Goli::t(st, 1));
                   const auto vi = vp.find(Goli::t(st, 2));
                   if (zi == z.end() || vi == vp.end())
                       return;
                   const double znesek = sqlite3_column_double(st, 6) + sqlite3_column_double(st, 7);
                   rs.push_back(
                       {Goli::t(st, 0), Goli::t(st, 1), zi->second.priimek, Goli::t(st, 2),
                        vi->second.naziv.substr(0, 30), sqlite3_column_double(st, 4),
                        sqlite3_column_double(st, 5), sqlite3_column_double(st, 3), znesek,
                        std::round(znesek * stopnje[{vi->second.skPrisp, zi->second.ben}] * 100) / 10000});
               });
        std::stable_sort(rs.begin(), rs.end(),
                         [](const Vrstica &a, const Vrstica &b) { return a.vp < b.vp; });
        vrstic = rs.size();
    }
    if (vrstic != size_t(kZaposlenih * kVrstic))
        state.SkipWithError("the bare payments have another number of rows");
    state.SetItemsProcessed(state.iterations() * kZaposlenih * kVrstic);
}
BENCHMARK(BM_GolaPlacila)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GoleRefundacije(benchmark::State &state)
{
    Goli g;
    size_t vrstic = 0;
    for (auto _ : state) {
        const auto z = goliZaposleni(g);
        const auto vp = goleVrste(g);
        auto stopnje = goleStopnje(g);
        std::unordered_map<std::string, std::pair<double, double>> razlike;
        g.beri(
            "select delavec, sum(vrednost) as vrednost, min(osnova) as celarazlikadomin from prometp  where "
            "sk_prisp='07' and tip='2' And  status='O'  and  datumo= '2024-03-31' group by delavec",
            [&](sqlite3_stmt *st) {
                razlike[Goli::t(st, 0)] = {sqlite3_column_double(st, 1), sqlite3_column_double(st, 2)};
            });
        struct Vrstica {
            std::string datumo, delavec, davcna, priimek, vp, opisvp;
            double ure, vrednost, prispevki, prispmin;
        };
        std::vector<Vrstica> rs;
        const double m = std::round(1000.0 / 176 * 100) / 100;
        g.beri("select max(vp) as vp,max(datumo) as datumo, sum(ur) as ur, max(delavec) as delavec, "
               "sum(vrednost) "
               "as vrednost, sum(neizplacano) as neizplacano  from prometvp where  status='O'  and  datumo= "
               "'2024-03-31' group by delavec,vp",
               [&](sqlite3_stmt *st) {
                   const auto zi = z.find(Goli::t(st, 3));
                   const auto vi = vp.find(Goli::t(st, 0));
                   if (zi == z.end() || vi == vp.end() || vi->second.tip != "F")
                       return;
                   const auto [c, d] = razlike[Goli::t(st, 3)];
                   const double ure = sqlite3_column_double(st, 2);
                   const double vrednost = sqlite3_column_double(st, 4) + sqlite3_column_double(st, 5);
                   double prispmin = 0;
                   if (d > 0) {
                       double s = 0;
                       if (ure > 0) {
                           const double r = std::round(vrednost / ure * 10000) / 10000;
                           if (m > r)
                               s = std::round((m - r) * ure * 100) / 100;
                       }
                       if (s > d || std::fabs(d - s) < 0.5)
                           s = d;
                       prispmin = s / d * c;
                   }
                   rs.push_back(
                       {Goli::t(st, 1), Goli::t(st, 3), zi->second.davcna, zi->second.priimek, Goli::t(st, 0),
                        vi->second.naziv.substr(0, 30), ure, vrednost,
                        std::round(vrednost * stopnje[{vi->second.skPrisp, zi->second.ben}] * 100) / 10000,
                        prispmin});
               });
        std::stable_sort(rs.begin(), rs.end(),
                         [](const Vrstica &a, const Vrstica &b) { return a.priimek < b.priimek; });
        vrstic = rs.size();
    }
    if (vrstic != size_t(kZaposlenih * 2))
        state.SkipWithError("the bare refunds have another number of rows");
    state.SetItemsProcessed(state.iterations() * kZaposlenih * kVrstic);
}
BENCHMARK(BM_GoleRefundacije)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchpomoc::zazeni(argc, argv, [](benchpomoc::Razmerja &r) {
        double nasi = 0, goli = 0;
        for (auto [n, g, opis] :
             {std::tuple{"BM_Razclenitev", "BM_GoliRazclenitev", "contribution breakdown"},
              {"BM_Placila", "BM_GolaPlacila", "payment rows"},
              {"BM_Refundacije", "BM_GoleRefundacije", "refund rows"}}) {
            const double a = r.za(n), b = r.za(g);
            if (a > 0 && b > 0)
                std::printf("%s: ours %.0f ms, bare %.0f ms, ratio %.2f\n", opis, a, b, a / b);
            nasi += a;
            goli += b;
        }
        if (nasi > 0 && goli > 0)
            std::printf("together: ours %.0f ms, bare %.0f ms, ratio %.2f\n", nasi, goli, nasi / goli);
    });
    return 0;
}
