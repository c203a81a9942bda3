// Payment orders of a calculated run of 10,000 employees: the preparation of
// the orders to the employees' accounts, for contributions and for deductions
// into the register, then the fixed-width payment file of those orders;
// beside the bare SQLite C API doing the same sums, the inserts of the same
// columns in one transaction and the file's bytes. At the end the ratio ours / bare is printed.

#include "BenchPomoc.h"
#include "Izpis.h"
#include "IzplacilneListe.h"
#include "PripravaNalogov.h"
#include "RegisterVirmanov.h"
#include "Risanje.h"
#include "Session.h"
#include "Tiskalniki.h"
#include "db/Connection.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <sqlite3.h>

namespace
{

const int kZaposlenih = benchpomoc::steviloZaposlenih();
const QString kDatum = QStringLiteral("2024-03-31");

using benchpomoc::izvediSkripto;
using benchpomoc::mapaBaze;

// The run as the calculation leaves it: per employee a gross line, the
// withheld contribution and tax rows, and every tenth a deduction.
struct Baza {
    QTemporaryDir dir{mapaBaze()};
    QString rv, gk, zub, partner;
    Baza()
    {
        rv = dir.filePath("RV.MDB");
        gk = dir.filePath("GK.MDB");
        zub = dir.filePath("ZUBSIF.MDB");
        partner = dir.filePath("PARTNER.MDB");
        for (auto [pot, sql] : {std::pair{gk, "gk.sql"}, {zub, "zubsif.sql"}, {partner, "partner.sql"}}) {
            db::Connection c;
            c.openFile(pot, true);
            izvediSkripto(c, QString::fromLatin1(sql));
        }
        {
            db::Connection z;
            z.openFile(zub);
            z.execute(
                "INSERT INTO maticni (Naziv, Naslov, posta, kraj, ziro, davcna, stmedija) VALUES ('Podjetje "
                "d.o.o.', 'Cesta 1', '1000', 'Ljubljana', '12345-6789012345', 'SI12345678', '1')");
            db::Connection p;
            p.openFile(partner);
            for (int i = 1; i <= 5; ++i)
                p.execute(
                    "INSERT INTO partner (idepa, naziv, ulica, kraj, ziro) VALUES (?, ?, 'Ulica', 'Kraj', ?)",
                    {QString::number(i), QStringLiteral("Upnik %1").arg(i),
                     QStringLiteral("12345-000000000%1").arg(i)});
        }
        benchpomoc::novaBaza(rv, "rv.sql", [&](db::Connection &c) {
            c.execute("INSERT INTO datumobr (datumo, TIP, tocka, datumi, datump, opis) VALUES (?, 'P', 1, "
                      "'2024-04-10', '2024-04-15', 'PLAČA')",
                      {kDatum});
            c.execute("INSERT INTO prisp (sifra, Naziv, tip, procent, ziro, sklic, model) VALUES "
                      "('01', 'Pokojninsko', '1', 15.5, '01100-1000000000', '1234', '19'), "
                      "('99', 'Dohodnina', '5', 0, '01100-1000000099', '5678', '19')");
            c.execute("INSERT INTO odteg (sifra, Naziv) VALUES ('K', 'Kredit')");
            for (int i = 1; i <= kZaposlenih; ++i) {
                const QString o = QString("%1").arg(i, 6, 10, QChar('0'));
                c.execute("INSERT INTO sifzaposleni (oznaka, priimek, ime, aktiven, razmerje, tek_racun, "
                          "ulica, kraj) "
                          "VALUES (?, ?, 'Ime', 1, 'D', ?, 'Ulica 1', 'Kraj')",
                          {o, QStringLiteral("Priimek%1").arg(i),
                           QStringLiteral("12345-%1").arg(i, 10, 10, QChar('0'))});
                const double bruto = 1000 + i % 500;
                c.execute(
                    "INSERT INTO prometvp (delavec, datumo, vp, vrednost, status, tipobracuna) VALUES (?, ?, "
                    "'01', ?, 'O', 'P')",
                    {o, kDatum, bruto});
                c.execute("INSERT INTO prometp (delavec, datumo, sifra, tip, vrednost, neplacano, status, "
                          "tipobracuna) "
                          "VALUES (?, ?, '01', '1', ?, 0, 'O', 'P'), (?, ?, '99', '5', ?, 0, 'O', 'P')",
                          {o, kDatum, bruto * 0.155, o, kDatum, bruto * 0.1});
                if (i % 10 == 0)
                    c.execute(
                        "INSERT INTO prometo (delavec, datumo, status, vrednost, sifra, prejemnik, stevilka) "
                        "VALUES (?, ?, 'O', 50, 'K', ?, '00 123')",
                        {o, kDatum, QString::number(i / 10 % 5 + 1)});
            }
        });
    }
};

Baza &baza()
{
    static Baza b;
    return b;
}

void BM_PripravaInDatoteka(benchmark::State &state)
{
    rv::Session session;
    rv::Session::Scope scope(session);
    db::Connection rv, gk, zub, partner;
    rv.openFile(baza().rv);
    gk.openFile(baza().gk);
    zub.openFile(baza().zub);
    partner.openFile(baza().partner);
    const QString datoteka = baza().dir.filePath("TKDIS.TXT");
    for (auto _ : state) {
        state.PauseTiming();
        gk.execute("DELETE FROM virmani");
        state.ResumeTiming();
        payments::RegisterVirmanov reg(gk, zub, QStringLiteral("bench"));
        reg.odpri();
        payments::PripravaNalogov priprava(rv, partner, reg.podjetje(), 2);
        payments::ParametriPriprave p;
        p.datumo = QDate(2024, 3, 31);
        const auto izid = priprava.pripravi(p, reg);
        payments::NastavitveDatoteke n;
        n.racun = QStringLiteral("12345-6789012345");
        n.ime = datoteka;
        n.medij = QStringLiteral("1");
        n.datumObdelave = QStringLiteral("10.04.2024");
        n.od = QDate(2024, 4, 1);
        n.do_ = QDate(2024, 4, 30);
        const auto f = reg.pisiTKDIS(n);
        if (!izid.opravljeno() || f.datotek == 0 || f.zapisov != kZaposlenih + 2 + 5)
            state.SkipWithError("the orders were not prepared and written");
    }
    state.SetItemsProcessed(state.iterations() * kZaposlenih);
}
BENCHMARK(BM_PripravaInDatoteka)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same reads, sums, inserts and bytes with prepared statements.
void BM_GoliSql(benchmark::State &state)
{
    sqlite3 *rv = benchpomoc::odpriGolo(baza().rv);
    sqlite3 *gk = benchpomoc::odpriGolo(baza().gk);
    using benchpomoc::pripravi;
    const QByteArray datum = kDatum.toUtf8();
    const QByteArray datoteka = baza().dir.filePath("GOLI.TXT").toUtf8();
    struct Nalog {
        QByteArray ime, racun, modcifra1, model2, modcifra2;
        double saldo;
        // What ours writes besides: the payee's address, his number, the purpose code.
        QByteArray dob2, dob3, idepa, koda;
    };
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3_exec(gk, "DELETE FROM virmani", nullptr, nullptr, nullptr);
        state.ResumeTiming();
        // The run's dates and kind, as the preparation reads them first.
        sqlite3_stmt *run =
            pripravi(rv, "SELECT datumi, datump, opis, UPPER(COALESCE(TIP, 'P')) FROM datumobr "
                         "WHERE datumo = ?");
        sqlite3_bind_text(run, 1, datum.constData(), -1, SQLITE_STATIC);
        while (sqlite3_step(run) == SQLITE_ROW) {
        }
        sqlite3_finalize(run);
        // The self-employed owner, whose contributions go apart.
        sqlite3_stmt *zas = pripravi(rv, "SELECT oznaka FROM sifzaposleni WHERE razmerje = 'Z'");
        while (sqlite3_step(zas) == SQLITE_ROW) {
        }
        sqlite3_finalize(zas);
        std::map<QByteArray, double> neto;
        struct Zaposleni {
            QByteArray ime, racun, ulica, kraj;
        };
        std::map<QByteArray, Zaposleni> zaposleni;
        sqlite3_stmt *z = pripravi(rv, "SELECT oznaka, priimek || ' ' || ime, tek_racun, ulica, kraj FROM "
                                       "sifzaposleni WHERE razmerje = 'D'");
        while (sqlite3_step(z) == SQLITE_ROW) {
            const QByteArray o(reinterpret_cast<const char *>(sqlite3_column_text(z, 0)));
            neto[o] = 0;
            zaposleni[o] = {reinterpret_cast<const char *>(sqlite3_column_text(z, 1)),
                            reinterpret_cast<const char *>(sqlite3_column_text(z, 2)),
                            reinterpret_cast<const char *>(sqlite3_column_text(z, 3)),
                            reinterpret_cast<const char *>(sqlite3_column_text(z, 4))};
        }
        sqlite3_finalize(z);
        for (auto [sql, znak] : {std::pair{"SELECT delavec, SUM(vrednost) FROM prometvp WHERE status = 'O' "
                                           "AND datumo = ? GROUP BY delavec",
                                           1.0},
                                 {"SELECT delavec, SUM(vrednost) FROM prometo WHERE status = 'O' AND datumo "
                                  "= ? GROUP BY delavec",
                                  -1.0},
                                 {"SELECT delavec, SUM(vrednost) + SUM(neplacano) FROM prometp WHERE status "
                                  "= 'O' AND datumo = ? AND "
                                  "tip IN ('1', '3', '5') GROUP BY delavec",
                                  -1.0}}) {
            sqlite3_stmt *st = pripravi(rv, sql);
            sqlite3_bind_text(st, 1, datum.constData(), -1, SQLITE_STATIC);
            while (sqlite3_step(st) == SQLITE_ROW) {
                auto it = neto.find(QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))));
                if (it != neto.end())
                    it->second += znak * sqlite3_column_double(st, 1);
            }
            sqlite3_finalize(st);
        }
        // The supplements paid beside the net pay and the disability allowances: the same two sums ours
        // reads.
        std::map<QByteArray, double> dodatki, invalidnine;
        for (auto [sql, cilj] :
             {std::pair{
                  "SELECT delavec, SUM(vrednost) FROM prometd WHERE status = 'O' AND datumo = ? GROUP BY "
                  "delavec",
                  &dodatki},
              {"SELECT prometvp.delavec, SUM(prometvp.vrednost) FROM prometvp INNER JOIN vp ON prometvp.vp = "
               "vp.sifra WHERE prometvp.status = 'O' AND prometvp.datumo = ? AND vp.tip = 'I' AND "
               "COALESCE(prometvp.tipobracuna, '') <> 'A' GROUP BY prometvp.delavec",
               &invalidnine}}) {
            sqlite3_stmt *st = pripravi(rv, sql);
            sqlite3_bind_text(st, 1, datum.constData(), -1, SQLITE_STATIC);
            while (sqlite3_step(st) == SQLITE_ROW)
                (*cilj)[QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)))] =
                    sqlite3_column_double(st, 1);
            sqlite3_finalize(st);
        }
        QList<Nalog> nalogi;
        for (const auto &[o, n] : neto)
            if (n > 0)
                nalogi.append({zaposleni[o].ime, zaposleni[o].racun, "99-01", "99", " ", n,
                               zaposleni[o].ulica, zaposleni[o].kraj, "0", "SALA"});
        sqlite3_stmt *pr =
            pripravi(rv, "SELECT prisp.naziv, prisp.ziro, prisp.sklic, SUM(prometp.vrednost) FROM "
                         "prisp INNER JOIN prometp ON prisp.sifra = prometp.sifra WHERE prometp.status "
                         "= 'O' AND prometp.datumo = ? GROUP BY prisp.sifra");
        sqlite3_bind_text(pr, 1, datum.constData(), -1, SQLITE_STATIC);
        while (sqlite3_step(pr) == SQLITE_ROW)
            nalogi.append(
                {reinterpret_cast<const char *>(sqlite3_column_text(pr, 0)),
                 reinterpret_cast<const char *>(sqlite3_column_text(pr, 1)), "99-11", "19",
                 QByteArray("12345678-") + reinterpret_cast<const char *>(sqlite3_column_text(pr, 2)),
                 sqlite3_column_double(pr, 3), "za mesec ", "MAREC  2024", QByteArray(), "PRCP"});
        sqlite3_finalize(pr);
        sqlite3_stmt *od =
            pripravi(rv, "SELECT MAX(stevilka), SUM(vrednost), MAX(prejemnik) FROM prometo WHERE "
                         "status = 'O' AND datumo = ? GROUP BY prejemnik, sifra");
        sqlite3_bind_text(od, 1, datum.constData(), -1, SQLITE_STATIC);
        while (sqlite3_step(od) == SQLITE_ROW)
            nalogi.append({"Upnik", "12345-0000000001", "99-05", "00", "123", sqlite3_column_double(od, 1),
                           "Ulica", "Kraj", reinterpret_cast<const char *>(sqlite3_column_text(od, 2)),
                           "ANNY"});
        sqlite3_finalize(od);

        sqlite3_exec(gk, "BEGIN", nullptr, nullptr, nullptr);
        // The payer's name and sdk of the last order, looked up before each of the three hand-overs.
        for (int i = 0; i < 3; ++i) {
            sqlite3_stmt *z =
                pripravi(gk, "SELECT sdk, Ime1 FROM virmani ORDER BY datum DESC, KLJUC DESC LIMIT 1");
            while (sqlite3_step(z) == SQLITE_ROW) {
            }
            sqlite3_finalize(z);
        }
        sqlite3_stmt *ins =
            pripravi(gk, "INSERT INTO virmani (datum, Ime1, Ime2, Ime3, ZR, dob1, zrdob, model1, modcifra1, "
                         "model2, modcifra2, sif1, sif2, sif3, namen1, namen2, saldo, dob2, dob3, Idepa, "
                         "Kodanamena) VALUES ('2024-04-10', 'Podjetje d.o.o.', 'Cesta 1', '1000 Ljubljana', "
                         "'12345-6789012345', ?, ?, '00', ?, ?, ?, 'A', '40', '29', 'PLAČA MAREC  2024', '', "
                         "?, ?, ?, ?, ?)");
        for (const Nalog &n : nalogi) {
            sqlite3_bind_text(ins, 1, n.ime.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(ins, 2, n.racun.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(ins, 3, n.modcifra1.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(ins, 4, n.model2.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(ins, 5, n.modcifra2.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_double(ins, 6, n.saldo);
            sqlite3_bind_text(ins, 7, n.dob2.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(ins, 8, n.dob3.constData(), -1, SQLITE_STATIC);
            if (n.idepa.isNull())
                sqlite3_bind_null(ins, 9);
            else
                sqlite3_bind_text(ins, 9, n.idepa.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(ins, 10, n.koda.constData(), -1, SQLITE_STATIC);
            sqlite3_step(ins);
            sqlite3_reset(ins);
        }
        sqlite3_finalize(ins);
        sqlite3_exec(gk, "COMMIT", nullptr, nullptr, nullptr);

        FILE *f = std::fopen(datoteka.constData(), "wb");
        sqlite3_stmt *sel =
            pripravi(gk, "SELECT zrdob, dob1, dob3, model1, modcifra1, namen1, sif2, sif3, saldo, "
                         "model2, modcifra2 FROM virmani WHERE datum >= '2024-04-01' AND datum < "
                         "'2024-05-01' ORDER BY datum, KLJUC");
        char vrstica[200];
        long long skupaj = 0, stevilo = 0;
        auto t = [&](int i) {
            return sqlite3_column_text(sel, i) ? reinterpret_cast<const char *>(sqlite3_column_text(sel, i))
                                               : "";
        };
        QByteArray telo;
        while (sqlite3_step(sel) == SQLITE_ROW) {
            const long long centi = llround(sqlite3_column_double(sel, 8) * 100);
            skupaj += centi;
            ++stevilo;
            std::snprintf(vrstica, sizeof vrstica,
                          "%-18.18s%-35.35s%-10.10s0%-2.2s%-22.22s%-35.35s "
                          "0000088%-2.2s%-2.2s%013lld%-2.2s%-22.22s10042401\r\n",
                          t(0), t(1), t(2), t(3), t(4), t(5), t(6), t(7), centi, t(9), t(10));
            telo.append(vrstica);
        }
        sqlite3_finalize(sel);
        std::snprintf(vrstica, sizeof vrstica, "%-63.63s100424%-3.3s016%104s0\r\n",
                      "123456789012345   Podjetje", "1", "");
        QByteArray glava(vrstica);
        std::snprintf(vrstica, sizeof vrstica, "%-63.63s%015lld%05lld11%94s9\r\n",
                      "123456789012345   Podjetje", skupaj, stevilo, "");
        glava.append(vrstica);
        std::fwrite(glava.constData(), 1, size_t(glava.size()), f);
        std::fwrite(telo.constData(), 1, size_t(telo.size()), f);
        std::fclose(f);
        if (stevilo != kZaposlenih + 2 + 5)
            state.SkipWithError("the bare run made another number of orders");
    }
    sqlite3_close(gk);
    sqlite3_close(rv);
    state.SetItemsProcessed(state.iterations() * kZaposlenih);
}
BENCHMARK(BM_GoliSql)->Unit(benchmark::kMillisecond)->Iterations(3);

// The payslips of the run to a PDF file, a page per employee (RV_BENCH_STRANI
// limits the employees for a quick run).
void BM_Izplacilne(benchmark::State &state)
{
    rv::Session session;
    rv::Session::Scope scope(session);
    session.cnRV = std::make_shared<db::Connection>();
    session.cnRV->openFile(baza().rv);
    session.cnRVshape = session.cnRV;
    session.cnZub = std::make_shared<db::Connection>();
    session.cnZub->openFile(baza().zub);
    session.potIzpisi = QStringLiteral(RV_SOURCE_DIR "/reports/");
    session.delovniImenik = baza().dir.path() + QStringLiteral("/");
    payments::IzbiraIzplacilnih iz;
    iz.datumo = QDate(2024, 3, 31);
    iz.tip = QStringLiteral("P");
    iz.datumIzpl = QStringLiteral("10.04.2024");
    iz.sort = 1;
    if (qEnvironmentVariableIsSet("RV_BENCH_STRANI")) {
        iz.zapOd = QStringLiteral("000001");
        iz.zapDo = QString("%1").arg(qEnvironmentVariableIntValue("RV_BENCH_STRANI"), 6, 10, QChar('0'));
    }
    int strani = 0;
    for (auto _ : state) {
        reporting::Izpis izpis(session);
        izpis.PAR = payments::parametriIzplacilnih(iz);
        izpis.ImeIzpisa = QStringLiteral("POR_izpl");
        izpis.nastaviDefinicijo(session.potIzpisi + QStringLiteral("POR_izpl.INI"));
        izpis.naloziMaticni();
        izpis.Vsaknasvojostran = true;
        izpis.okno.tiskalnik = QStringLiteral("PDF");
        QPrinter p(QPrinter::HighResolution);
        QString pot = baza().dir.filePath("izplacilne.pdf");
        reporting::pripraviTiskalnik(p, "PDF", false, 0, pot, QString(), nullptr);
        reporting::TiskalniCilj cilj(p);
        cilj.zacni();
        izpis.cilj = &cilj;
        izpis.vrstaIzhoda = QStringLiteral("PRINTER");
        izpis.skalaX = izpis.skalaY = 1;
        const auto izid = izpis.tiskobr();
        cilj.koncaj();
        strani = izpis.stevecStrani;
        if (izid.napaka)
            state.SkipWithError(qPrintable(izid.opis));
    }
    state.counters["strani"] = strani;
}
BENCHMARK(BM_Izplacilne)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    benchpomoc::offscreen();
    QApplication app(argc, argv);
    benchpomoc::zazeni(argc, argv, [](benchpomoc::Razmerja &r) {
        r.izpisi("orders and file", "BM_PripravaInDatoteka", "BM_GoliSql");
    });
    return 0;
}
