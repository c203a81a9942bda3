// A bureau's month for 10,000 employees (the month test's twenty repeated with
// new numbers): the advance and the salary run calculated, the payslips to PDF,
// the payment orders and TKDIS, the bank's file with its XML, the voucher and
// REK-1 with its XML. Each step is timed, and beside it in the same run its bare
// side on copies of the databases as they stood before the step. A step's bare
// side is a function of its own handles (Posebno::goli; GoleBaze.h) that does the
// whole work apart from the program's code: reads the tables with its own
// statements, computes, formats and writes the same rows and files (the payslips,
// placed and drawn with QPdfWriter, GoliPlacilneListe.h; the orders with TKDIS,
// GoliNalogi.h; BANKART with its XML, GoliBanke.h; the voucher,
// GoliTemeljnica.h; REK-1 with its XML, GoliRek1.h). A step without one replays
// the statements ours sent (Ponovitev.h), recorded in an untimed run of ours
// (the calculation's attendance file, beside its bare arithmetic). After
// each step both sides' files are compared byte for byte (the PDFs by their
// text, through pdftotext) and every table of both sides' databases by content;
// the run fails when they differ (a replaying side's rows are only told). A
// timed command: one pass, a table at the end.
// RV_BENCH_ZAPOSLENIH sets another size (the test suite runs it with 1,000).

#include "../tests/support/MesecPodjetje.h"
#include "BankeDatoteke.h"
#include "BenchPomoc.h"
#include "GoleBaze.h"
#include "GoliBanke.h"
#include "GoliNalogi.h"
#include "GoliObracun.h"
#include "GoliPisci.h"
#include "GoliPlacilneListe.h"
#include "GoliRek1.h"
#include "GoliTemeljnica.h"
#include "Izpis.h"
#include "IzplacilneListe.h"
#include "Meritev.h"
#include "Ponovitev.h"
#include "PrenosGK.h"
#include "PripravaNalogov.h"
#include "RegisterVirmanov.h"
#include "Risanje.h"
#include "Session.h"
#include "Temeljnica.h"
#include "Tiskalniki.h"
#include "Vrednost.h"
#include "XmlPisec.h"
#include "calc/IzracunPlace.h"
#include "calc/Obracuni.h"
#include "db/Recordset.h"
#include "entry/Prisotnost.h"
#include "rek1/Rek1Gradnik.h"
#include "rek1/Rek1Izbor.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>

using namespace meritev;

namespace
{

const QDate kAkontacija(2012, 1, 15), kKonec(2012, 1, 31);

struct Korak {
    const char *ime;
    double nasi = 0, goli = 0;               // milliseconds
    double cpuNasi = 0, cpuGoli = 0;         // milliseconds of the process's CPU, every thread
    double ukaziNasi = -1, ukaziGoli = -1;   // millions of instructions in user space, where counted
    qint64 bajtiNasi = 0, bajtiGoli = 0;     // bytes of the files written
    qint64 vrsticeNasi = 0, vrsticeGoli = 0; // rows inserted, changed or deleted
    int enako = -1;                          // both sides' files byte for byte: 1 the same, 0 not, -1 none
    qint64 enakihBajtov = 0;                 // the bytes of ours' files where the bare's are the same
    qint64 zapisanihNasi = 0,
           zapisanihGoli = 0; // rows each side wrote, by content (inserted, changed, deleted)
    int vrsticeEnake = -1;    // both sides' files' tables the same after the step
    bool ponovljen = false;   // the bare side replays ours' statements
};

void preveri(bool pogoj, const char *kaj)
{
    if (!pogoj)
        throw std::runtime_error(kaj);
}

qint64 velikost(const QString &pot)
{
    return QFileInfo(pot).size();
}

// Whether two files hold the same bytes; where they part, said on the error stream.
bool enaki(const QString &nasa, const QString &gola)
{
    QFile a(nasa), b(gola);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot compare %s with %s\n", qPrintable(nasa), qPrintable(gola));
        return false;
    }
    const QByteArray x = a.readAll(), y = b.readAll();
    if (x == y)
        return true;
    qsizetype i = 0;
    while (i < x.size() && i < y.size() && x[i] == y[i])
        ++i;
    const qsizetype od = std::max<qsizetype>(0, i - 40);
    std::fprintf(stderr, "%s (%lld B) and %s (%lld B) part at byte %lld:\n  ours: %s\n  bare: %s\n",
                 qPrintable(QFileInfo(nasa).fileName()), qint64(x.size()),
                 qPrintable(QFileInfo(gola).fileName()), qint64(y.size()), qint64(i),
                 x.mid(od, 100).toPercentEncoding(" <>/=\"").constData(),
                 y.mid(od, 100).toPercentEncoding(" <>/=\"").constData());
    return false;
}

// Whether two PDFs read the same as text (pdftotext, its layout kept), page by page; where they part, said on
// the error stream. Read after the timed runs: the PDF writers' own bytes (times, font subsets) differ.
bool besediloPdf(const QString &nasa, const QString &gola)
{
    auto beri = [](const QString &pdf) {
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        if (!p.waitForFinished(600000) || p.exitCode() != 0)
            return QByteArray();
        return p.readAllStandardOutput();
    };
    const QByteArray x = beri(nasa), y = beri(gola);
    if (x.isEmpty()) {
        std::fprintf(stderr, "pdftotext did not read %s\n", qPrintable(nasa));
        return false;
    }
    if (x == y)
        return true;
    const QList<QByteArray> a = x.split('\n'), b = y.split('\n');
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    std::fprintf(stderr, "the text of %s and %s part at line %lld:\n  ours: %s\n  bare: %s\n",
                 qPrintable(QFileInfo(nasa).fileName()), qPrintable(QFileInfo(gola).fileName()),
                 qint64(i + 1), i < a.size() ? a[i].constData() : "", i < b.size() ? b[i].constData() : "");
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    benchpomoc::offscreen();
    QApplication app(argc, argv);
    bool kratko = false;
    for (int i = 1; i < argc; ++i)
        kratko = kratko || QByteArray(argv[i]).startsWith("--benchmark_min_time");
    const int zaposlenih = qEnvironmentVariableIsSet("RV_BENCH_ZAPOSLENIH")
                               ? qEnvironmentVariableIntValue("RV_BENCH_ZAPOSLENIH")
                           : kratko ? 200
                                    : 10000;
    const int ponovitev = std::max(1, zaposlenih / 20);

    QTemporaryDir dir(benchpomoc::mapaBaze("rvmesec"));
    // RV_BENCH_OSTANI keeps the folder: both sides' databases and files, to be looked into.
    dir.setAutoRemove(!qEnvironmentVariableIsSet("RV_BENCH_OSTANI"));
    rv::Session session;
    rv::Session::Scope scope(session);
    auto odpri = [&](const char *ime) {
        const QString pot = dir.filePath(QString::fromLatin1(ime));
        QFile::copy(QStringLiteral(RV_PROGRAM_DIR "/RVMDB/") + ime, pot);
        QFile::setPermissions(pot, QFile::ReadOwner | QFile::WriteOwner);
        auto c = std::make_shared<db::Connection>();
        c->openFile(pot);
        return c;
    };
    session.cnRV = session.cnRVshape = odpri("RV.MDB");
    session.cnZub = odpri("ZUBSIF.MDB");
    session.cnPartner = odpri("PARTNER.MDB");
    session.cnGK = odpri("GK.MDB");
    session.zaokrZnesek = 2;
    session.jeEUR = true;
    session.uporabnikZapis = QStringLiteral("bench");
    session.potIzpisi = QStringLiteral(RV_PROGRAM_DIR "/");
    session.delovniImenik = dir.path() + "/";
    db::Connection &rv = *session.cnRV;
    const std::vector<sqlite3 *> nasi = {rv.sqliteHandle(), session.cnZub->sqliteHandle(),
                                         session.cnPartner->sqliteHandle(), session.cnGK->sqliteHandle()};
    mesec::Podjetje podjetje(rv, *session.cnZub, *session.cnPartner, ponovitev);
    const int n = int(podjetje.osebe().size());
    std::vector<Korak> koraki;

    // A step's two sides. `goli` is its bare side, given its own handles on copies of the four files as they
    // stood before the step; a step without one replays the statements ours sent (Ponovitev.h), recorded in
    // an untimed run of ours, with the other fields below. `datoteke` are the files ours writes,
    // `goleDatoteke` the bare side's, compared byte for byte; the rows both sides wrote are compared by
    // content.
    struct Posebno {
        std::function<void(bool snemaj)> delo;
        QStringList datoteke, goleDatoteke;
        std::function<void()> predGolim;                    // bare work besides SQL before the statements
        std::function<void(ponovitev::Goli &, int)> znamka; // a mark of the stream
        std::function<void()> poGolem;                      // after the statements
        // A bare writer of the step's files: told the recording before the timed span, then given every row.
        std::function<void(const ponovitev::Snemalnik &)> pripravaGolega = {};
        std::function<void(int predloga, sqlite3_stmt *)> vrsticaGolega = {};
        std::function<void(golebaze::Baze &)> goli = {};
        // How a file of ours is compared with the bare side's: byte for byte where not given.
        std::function<bool(const QString &, const QString &)> primerjaj = {};
        // The bare side works the step out by itself over the replayed stream's marks (the calculation):
        // its rows must equal ours as a bare side's own do.
        bool racunaSam = false;
    };
    ponovitev::Snemalnik *snemalnik = nullptr;
    // The tables of ours' files as they stand (kept from the step before, where ours changed them since).
    std::vector<golebaze::Odtis> odtisi;
    auto odtisNasih = [&] {
        std::vector<golebaze::Odtis> o;
        for (sqlite3 *h : nasi)
            o.push_back(golebaze::odtis(h));
        return o;
    };
    const char *const imenaBaz[] = {"RV", "ZUBSIF", "PARTNER", "GK"};
    auto korak = [&](const char *ime, Posebno p) {
        Korak k{ime};
        const QString mapa = dir.filePath(QString::number(koraki.size()) + "goli");
        QDir().mkpath(mapa);
        if (odtisi.empty())
            odtisi = odtisNasih();
        std::vector<std::string> golePoti;
        std::function<qint64()> golihSpremenjenih;
        std::unique_ptr<golebaze::Kopije> kopije;
        std::unique_ptr<ponovitev::Goli> goliPonovitev;
        std::unique_ptr<ponovitev::Snemalnik> posnetek;
        if (p.goli) {
            kopije = std::make_unique<golebaze::Kopije>(nasi, mapa);
            golePoti = kopije->baze().poti;
            // Read whole through the bare side's own handles, as ours' were after the step before: both
            // start alike, and the copies are seen to hold what ours' files do.
            for (size_t i = 0; i < nasi.size(); ++i)
                preveri(golebaze::odtis(kopije->baze().h(i)) == odtisi[i], "the bare side's copy differs");
            golihSpremenjenih = [&] { return kopije->spremenjenih(); };
        } else {
            goliPonovitev = std::make_unique<ponovitev::Goli>(nasi, mapa);
            posnetek = std::make_unique<ponovitev::Snemalnik>(nasi);
            snemalnik = posnetek.get();
            posnetek->zacni();
            p.delo(true);
            posnetek->ustavi();
            snemalnik = nullptr;
            ponovitev::Goli::povrni(nasi, *goliPonovitev);
            for (size_t i = 0; i < nasi.size(); ++i)
                golePoti.push_back(goliPonovitev->pot(int(i)));
            golihSpremenjenih = [&] { return goliPonovitev->spremenjenih(); };
        }

        const qint64 prej = ponovitev::spremenjenih(nasi);
        const Meritev mn = meri([&] { nasiMerjeno([&] { p.delo(false); }); });
        k.nasi = mn.ms;
        k.cpuNasi = mn.cpu;
        k.ukaziNasi = mn.ukazi;
        k.vrsticeNasi = ponovitev::spremenjenih(nasi) - prej;
        for (const QString &d : p.datoteke)
            k.bajtiNasi += velikost(d);

        const qint64 prejGoli = golihSpremenjenih();
        Meritev mg{};
        if (p.goli) {
            mg = meri([&] { goliMerjeno([&] { p.goli(kopije->baze()); }); });
        } else {
            const ponovitev::Snemalnik &s = *posnetek;
            const auto nacrt = ponovitev::Goli::nacrt(s);
            if (p.vrsticaGolega) {
                p.pripravaGolega(s);
                goliPonovitev->vrstica = p.vrsticaGolega;
            }
            mg = meri([&] {
                goliMerjeno([&] {
                    if (p.predGolim)
                        p.predGolim();
                    goliPonovitev->izvedi(nacrt, s, [&](int z) {
                        if (p.znamka)
                            p.znamka(*goliPonovitev, z);
                    });
                    if (p.poGolem)
                        p.poGolem();
                });
            });
        }
        k.goli = mg.ms;
        k.cpuGoli = mg.cpu;
        k.ukaziGoli = mg.ukazi;
        k.vrsticeGoli = golihSpremenjenih() - prejGoli;
        for (const QString &d : p.goleDatoteke)
            k.bajtiGoli += velikost(d);
        if (!p.datoteke.isEmpty()) {
            k.enako = 1;
            for (int i = 0; i < p.datoteke.size(); ++i)
                if (!(p.primerjaj ? p.primerjaj : enaki)(p.datoteke.at(i), p.goleDatoteke.at(i)))
                    k.enako = 0;
        }
        for (const QString &d : p.datoteke)
            k.enakihBajtov += k.enako == 1 ? velikost(d) : 0;

        // The rows: each side's files against ours' before the step, by content.
        std::vector<golebaze::Odtis> po = odtisNasih();
        golebaze::Primerjava pr;
        for (size_t i = 0; i < nasi.size(); ++i) {
            sqlite3 *g = nullptr;
            sqlite3_open_v2(golePoti[i].c_str(), &g, SQLITE_OPEN_READONLY, nullptr);
            db::registerAccessFunctions(g, nullptr);
            golebaze::primerjaj(imenaBaz[i], odtisi[i], po[i], golebaze::odtis(g), pr);
            sqlite3_close(g);
        }
        odtisi = std::move(po);
        k.zapisanihNasi = qint64(pr.nasih);
        k.zapisanihGoli = qint64(pr.golih);
        k.vrsticeEnake = pr.razlicne.empty() ? 1 : 0;
        k.ponovljen = !p.goli && !p.racunaSam;
        for (const std::string &r : pr.razlicne)
            std::fprintf(stderr, "%s: %s\n", ime, r.c_str());
        std::printf("%s: same rows: %lld, same bytes: %lld%s\n", ime, k.vrsticeEnake ? k.zapisanihNasi : 0LL,
                    k.enakihBajtov,
                    k.enako == 0 || (!k.vrsticeEnake && !k.ponovljen) ? " (THE SIDES DIFFER)"
                    : !k.vrsticeEnake ? " (the replayed statements' rows differ)"
                                      : "");
        std::fflush(stdout);
        koraki.push_back(k);
    };

    try {
        podjetje.vse();
        podjetje.obracuni(kKonec, kAkontacija);
        podjetje.vnos(kKonec, kAkontacija);
        const QString ure = dir.filePath("URE.TXT");
        podjetje.datotekaUr(ure);

        // 1. The advance, the attendance file, the copy of the advance and the salary run. The bare side
        // calculates both runs and copies the advance by itself (GoliObracun.h); of ours' statements only
        // the attendance file's are recorded for it, between its marks. Both files' rows are compared after.
        goliobracun::Obracun goliObracun;
        Posebno obracun{
            [&](bool snemaj) {
                auto tek = [&](const QDate &d) {
                    payroll::calc::IzracunPlace izr(rv, 2, session.uporabnikZapis);
                    izr.pripravi(d, true);
                    const auto izid = izr.izracunaj({}, {}, {});
                    preveri(izid.obdelanih == n && izid.napak == 0, "a run left employees out");
                };
                if (snemaj) {
                    snemalnik->ustavi();
                    snemalnik->znamka(goliobracun::kPredujem);
                }
                tek(kAkontacija);
                if (snemaj)
                    snemalnik->zacni();
                const auto uvoz =
                    payroll::uvoziDatoteko(rv, ure, payroll::Oblika::Privzeta, kKonec, {}, "bench");
                preveri(uvoz.opravljeno() && uvoz.neznanih == 0, "the attendance file was refused");
                if (snemaj) {
                    snemalnik->ustavi();
                    snemalnik->znamka(goliobracun::kPlaca);
                }
                preveri(payroll::calc::pripis_akontacije(rv, kKonec) > 0, "the advance was not copied");
                tek(kKonec);
                if (snemaj)
                    snemalnik->zacni();
            },
            {},
            {},
            // The attendance file read as the import reads it, its lines split.
            [&] {
                QFile f(ure);
                f.open(QIODevice::ReadOnly);
                preveri(f.readAll().split('\n').size() > n, "the attendance file is short");
            },
            [&](ponovitev::Goli &, int z) {
                if (z == goliobracun::kPredujem) {
                    goliObracun.izracunaj(kAkontacija.toString(Qt::ISODate).toStdString(), "bench");
                } else if (z == goliobracun::kPlaca) {
                    goliObracun.pripisi(kKonec.toString(Qt::ISODate).toStdString());
                    goliObracun.izracunaj(kKonec.toString(Qt::ISODate).toStdString(), "bench");
                }
            },
            {}};
        // The bare side's copy of the payroll file, opened before its timed span (the step's folder as korak
        // names it; the payroll file is the first it copies).
        obracun.pripravaGolega = [&](const ponovitev::Snemalnik &) {
            goliObracun.odpri(dir.filePath(QString::number(koraki.size()) + "goli/0.db").toStdString(),
                              rv.sqliteHandle());
        };
        obracun.vrsticaGolega = [](int, sqlite3_stmt *) {};
        obracun.racunaSam = true;
        korak("calculation (advance, file, salary run)", obracun);
        koraki.back().vrsticeGoli += goliObracun.spremenjenih();
        goliObracun.zapri();

        // 2. Payslips of the salary run to one PDF; both sides' PDFs compared by their text.
        const QString golePlacilne = dir.filePath("izplacilne_goli.pdf");
        Posebno placilne{
            [&](bool) {
                reporting::Izpis izpis(session);
                izpis.PAR = payments::parametriIzplacilnih(mesec::izplacilnePlace(kKonec));
                izpis.ImeIzpisa = "POR_izpl";
                izpis.nastaviDefinicijo(session.potIzpisi + "POR_izpl.INI");
                izpis.naloziMaticni();
                izpis.Vsaknasvojostran = true;
                izpis.okno.tiskalnik = "PDF";
                QPrinter p(QPrinter::HighResolution);
                QString pot = dir.filePath("izplacilne.pdf");
                preveri(reporting::pripraviTiskalnik(p, "PDF", izpis.okno.lezece, 0, pot, QString(), nullptr),
                        "no PDF printer");
                reporting::TiskalniCilj cilj(p);
                preveri(cilj.zacni(), "the PDF did not start");
                izpis.cilj = &cilj;
                izpis.vrstaIzhoda = "PRINTER";
                izpis.skalaX = izpis.skalaY = 1;
                izpis.tiskobr();
                cilj.koncaj();
            },
            {dir.filePath("izplacilne.pdf")},
            {golePlacilne},
            {},
            {},
            {}};
        placilne.goli = [&](golebaze::Baze &b) {
            goliplacilne::Placilne g;
            g.datum = kKonec.toString(Qt::ISODate).toStdString();
            g.izplacilo = mesec::izplacilnePlace(kKonec).datumIzpl;
            g.izdelaj(b, golePlacilne);
        };
        placilne.primerjaj = besediloPdf;
        korak("payslips to PDF", placilne);
        // RV_BENCH_PDF keeps ours' payslips (their text is compared before and after a change of the engine).
        if (qEnvironmentVariableIsSet("RV_BENCH_PDF")) {
            QFile::remove(qEnvironmentVariable("RV_BENCH_PDF"));
            QFile::copy(dir.filePath("izplacilne.pdf"), qEnvironmentVariable("RV_BENCH_PDF"));
        }

        // 3. Orders prepared into the register, and TKDIS.
        const QString tkdis = dir.filePath("TKDIS.TXT");
        Posebno nalogi{[&](bool) {
                           payments::RegisterVirmanov reg(*session.cnGK, *session.cnZub,
                                                          session.uporabnikZapis);
                           reg.odpri();
                           payments::PripravaNalogov pr(rv, *session.cnPartner, reg.podjetje(), 2);
                           payments::ParametriPriprave p;
                           p.datumo = kKonec;
                           preveri(pr.pripravi(p, reg).opravljeno(), "the orders were not prepared");
                           payments::NastavitveDatoteke nd;
                           nd.racun = "12345-6789012345";
                           nd.ime = tkdis;
                           nd.medij = "1";
                           nd.datumObdelave = "10.02.2012";
                           nd.od = QDate(2000, 1, 1);
                           nd.do_ = QDate(2099, 12, 31);
                           preveri(reg.pisiTKDIS(nd).datotek > 0, "TKDIS was not written");
                       },
                       {tkdis},
                       {dir.filePath("TKDIS_GOLI.TXT")},
                       {},
                       {},
                       {}};
        nalogi.goli = [&](golebaze::Baze &b) {
            golinalogi::Priprava pr(b, kKonec.toString(Qt::ISODate).toStdString());
            pr.pripravi();
            pr.tkdis("12345-6789012345", "1", "10.02.2012", "2000-01-01", "2100-01-01",
                     dir.filePath("TKDIS_GOLI.TXT"));
        };
        korak("payment orders and TKDIS", nalogi);

        // 4. The bank's file with its mass-payment XML.
        payments::PodjetjeBanke pb;
        pb.davcna = "SI12345678";
        pb.ziro = "12345-6789012345";
        pb.naziv = "Šumi & Čož d.o.o.";
        pb.naslov = "Žička cesta 5";
        pb.posta = "3310";
        pb.kraj = "Žalec";
        const QString bankart = dir.filePath("BANKART.TXT");
        const QString bankartXml = payments::potZbs22(pb, dir.path() + "/");
        golibanke::Bankart goliBankart;
        goliBankart.davcna = pb.davcna.toStdString();
        goliBankart.ziro = pb.ziro.toStdString();
        goliBankart.naziv = pb.naziv.toStdString();
        goliBankart.naslov = pb.naslov.toStdString();
        goliBankart.posta = pb.posta.toStdString();
        goliBankart.kraj = pb.kraj.toStdString();
        goliBankart.cas = "20120208140509";
        Posebno banka{[&](bool) {
                          payments::IzbiraBanke ib;
                          ib.od = ib.do_ = kKonec;
                          payments::PodatkiBanke podatki;
                          preveri(payments::beriPodatkeBanke(rv, *session.cnPartner, ib, &podatki).isEmpty(),
                                  "no bank data");
                          payments::NastavitveBankart nb;
                          nb.pot = bankart;
                          nb.xml = true;
                          nb.delovniImenik = dir.path() + "/";
                          nb.cas = QDateTime(QDate(2012, 2, 8), QTime(14, 5, 9));
                          const auto izid = payments::zapisiBankart(pb, podatki, nb);
                          preveri(izid.datotek > 0 && izid.potXML == bankartXml, "BANKART was not written");
                      },
                      {bankart, bankartXml},
                      {dir.filePath("BANKART_GOLI.TXT"), dir.filePath("BANKART_GOLI.xml")},
                      {},
                      {},
                      {}};
        banka.goli = [&](golebaze::Baze &b) {
            goliBankart.beri(b, kKonec.toString(Qt::ISODate).toStdString());
            goliBankart.pisi(dir.filePath("BANKART_GOLI.TXT"), dir.filePath("BANKART_GOLI.xml"));
        };
        korak("BANKART and its XML", banka);

        // 5. The voucher built and posted into the ledger.
        Posebno temeljnica{[&](bool) {
                               payments::IzbiraTemeljnice iz;
                               iz.datum = kKonec;
                               const payments::Temeljnica t = payments::sestaviTemeljnico(rv, iz);
                               preveri(t.opravljeno() && !t.vrstice.isEmpty(), "no voucher");
                               preveri(payments::prenesiVGlavnoKnjigo(*session.cnGK, t.vrstice, "PL01",
                                                                      QDate(2012, 2, 10), true)
                                           .opravljeno(),
                                       "the voucher was not posted");
                           },
                           {},
                           {},
                           {},
                           {},
                           {}};
        temeljnica.goli = [&](golebaze::Baze &b) {
            golitemeljnica::temeljnica(b, kKonec.toString(Qt::ISODate).toStdString(), "PL01", "2012-02-10");
        };
        korak("voucher built and posted", temeljnica);

        // 6. REK-1 with its individual part, written as XML. The bare side computes the return's records
        // from the tables itself (GoliRek1.h) and writes them through the bare XML writer.
        const QString rek1 = dir.filePath("rek1.xml");
        const returns::rek1::Rek1Vhod vhodRek1 = mesec::rek1Place(kKonec);
        Posebno rek{[&](bool) {
                        returns::rek1::Rek1Gradnik g(rv, vhodRek1, {});
                        auto rs = g.sestaviRSREK1_2008(true);
                        rs->moveFirst();
                        g.SESTAVIrsODIP(*rs);
                        rs->moveFirst();
                        reporting::XmlPisec p(session);
                        p.nastaviDefinicijo(session.potIzpisi + "XML_iREK1.INI");
                        p.Rs0 = rs.get();
                        p.ura = [] { return QDateTime(QDate(2012, 2, 10), QTime(12, 0)); };
                        p.PAR = QVariantList(10);
                        p.PAR[1] = vhodRek1.izbor.par1();
                        preveri(p.pripravi(), "the XML definition was refused");
                        preveri(p.XML_TELO(session.potIzpisi + "XML_iREK1.XDF", rek1).zapisano,
                                "the REK-1 XML was not written");
                    },
                    {rek1},
                    {dir.filePath("goli_rek1.xml")},
                    {},
                    {},
                    {}};
        rek.goli = [&](golebaze::Baze &b) {
            golirek1::Rek1 r;
            const QDate d = vhodRek1.izbor.datum;
            r.datum = d.toString(Qt::ISODate).toStdString();
            const QString vd = vhodRek1.VD.trimmed();
            r.a010 = vd.toStdString();
            r.a010XML = vd.left(4).toStdString();
            r.a011 = vhodRek1.par6.toStdString();
            r.a011XML = d.toString("MM.yyyy").toStdString();
            r.a012 = vhodRek1.datumi.toString("dd.MM.yyyy").toStdString();
            r.a012a = vhodRek1.datump.toString("dd.MM.yyyy").toStdString();
            r.a012b = vhodRek1.placilo.trimmed().toStdString();
            r.xmltip = vhodRek1.xmltip.toStdString();
            r.xmlVdok = vhodRek1.xmlVdok.toStdString();
            r.leto = std::to_string(d.year());
            r.mesec = std::to_string(d.month());
            preveri(vhodRek1.izbor.tip == "P" && !vhodRek1.izbor.kumOd.isValid() &&
                        vhodRek1.izbor.zapOd.isEmpty() && vhodRek1.izbor.zasebnik.isEmpty() &&
                        vhodRek1.izbor.strmOd.isEmpty() && vhodRek1.izbor.premije && vhodRek1.check1 &&
                        vhodRek1.check2 && vhodRek1.zaokrObrazec == 2 &&
                        vhodRek1.procentPrispevkov == "100" && !vhodRek1.datumod1.isValid() &&
                        !vhodRek1.datumdo1.isValid(),
                    "the bare REK-1 builds a whole salary run of one date alone");
            golipisci::Rek1 pisec;
            r.izdelaj(b, pisec);
            pisec.pisi(session.potIzpisi + "XML_iREK1.XDF", dir.filePath("goli_rek1.xml"));
        };
        korak("REK-1 and its XML", rek);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_month: %s\n", e.what());
        return 1;
    }

    std::printf("\nA month of %d employees (database in %s)\n", n, qPrintable(dir.path()));
    std::printf("%-40s %9s %9s %6s %10s %10s %5s %9s %9s\n", "step", "ours ms", "bare ms", "ratio", "ours B",
                "bare B", "same", "ours rows", "bare rows");
    double skupaj = 0;
    for (const Korak &k : koraki) {
        skupaj += k.nasi;
        std::printf("%-40s %9.0f %9.0f %6.2f %10lld %10lld %5s %9lld %9lld\n", k.ime, k.nasi, k.goli,
                    k.nasi / std::max(k.goli, 0.001), k.bajtiNasi, k.bajtiGoli,
                    k.enako == 0 || k.vrsticeEnake == 0 ? (k.ponovljen && k.enako != 0 ? "rows*" : "NO")
                                                        : "yes",
                    k.vrsticeNasi, k.vrsticeGoli);
    }
    std::printf("%-40s %9.0f\n", "the whole month", skupaj);
    std::printf("(same: both sides' rows by content and files byte for byte; rows*: a replaying bare side's "
                "rows differ)\n");
    // The same steps by the CPU they took (every thread) and by the instructions they ran.
    std::printf("\n%-40s %9s %9s %6s %11s %11s %6s\n", "step", "ours CPU", "bare CPU", "ratio", "ours Minstr",
                "bare Minstr", "ratio");
    for (const Korak &k : koraki) {
        if (k.ukaziNasi >= 0 && k.ukaziGoli > 0)
            std::printf("%-40s %9.0f %9.0f %6.2f %11.0f %11.0f %6.2f\n", k.ime, k.cpuNasi, k.cpuGoli,
                        k.cpuNasi / std::max(k.cpuGoli, 0.001), k.ukaziNasi, k.ukaziGoli,
                        k.ukaziNasi / k.ukaziGoli);
        else
            std::printf("%-40s %9.0f %9.0f %6.2f %11s %11s %6s\n", k.ime, k.cpuNasi, k.cpuGoli,
                        k.cpuNasi / std::max(k.cpuGoli, 0.001), "-", "-", "-");
    }
    // Figures against a bare side that wrote other bytes or rows say nothing: the run fails. A side that
    // replays ours' statements writes their doubles as their text gave them, so its rows are told only.
    int izid = 0;
    for (const Korak &k : koraki) {
        if (k.enako == 0) {
            std::fprintf(stderr, "bench_month: the bare side's files of \"%s\" differ from ours\n", k.ime);
            izid = 2;
        }
        if (k.vrsticeEnake == 0 && !k.ponovljen) {
            std::fprintf(stderr, "bench_month: the bare side's rows of \"%s\" differ from ours\n", k.ime);
            izid = 2;
        }
    }
    return izid;
    return 0;
}
