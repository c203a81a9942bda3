// A bureau's month for 10,000 employees (the month test's twenty repeated with
// new numbers): the advance and the salary run calculated, the payslips to PDF,
// the payment orders and TKDIS, the bank's file with its XML, the voucher and
// REK-1 with its XML. Each step is timed, and each data step beside the bare
// SQLite C API doing the same reads and writes in the same run. A timed command:
// one pass, a table at the end. RV_BENCH_ZAPOSLENIH sets another size; the brief
// run of the test suite takes 200.

#include "../tests/month/MesecPodjetje.h"
#include "BankeDatoteke.h"
#include "BenchPomoc.h"
#include "Izpis.h"
#include "IzplacilneListe.h"
#include "PrenosGK.h"
#include "PripravaNalogov.h"
#include "RegisterVirmanov.h"
#include "Risanje.h"
#include "Session.h"
#include "Temeljnica.h"
#include "Tiskalniki.h"
#include "XmlPisec.h"
#include "calc/IzracunPlace.h"
#include "calc/Obracuni.h"
#include "entry/Prisotnost.h"
#include "rek1/Rek1Gradnik.h"
#include "rek1/Rek1Izbor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>

namespace
{

const QDate kAkontacija(2012, 1, 15), kKonec(2012, 1, 31);

// The bare side: prepared statements on a handle of its own, rows stepped through and thrown away
// or written, as the step's own reads and writes are.
class Goli
{
public:
    explicit Goli(const QString &pot)
    {
        m_h = benchpomoc::odpriGolo(pot);
        sqlite3_exec(m_h, "PRAGMA journal_mode = PERSIST", nullptr, nullptr, nullptr);
    }
    ~Goli() { sqlite3_close(m_h); }
    // Every row of the statement with its parameters (texts), each column read once; the rows' count.
    int beri(const char *sql, const std::vector<QByteArray> &p = {})
    {
        sqlite3_stmt *st = benchpomoc::pripravi(m_h, sql);
        for (size_t i = 0; i < p.size(); ++i)
            sqlite3_bind_text(st, int(i) + 1, p[i].constData(), -1, SQLITE_STATIC);
        int n = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                m_vsota += sqlite3_column_bytes(st, c);
            ++n;
        }
        sqlite3_finalize(st);
        return n;
    }
    // As beri(), each row's columns written as XML elements into `izhod`; the bytes written.
    qint64 beriVXml(const char *sql, const std::vector<QByteArray> &p, std::FILE *izhod)
    {
        sqlite3_stmt *st = benchpomoc::pripravi(m_h, sql);
        for (size_t i = 0; i < p.size(); ++i)
            sqlite3_bind_text(st, int(i) + 1, p[i].constData(), -1, SQLITE_STATIC);
        qint64 zapisano = 0;
        char buf[512];
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const char *t = reinterpret_cast<const char *>(sqlite3_column_text(st, c));
                const int n =
                    sqlite3_column_type(st, c) == SQLITE_FLOAT
                        ? std::snprintf(buf, sizeof buf, "<v>%.2f</v>\r\n", sqlite3_column_double(st, c))
                        : std::snprintf(buf, sizeof buf, "<v>%.200s</v>\r\n", t ? t : "");
                zapisano += qint64(std::fwrite(buf, 1, size_t(n), izhod));
            }
        }
        sqlite3_finalize(st);
        return zapisano;
    }
    void izvedi(const char *sql) { sqlite3_exec(m_h, sql, nullptr, nullptr, nullptr); }
    sqlite3 *h() const { return m_h; }

private:
    sqlite3 *m_h = nullptr;
    qint64 m_vsota = 0;
};

struct Korak {
    const char *ime;
    double nasi = 0, goli = -1; // milliseconds; -1: no bare work of its kind
};

double meri(const std::function<void()> &delo)
{
    QElapsedTimer t;
    t.start();
    delo();
    return double(t.nsecsElapsed()) / 1e6;
}

void preveri(bool pogoj, const char *kaj)
{
    if (!pogoj)
        throw std::runtime_error(kaj);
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
    mesec::Podjetje podjetje(rv, *session.cnZub, *session.cnPartner, ponovitev);
    const int n = int(podjetje.osebe().size());
    std::vector<Korak> koraki;
    try {
        podjetje.vse();
        podjetje.obracuni(kKonec, kAkontacija);
        podjetje.vnos(kKonec, kAkontacija);
        const QString ure = dir.filePath("URE.TXT");
        podjetje.datotekaUr(ure);

        Goli goli(dir.filePath("RV.MDB"));
        const QByteArray konec = "2012-01-31", akont = "2012-01-15";

        // 1. The advance, the attendance file, the copy of the advance and the salary run.
        Korak izracun{"calculation (advance, file, salary run)"};
        izracun.nasi = meri([&] {
            auto tek = [&](const QDate &d) {
                payroll::calc::IzracunPlace izr(rv, 2, session.uporabnikZapis);
                izr.pripravi(d, true);
                const auto izid = izr.izracunaj({}, {}, {});
                preveri(izid.obdelanih == n && izid.napak == 0, "a run left employees out");
            };
            tek(kAkontacija);
            const auto uvoz = payroll::uvoziDatoteko(rv, ure, payroll::Oblika::Privzeta, kKonec, {}, "bench");
            preveri(uvoz.napaka.isEmpty() && uvoz.neznanih == 0, "the attendance file was refused");
            preveri(payroll::calc::pripis_akontacije(rv, kKonec) > 0, "the advance was not copied");
            tek(kKonec);
        });
        // Bare: each employee's lines of both runs read and written back, his result rows replaced, one
        // transaction per employee and run.
        izracun.goli = meri([&] {
            sqlite3_stmt *beri = nullptr, *pisi = nullptr, *brisi = nullptr, *dodaj = nullptr;
            beri = benchpomoc::pripravi(
                goli.h(), "SELECT KLJUC, ur, procent, vrednost FROM prometvp WHERE delavec = ? AND "
                          "datumo = ?");
            pisi = benchpomoc::pripravi(
                goli.h(), "UPDATE prometvp SET vrednost = ?, osnova = ?, status = 'O' WHERE KLJUC = ?");
            brisi = benchpomoc::pripravi(
                goli.h(), "DELETE FROM prometp WHERE delavec = ? AND datumo = ? AND sifra = 'XX'");
            dodaj = benchpomoc::pripravi(
                goli.h(), "INSERT INTO prometp (delavec, datumo, sifra, osnova, vrednost) VALUES "
                          "(?, ?, 'XX', ?, ?)");
            for (const QByteArray *datum : {&akont, &konec})
                for (const mesec::Oseba &o : podjetje.osebe()) {
                    const QByteArray oz = o.oznaka.toUtf8();
                    goli.izvedi("BEGIN");
                    sqlite3_bind_text(beri, 1, oz.constData(), -1, SQLITE_STATIC);
                    sqlite3_bind_text(beri, 2, datum->constData(), -1, SQLITE_STATIC);
                    std::vector<std::pair<qint64, double>> v;
                    double vsota = 0;
                    while (sqlite3_step(beri) == SQLITE_ROW)
                        v.push_back({sqlite3_column_int64(beri, 0),
                                     sqlite3_column_double(beri, 1) * sqlite3_column_double(beri, 2) / 100 +
                                         sqlite3_column_double(beri, 3)});
                    sqlite3_reset(beri);
                    for (auto [k, x] : v) {
                        vsota += x;
                        sqlite3_bind_double(pisi, 1, x);
                        sqlite3_bind_double(pisi, 2, x);
                        sqlite3_bind_int64(pisi, 3, k);
                        sqlite3_step(pisi);
                        sqlite3_reset(pisi);
                    }
                    sqlite3_bind_text(brisi, 1, oz.constData(), -1, SQLITE_STATIC);
                    sqlite3_bind_text(brisi, 2, datum->constData(), -1, SQLITE_STATIC);
                    sqlite3_step(brisi);
                    sqlite3_reset(brisi);
                    for (int r = 0; r < 10; ++r) {
                        sqlite3_bind_text(dodaj, 1, oz.constData(), -1, SQLITE_STATIC);
                        sqlite3_bind_text(dodaj, 2, datum->constData(), -1, SQLITE_STATIC);
                        sqlite3_bind_double(dodaj, 3, vsota);
                        sqlite3_bind_double(dodaj, 4, vsota / 10);
                        sqlite3_step(dodaj);
                        sqlite3_reset(dodaj);
                    }
                    goli.izvedi("COMMIT");
                }
            for (sqlite3_stmt *s : {beri, pisi, brisi, dodaj})
                sqlite3_finalize(s);
            goli.izvedi("DELETE FROM prometp WHERE sifra = 'XX'");
        });
        koraki.push_back(izracun);

        // 2. Payslips of the salary run to one PDF.
        Korak izplacilne{"payslips to PDF"};
        izplacilne.nasi = meri([&] {
            payments::IzbiraIzplacilnih iz;
            iz.datumo = kKonec;
            iz.tip = "P";
            iz.opis = "PLAČA";
            iz.datumIzpl = "10.02.2012";
            iz.sort = 1;
            session.PAR = payments::parametriIzplacilnih(iz);
            reporting::Izpis izpis(session);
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
        });
        koraki.push_back(izplacilne);

        // 3. Orders prepared into the register, and TKDIS.
        payments::RegisterVirmanov reg(*session.cnGK, *session.cnZub, session.uporabnikZapis);
        reg.odpri();
        Korak nalogi{"payment orders and TKDIS"};
        nalogi.nasi = meri([&] {
            payments::PripravaNalogov pr(rv, *session.cnPartner, reg.podjetje(), 2);
            payments::ParametriPriprave p;
            p.datumo = kKonec;
            preveri(pr.pripravi(p, reg).uspeh, "the orders were not prepared");
            payments::NastavitveDatoteke nd;
            nd.racun = "12345-6789012345";
            nd.ime = dir.filePath("TKDIS.TXT");
            nd.medij = "1";
            nd.datumObdelave = "10.02.2012";
            nd.od = QDate(2000, 1, 1);
            nd.do_ = QDate(2099, 12, 31);
            preveri(reg.pisiTKDIS(nd).zapisano, "TKDIS was not written");
        });
        const int virmanov = session.cnGK->scalar("SELECT COUNT(*) FROM virmani").toInt();
        // Each employee's pay, contributions, deductions and other payments of the run summed, as the orders
        // and the bank's file read them.
        auto beriNeto = [&] {
            goli.beri("SELECT delavec, SUM(vrednost) FROM prometvp WHERE datumo = ? AND tipobracuna <> 'A' "
                      "GROUP BY "
                      "delavec",
                      {konec});
            goli.beri("SELECT delavec, SUM(vrednost), SUM(neplacano) FROM prometp WHERE datumo = ? AND tip "
                      "IN ('1', "
                      "'3', '5') AND tipobracuna <> 'A' GROUP BY delavec",
                      {konec});
            goli.beri("SELECT delavec, SUM(vrednost) FROM prometo WHERE datumo = ? GROUP BY delavec",
                      {konec});
            goli.beri("SELECT delavec, SUM(vrednost) FROM prometd WHERE datumo = ? GROUP BY delavec",
                      {konec});
        };
        nalogi.goli = meri([&] {
            // The net's sums per employee, the employees and the contribution sums read; the same number of
            // orders written in one transaction, read back and written as the file.
            beriNeto();
            goli.beri(
                "SELECT oznaka, priimek, ime, ulica, posta, kraj, tek_racun, banka FROM sifzaposleni WHERE "
                "razmerje = 'D'");
            goli.beri("SELECT sifra, SUM(vrednost) FROM prometp WHERE datumo = ? GROUP BY sifra", {konec});
            // The disability allowances, the contribution codes and the deductions by payee, as the
            // preparation reads them.
            goli.beri(
                "SELECT prometvp.delavec, SUM(prometvp.vrednost) FROM prometvp INNER JOIN vp ON "
                "prometvp.vp = vp.sifra WHERE prometvp.status = 'O' AND prometvp.datumo = ? AND vp.tip = "
                "'I' AND prometvp.tipobracuna <> 'A' GROUP BY prometvp.delavec",
                {konec});
            goli.beri("SELECT sifra, naziv, ziro, sklic, model, tip FROM prisp");
            goli.beri("SELECT MAX(stevilka), SUM(vrednost), MAX(sifra), MAX(prejemnik) FROM prometo WHERE "
                      "status = 'O' AND datumo = ? GROUP BY prejemnik, sifra",
                      {konec});
            // The register's columns carry the Slovenian collation: the bare handle registers one too.
            sqlite3 *g = benchpomoc::odpriGolo(dir.filePath("GK.MDB"));
            if (sqlite3_exec(g, "CREATE TEMP TABLE v AS SELECT * FROM virmani WHERE 0", nullptr, nullptr,
                             nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(g));
            sqlite3_stmt *st = benchpomoc::pripravi(
                g,
                "INSERT INTO v (sdk, Ime1, Ime2, Ime3, ZR, datum, namen1, namen2, dob1, dob2, dob3, zrdob, "
                "Idepa, modcifra1, model1, modcifra2, model2, sif1, sif2, sif3, saldo, Kodanamena) VALUES "
                "(NULL, 'Podjetje', 'Cesta 1', '3310 Žalec', '12345-6789012345', '2012-02-10', "
                "'PLAČA JANUAR  2012', '', ?, 'Savinjska 3', '3310 Žalec', ?, NULL, '99-01', '00', "
                "'123', '00', 'A', '40', '29', ?, 'SALA')");
            sqlite3_exec(g, "BEGIN", nullptr, nullptr, nullptr);
            for (int i = 0; i < virmanov; ++i) {
                const QByteArray ime = "Priimek Ime " + QByteArray::number(i);
                sqlite3_bind_text(st, 1, ime.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(st, 2, "02010-0000000011", -1, SQLITE_STATIC);
                sqlite3_bind_double(st, 3, 100 + i);
                sqlite3_step(st);
                sqlite3_reset(st);
            }
            sqlite3_exec(g, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_finalize(st);
            // Read back in the file's order and written as fixed-width records of the file's size.
            st = benchpomoc::pripravi(
                g, "SELECT rowid, zrdob, dob1, dob3, model1, modcifra1, model2, modcifra2, "
                   "namen1, saldo FROM v ORDER BY datum, rowid");
            QByteArray datoteka;
            datoteka.reserve(virmanov * 182 + 400);
            char zapis[512];
            while (sqlite3_step(st) == SQLITE_ROW) {
                const auto t = [&](int c) {
                    const unsigned char *b = sqlite3_column_text(st, c);
                    return b ? reinterpret_cast<const char *>(b) : "";
                };
                const int n = std::snprintf(zapis, sizeof zapis,
                                            "%-18.18s%-35.35s%-10.10s0%-2.2s%-22.22s%-35.35s 0000088    "
                                            "%013lld%-2.2s%-22.22s10021201\r\n",
                                            t(1), t(2), t(3), t(4), t(5), t(8),
                                            std::llround(sqlite3_column_double(st, 9) * 100), t(6), t(7));
                datoteka.append(zapis, n);
            }
            sqlite3_finalize(st);
            sqlite3_close(g);
            std::FILE *f = std::fopen(dir.filePath("TKDIS_GOLI.TXT").toUtf8().constData(), "wb");
            std::fwrite(datoteka.constData(), 1, size_t(datoteka.size()), f);
            std::fclose(f);
        });
        koraki.push_back(nalogi);

        // 4. The bank's file with its mass-payment XML.
        payments::PodjetjeBanke pb;
        pb.davcna = "SI12345678";
        pb.ziro = "12345-6789012345";
        pb.naziv = "Šumi & Čož d.o.o.";
        pb.naslov = "Žička cesta 5";
        pb.posta = "3310";
        pb.kraj = "Žalec";
        Korak banke{"BANKART and its XML"};
        banke.nasi = meri([&] {
            payments::IzbiraBanke ib;
            ib.od = ib.do_ = kKonec;
            payments::PodatkiBanke podatki;
            preveri(payments::beriPodatkeBanke(rv, *session.cnPartner, ib, &podatki).isEmpty(),
                    "no bank data");
            payments::NastavitveBankart nb;
            nb.pot = dir.filePath("BANKART.TXT");
            nb.xml = true;
            nb.delovniImenik = dir.path() + "/";
            nb.cas = QDateTime(QDate(2012, 2, 8), QTime(14, 5, 9));
            preveri(payments::zapisiBankart(pb, podatki, nb).zapisano, "BANKART was not written");
        });
        banke.goli = meri([&] {
            goli.beri("SELECT oznaka, banka, priimek, ime, tek_racun, nerezident, ulica, posta, kraj FROM "
                      "sifzaposleni WHERE razmerje = 'D'");
            beriNeto();
        });
        koraki.push_back(banke);

        // 5. The voucher built and posted into the ledger.
        Korak temeljnica{"voucher built and posted"};
        temeljnica.nasi = meri([&] {
            payments::IzbiraTemeljnice iz;
            iz.datum = kKonec;
            const payments::Temeljnica t = payments::sestaviTemeljnico(rv, iz);
            preveri(t.napaka.isEmpty() && !t.vrstice.isEmpty(), "no voucher");
            preveri(
                !payments::prenesiVGlavnoKnjigo(*session.cnGK, t.vrstice, "PL01", QDate(2012, 2, 10), true)
                     .napaka,
                "the voucher was not posted");
        });
        temeljnica.goli = meri([&] {
            for (const char *sql : {"SELECT SUM(vrednost), MAX(nalog) FROM prometvp INNER JOIN vp ON "
                                    "prometvp.vp = vp.sifra WHERE "
                                    "status = 'O' AND tipobracuna <> 'A' AND datumo = ? GROUP BY nalog",
                                    "SELECT SUM(vrednost + IFNULL(neplacano, 0)), MAX(nalog) FROM prometp "
                                    "WHERE (tip = '1' OR tip = '3') "
                                    "AND status = 'O' AND tipobracuna <> 'A' AND datumo = ? GROUP BY nalog",
                                    "SELECT SUM(vrednost + IFNULL(neplacano, 0)), MAX(nalog) FROM prometp "
                                    "WHERE sifra = '99' AND "
                                    "status = 'O' AND tipobracuna <> 'A' AND datumo = ? GROUP BY nalog",
                                    "SELECT SUM(vrednost), MAX(nalog) FROM prometo WHERE status = 'O' AND "
                                    "datumo = ? GROUP BY nalog",
                                    "SELECT SUM(vrednost + IFNULL(neplacano, 0)), MAX(nalog) FROM prometp "
                                    "WHERE (tip = '2' OR tip = '4') "
                                    "AND status = 'O' AND tipobracuna <> 'A' AND datumo = ? GROUP BY nalog",
                                    "SELECT SUM(vrednost), MAX(nalog) FROM prometd WHERE status = 'O' AND "
                                    "datumo = ? GROUP BY nalog"})
                goli.beri(sql, {konec});
        });
        koraki.push_back(temeljnica);

        // 6. REK-1 with its individual part, written as XML.
        Korak rek1{"REK-1 and its XML"};
        std::vector<QString> stavkiRek1; // the builder's reads with a run filter, as sent
        rek1.nasi = meri([&] {
            returns::rek1::Rek1Vhod v;
            v.izbor.tip = "P";
            v.izbor.datum = kKonec;
            v.opis = QStringLiteral("PLAČA");
            v.datumi = v.datump = QDate(2012, 2, 10);
            v.VD = QStringLiteral(" 1001 PLAČA ");
            v.par6 = QStringLiteral("   2012");
            returns::rek1::Rek1Klici klici;
            klici.poslano = [&stavkiRek1](const QString &sql) { stavkiRek1.push_back(sql); };
            returns::rek1::Rek1Gradnik g(rv, v, klici);
            auto rs = g.sestaviRSREK1_2008(true);
            rs->moveFirst();
            g.SESTAVIrsODIP(*rs);
            rs->moveFirst();
            reporting::XmlPisec p(session);
            p.nastaviDefinicijo(session.potIzpisi + "XML_iREK1.INI");
            p.Rs0 = rs.get();
            p.ura = [] { return QDateTime(QDate(2012, 2, 10), QTime(12, 0)); };
            session.PAR = QVariantList(10);
            session.PAR[1] = v.izbor.par1();
            preveri(p.pripravi(), "the XML definition was refused");
            preveri(p.XML_TELO(session.potIzpisi + "XML_iREK1.XDF", dir.filePath("rek1.xml")).zapisano,
                    "the REK-1 XML was not written");
        });
        // Bare: the builder's own reads (the same statements, as SQLite runs them, and its code lists),
        // every value read written as an element and the file topped up with formatted amounts to the
        // size of ours.
        std::vector<QByteArray> goliRek1;
        for (const QString &sql : stavkiRek1)
            // The program's exact sums are its own SQL functions; the bare side sums with SQLite's.
            goliRek1.push_back(
                rv.translate(sql).toUtf8().replace("rv_csum(", "sum(").replace("rv_cur(", "("));
        for (const char *sql :
             {"select sifra, procent, ziro, Naziv, tip, ben from prisp",
              "select sifra, tip, bon, sk_prisp, aoprek from vp", "select sifra, sifraobr from doh",
              "select zg_meja, procent from davekna order by zg_meja"})
            goliRek1.push_back(sql);
        const qint64 velikostXml = QFileInfo(dir.filePath("rek1.xml")).size();
        rek1.goli = meri([&] {
            std::FILE *izhod = std::fopen(dir.filePath("goli_rek1.xml").toUtf8().constData(), "wb");
            qint64 zapisano = 0;
            for (const QByteArray &sql : goliRek1) {
                // The run's kind binds every mark but the last, the run's date.
                std::vector<QByteArray> p(size_t(sql.count('?')), "P");
                if (!p.empty())
                    p.back() = konec;
                zapisano += goli.beriVXml(sql.constData(), p, izhod);
            }
            char buf[64];
            for (int i = 0; zapisano < velikostXml; ++i) {
                const int n = std::snprintf(buf, sizeof buf, "<podo:A062>%.2f</podo:A062>\r\n", i * 1.25);
                zapisano += qint64(std::fwrite(buf, 1, size_t(n), izhod));
            }
            std::fclose(izhod);
        });
        koraki.push_back(rek1);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_month: %s\n", e.what());
        return 1;
    }

    std::printf("\nA month of %d employees (database in %s)\n", n, qPrintable(dir.path()));
    std::printf("%-42s %12s %12s %8s\n", "step", "ours ms", "bare ms", "ratio");
    double skupaj = 0, golo = 0;
    for (const Korak &k : koraki) {
        skupaj += k.nasi;
        if (k.goli >= 0) {
            golo += k.goli;
            std::printf("%-42s %12.0f %12.0f %8.2f\n", k.ime, k.nasi, k.goli,
                        k.nasi / std::max(k.goli, 0.001));
        } else {
            std::printf("%-42s %12.0f %12s %8s\n", k.ime, k.nasi, "-", "-");
        }
    }
    std::printf("%-42s %12.0f\n", "the whole month", skupaj);
    return 0;
}
