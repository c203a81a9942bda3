// Bank files and the ledger voucher for 10,000 employees: the BANKART salary
// file with the ZBSxml 2.2 mass-payment file over two runs (an advance and the
// final pay, deductions of several payees), and the voucher of the final run
// with the net pay per employee, built and posted into the ledger. Beside
// each, the bare SQLite C API doing the same sums, inserts (one transaction)
// and file bytes; at the end the ratios ours / bare are printed.

#include "BankeDatoteke.h"
#include "BenchPomoc.h"
#include "PrenosGK.h"
#include "Temeljnica.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <vector>

namespace
{

using benchpomoc::besedilo;
using benchpomoc::pripravi;

const int kZaposlenih = benchpomoc::steviloZaposlenih();
const char *const kAkontacija = "2024-03-15";
const char *const kPlaca = "2024-03-31";
const int kPrejemnikov = 5;

// Two runs as the calculation leaves them: an advance of kind A and the final
// pay, which copies the advance's line marked "A"; per employee the withheld
// rows, an employer's contribution, a supplement and every tenth a deduction.
struct Baza {
    QTemporaryDir dir{benchpomoc::mapaBaze()};
    QString rv, gk, partner;
    int odtegljajev = 0;
    Baza()
    {
        rv = dir.filePath("RV.MDB");
        gk = dir.filePath("GK.MDB");
        partner = dir.filePath("PARTNER.MDB");
        for (auto [pot, sql] : {std::pair{gk, "gk.sql"}, {partner, "partner.sql"}}) {
            db::Connection c;
            c.openFile(pot, true);
            benchpomoc::izvediSkripto(c, QString::fromLatin1(sql));
        }
        {
            db::Connection p;
            p.openFile(partner);
            for (int i = 1; i <= kPrejemnikov; ++i)
                p.execute("INSERT INTO partner (idepa, naziv, ulica, posta, kraj, ziro) VALUES (?, ?, "
                          "'Ulica 1', '1000', 'Ljubljana', ?)",
                          {QString::number(i), QStringLiteral("Upnik %1").arg(i),
                           QStringLiteral("0510%1-0000000001").arg(i)});
            db::Connection g;
            g.openFile(gk);
            g.execute("INSERT INTO obdobje (Datumod, Datumdo) VALUES ('2024-01-01', '2024-12-31')");
        }
        benchpomoc::novaBaza(rv, "rv.sql", [&](db::Connection &c) {
            c.execute("INSERT INTO datumobr (datumo, TIP, datumi, opis) VALUES (?, 'A', '2024-03-20', "
                      "'AKONTACIJA'), "
                      "(?, 'P', '2024-04-10', 'PLAČA')",
                      {kAkontacija, kPlaca});
            c.execute("INSERT INTO vp (sifra, Naziv, tip, m4) VALUES ('01', 'Redno delo', ' ', ' ')");
            c.execute(
                "INSERT INTO deftem (sifra, opis, vbreme, vbremepostrm, vdobro, vdobropostrm) VALUES "
                "('04', 'Bruto plače', '4700', 1, NULL, 0), ('20', 'Prispevki iz plač', NULL, 0, '2600', 0), "
                "('05', 'Neto plače', NULL, 0, '2500', 0), ('30', 'Prispevki na plače', '4800', 1, '2610', "
                "0), "
                "('50', 'Dodatki', '4850', 0, '2520', 0)");
            for (int i = 1; i <= kZaposlenih; ++i) {
                const QString o = QString("%1").arg(i, 6, 10, QChar('0'));
                const QString strm = QStringLiteral("K%1").arg(i % 20);
                c.execute(
                    "INSERT INTO sifzaposleni (oznaka, oznakaaop, priimek, ime, aktiven, razmerje, banka, "
                    "bankanak, tek_racun, ulica, posta, kraj, strm) VALUES (?, ?, ?, 'Ime', 1, 'D', '04', "
                    "'04', ?, 'Ulica 1', '2000', 'Maribor', ?)",
                    {o, QString::number(i), QStringLiteral("Priimek%1").arg(i),
                     QStringLiteral("04515-%1").arg(i, 10, 10, QChar('0')), strm});
                const double bruto = 1000 + i % 500 + 0.37;
                for (auto [datumo, tipobr, v] :
                     {std::tuple{kAkontacija, "A", 300.0}, {kPlaca, "A", 300.0}, {kPlaca, "P", bruto}})
                    c.execute(
                        "INSERT INTO prometvp (delavec, datumo, vp, vrednost, nalog, status, tipobracuna) "
                        "VALUES (?, ?, '01', ?, ?, 'O', ?)",
                        {o, datumo, v, strm, tipobr});
                c.execute(
                    "INSERT INTO prometp (delavec, datumo, sifra, tip, vrednost, neplacano, nalog, status, "
                    "tipobracuna) VALUES (?, ?, '01', '1', ?, 0, ?, 'O', 'P'), (?, ?, '99', '5', ?, 0, ?, "
                    "'O', "
                    "'P'), (?, ?, '02', '2', ?, 0, ?, 'O', 'P')",
                    {o, kPlaca, std::round(bruto * 15.5) / 100, strm, o, kPlaca, std::round(bruto * 10) / 100,
                     strm, o, kPlaca, std::round(bruto * 16.1) / 100, strm});
                c.execute(
                    "INSERT INTO prometd (delavec, datumo, sifra, vrednost, nalog, status, tipobracuna) "
                    "VALUES (?, ?, '50', 35.5, ?, 'O', 'P')",
                    {o, kPlaca, strm});
                if (i % 10 == 0) {
                    c.execute(
                        "INSERT INTO prometo (delavec, datumo, status, vrednost, sifra, prejemnik, STEVILKA, "
                        "nalog, tipobracuna) VALUES (?, ?, 'O', 50, 'K', ?, '00 123', ?, 'P')",
                        {o, kPlaca, QString::number(i / 10 % kPrejemnikov + 1), strm});
                    ++odtegljajev;
                }
            }
        });
    }
};

Baza &baza()
{
    static Baza b;
    return b;
}

payments::PodjetjeBanke podjetje()
{
    payments::PodjetjeBanke p;
    p.davcna = QStringLiteral("SI12345678");
    p.ziro = QStringLiteral("12345-6789012345");
    p.naziv = QStringLiteral("Podjetje d.o.o.");
    p.naslov = QStringLiteral("Cesta 1");
    p.posta = QStringLiteral("1000");
    p.kraj = QStringLiteral("Ljubljana");
    return p;
}

void BM_Bankart(benchmark::State &state)
{
    db::Connection rv, partner;
    rv.openFile(baza().rv);
    partner.openFile(baza().partner);
    payments::NastavitveBankart n;
    n.pot = baza().dir.filePath("DO12345678.txt");
    n.cas = QDateTime(QDate(2024, 4, 1), QTime(8, 0));
    n.xml = true;
    n.delovniImenik = baza().dir.path() + QStringLiteral("/");
    for (auto _ : state) {
        payments::IzbiraBanke iz;
        iz.od = QDate(2024, 3, 1);
        iz.do_ = QDate(2024, 3, 31);
        iz.odtegljaji = true;
        payments::PodatkiBanke d;
        const QString napaka = payments::beriPodatkeBanke(rv, partner, iz, &d);
        const auto izid = payments::zapisiBankart(podjetje(), d, n);
        if (!napaka.isEmpty() || izid.datotek == 0 || izid.stevilo != kZaposlenih + baza().odtegljajev)
            state.SkipWithError("the files were not written");
    }
    state.SetItemsProcessed(state.iterations() * kZaposlenih);
}
BENCHMARK(BM_Bankart)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same runs, sums and partner reads; the same records and XML elements written with snprintf.
void BM_BankartGoli(benchmark::State &state)
{
    sqlite3 *rv = benchpomoc::odpriGolo(baza().rv);
    sqlite3 *par = benchpomoc::odpriGolo(baza().partner);
    const QByteArray pot = baza().dir.filePath("GOLI.txt").toUtf8();
    const QByteArray potXml = baza().dir.filePath("GOLI.xml").toUtf8();
    const char *od = "2024-03-01", *do_ = "2024-03-31";
    struct Delavec {
        std::string oznaka, priimek, ime, racun, ulica, posta, kraj;
        bool nerezident = false;
        double znesek = 0;
    };
    for (auto _ : state) {
        sqlite3_stmt *st =
            pripravi(rv, "SELECT datumo, datumi FROM datumobr WHERE datumo >= ? AND datumo <= ? "
                         "ORDER BY datumo");
        sqlite3_bind_text(st, 1, od, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, do_, -1, SQLITE_STATIC);
        std::string datumi;
        if (sqlite3_step(st) == SQLITE_ROW)
            datumi = besedilo(st, 1);
        sqlite3_finalize(st);
        const std::string yymmdd = datumi.substr(2, 2) + datumi.substr(5, 2) + datumi.substr(8, 2);
        const std::string yyyymmdd = datumi.substr(0, 4) + datumi.substr(5, 2) + datumi.substr(8, 2);

        std::vector<Delavec> delavci;
        std::unordered_map<std::string, size_t> indeks;
        st = pripravi(rv, "SELECT oznaka, priimek, ime, tek_racun, nerezident, ulica, posta, kraj FROM "
                          "sifzaposleni WHERE razmerje = 'D' ORDER BY oznaka");
        while (sqlite3_step(st) == SQLITE_ROW) {
            indeks[besedilo(st, 0)] = delavci.size();
            delavci.push_back({besedilo(st, 0), besedilo(st, 1), besedilo(st, 2), besedilo(st, 3),
                               besedilo(st, 5), besedilo(st, 6), besedilo(st, 7),
                               sqlite3_column_int(st, 4) != 0, 0});
        }
        sqlite3_finalize(st);
        const char *brezA =
            " AND (COALESCE(tipobracuna, '') <> 'A' OR datumo IN (SELECT datumo FROM datumobr "
            "WHERE UPPER(COALESCE(TIP, 'P')) = 'A')) GROUP BY delavec";
        for (auto [sql, znak, a] :
             {std::tuple{"SELECT delavec, SUM(vrednost) FROM prometvp", 1.0, true},
              {"SELECT delavec, SUM(vrednost) FROM prometo", -1.0, false},
              {"SELECT delavec, SUM(vrednost) + SUM(neplacano) FROM prometp", -1.0, true},
              {"SELECT delavec, SUM(vrednost) FROM prometd", 1.0, false}}) {
            std::string s = std::string(sql) + " WHERE status = 'O' AND datumo >= ? AND datumo <= ?";
            if (std::string(sql).find("prometp") != std::string::npos)
                s += " AND tip IN ('1', '3', '5')";
            s += a ? brezA : " GROUP BY delavec";
            st = pripravi(rv, s.c_str());
            sqlite3_bind_text(st, 1, od, -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 2, do_, -1, SQLITE_STATIC);
            while (sqlite3_step(st) == SQLITE_ROW) {
                auto it = indeks.find(besedilo(st, 0));
                if (it != indeks.end())
                    delavci[it->second].znesek += znak * sqlite3_column_double(st, 1);
            }
            sqlite3_finalize(st);
        }
        struct Prejemnik {
            std::string naziv, ziro, ulica, posta, kraj;
        };
        std::unordered_map<std::string, Prejemnik> prejemniki;
        st = pripravi(par, "SELECT idepa, naziv, ziro, ulica, posta, kraj FROM partner");
        while (sqlite3_step(st) == SQLITE_ROW)
            prejemniki[besedilo(st, 0)] = {besedilo(st, 1), besedilo(st, 2), besedilo(st, 3), besedilo(st, 4),
                                           besedilo(st, 5)};
        sqlite3_finalize(st);

        QByteArray zapisi,
            xml("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<Document "
                "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                "xmlns=\"http://www.zbs-giz.si/zbsxml/2.0/document\">\r\n<Data>\r\n<DataFormat>\r\n"
                "<MimeType>text/xml</MimeType>\r\n</DataFormat>\r\n<Content>\r\n<EmbeddedData>\r\n"
                "<Paket xmlns=\"http://www.zbs-giz.si/zbsxml/2.2\">\r\n<VodilniZapis>\r\n"
                "<StevilkaRacunaNalogodajalca>SI56123456789012345</StevilkaRacunaNalogodajalca>\r\n"
                "<StevilkaPaketa>000001</StevilkaPaketa>\r\n<DatumPaketa>2024-03-20</DatumPaketa>\r\n"
                "<NacinObdelave>GRPD</NacinObdelave>\r\n</VodilniZapis>\r\n"
                "<StandardniNalogiVEvrih>\r\n");
        xml.reserve(zapisi.size() + 2200 * (kZaposlenih + baza().odtegljajev));
        char v[4096];
        long long skupaj = 0;
        int stevilo = 0;
        // Every element the ZBSxml 2.2 writer writes for one payment, as it writes them.
        const char *const nalogXml =
            "<StandardniNalogVEvrih>\r\n<ReferencnaOznakaNalogaNalogodajalca>SI0099-03"
            "</ReferencnaOznakaNalogaNalogodajalca>\r\n<Prioriteta>51</Prioriteta>\r\n"
            "<StevilkaRacunaNalogodajalca>SI56123456789012345</"
            "StevilkaRacunaNalogodajalca>\r\n<Nalogodajalec>\r\n"
            "<Naziv>Podjetje d.o.o.</Naziv>\r\n<Naslov>Cesta 1</Naslov>\r\n<Naslov1>1000 "
            "Ljubljana</Naslov1>\r\n"
            "<Drzava>SI</Drzava>\r\n</Nalogodajalec>\r\n<IdentifikacijaNalogodajalca>\r\n<PravnaOseba>\r\n"
            "<DrugaIdentifikacija>\r\n<Identifikacija>12345678</Identifikacija>\r\n<Shema>\r\n<Koda>TXID</"
            "Koda>\r\n"
            "</Shema>\r\n</DrugaIdentifikacija>\r\n</PravnaOseba>\r\n</IdentifikacijaNalogodajalca>\r\n"
            "<StevilkaRacunaPrejemnika>SI56%s</StevilkaRacunaPrejemnika>\r\n<Prejemnik>\r\n<Naziv>%.25s</"
            "Naziv>\r\n"
            "<Naslov>%s</Naslov>\r\n<Naslov1>%s</Naslov1>\r\n<Drzava>SI</Drzava>\r\n<KodaSWIFT>%s</"
            "KodaSWIFT>\r\n"
            "</Prejemnik>\r\n<VrstaPlacilnegaInstrumenta>SEPA</"
            "VrstaPlacilnegaInstrumenta>\r\n<PodatkiONakazilu>\r\n"
            "<StrukturiranaReferenca>\r\n<Referenca>%s</Referenca>\r\n<DodatenOpisNamena>%s</"
            "DodatenOpisNamena>\r\n"
            "</StrukturiranaReferenca>\r\n</PodatkiONakazilu>\r\n<ZnesekPlacila>\r\n<Znesek>%lld.%02lld</"
            "Znesek>\r\n"
            "<OznakaValute>EUR</OznakaValute>\r\n</ZnesekPlacila>\r\n<DatumObdelave>2024-03-20</"
            "DatumObdelave>\r\n"
            "<KodaEksterna>%s</KodaEksterna>\r\n<VrstaSporocila>0</VrstaSporocila>\r\n</"
            "StandardniNalogVEvrih>\r\n";
        auto zapis = [&](long long c, const std::string &ref, const char *sifra, const std::string &racun,
                         const char *enota, const char *posel, const std::string &partija,
                         const std::string &naziv, const std::string &ulica, const std::string &kraj,
                         const char *namen, const char *koda, const std::string &referenca) {
            ++stevilo;
            skupaj += c;
            const std::string r15 = racun.substr(0, 5) + racun.substr(6, 10);
            std::snprintf(v, sizeof v,
                          "031234567824041003%02d%06d0%s%015lld978123456789012345   %-20.20s%35s%s%s%s%s%s%5s"
                          "0101%25s\r\n",
                          1, stevilo, yyyymmdd.c_str(), c, ref.c_str(), "", sifra, r15.c_str(), enota, posel,
                          partija.c_str(), "", "");
            zapisi.append(v);
            const char *bic = r15.compare(0, 2, "04") == 0 ? "KBMASI2X" : "ABANSI2X";
            std::snprintf(v, sizeof v, nalogXml, r15.c_str(), naziv.c_str(), ulica.c_str(), kraj.c_str(), bic,
                          referenca.c_str(), namen, c / 100, c % 100, koda);
            xml.append(v);
        };
        for (const Delavec &d : delavci) {
            const long long c = std::llround(d.znesek * 100);
            if (c <= 0)
                continue;
            const std::string ime = d.priimek + " " + d.ime;
            zapis(c, ime, "001", d.racun, "000", d.nerezident ? "10" : "00", "0000000000", ime, d.ulica,
                  d.posta + " " + d.kraj, "PLAČA", "SALA", "SI99");
        }
        st = pripravi(rv, "SELECT delavec, prejemnik, STEVILKA, vrednost FROM prometo WHERE status = 'O' AND "
                          "datumo >= ? AND datumo <= ? ORDER BY delavec, STEVILKA");
        sqlite3_bind_text(st, 1, od, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, do_, -1, SQLITE_STATIC);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const Prejemnik &p = prejemniki[besedilo(st, 1)];
            const std::string stevilka = besedilo(st, 2);
            const std::string partija =
                std::string(10 - std::min<size_t>(10, stevilka.size()), '0') + stevilka;
            // "00 123": model 00 and the number after the blank.
            const std::string referenca = "SI" + stevilka.substr(0, 2) + stevilka.substr(3);
            zapis(std::llround(sqlite3_column_double(st, 3) * 100), p.naziv, "066", p.ziro, "172", "88",
                  partija, p.naziv, p.ulica, p.posta + " " + p.kraj, "Plačilo anuitete", "ANNY", referenca);
        }
        sqlite3_finalize(st);
        std::snprintf(v, sizeof v, "901234567824041003010000000%s%152s\r\n", "20240401080000", "");
        QByteArray bajti(v);
        bajti.append(zapisi);
        std::snprintf(v, sizeof v, "991234567824041003%02d%06d0%s%015lld978%140s\r\n", 1, stevilo, "20240401",
                      skupaj, "");
        bajti.append(v);
        xml.append("</StandardniNalogiVEvrih>\r\n</Paket>\r\n</EmbeddedData>\r\n</Content>\r\n</Data>\r\n"
                   "</Document>\r\n");
        for (auto [ime, b] : {std::pair{potXml.constData(), &xml}, {pot.constData(), &bajti}}) {
            FILE *f = std::fopen(ime, "wb");
            std::fwrite(b->constData(), 1, size_t(b->size()), f);
            std::fclose(f);
        }
        if (stevilo != kZaposlenih + baza().odtegljajev || yymmdd.empty())
            state.SkipWithError("the bare run wrote another number of records");
    }
    sqlite3_close(par);
    sqlite3_close(rv);
    state.SetItemsProcessed(state.iterations() * kZaposlenih);
}
BENCHMARK(BM_BankartGoli)->Unit(benchmark::kMillisecond)->Iterations(3);

void pocistiGK(db::Connection &gk)
{
    gk.execute("DELETE FROM promet");
    gk.execute("DELETE FROM temelj");
}

void BM_Temeljnica(benchmark::State &state)
{
    db::Connection rv, gk;
    rv.openFile(baza().rv);
    gk.openFile(baza().gk);
    for (auto _ : state) {
        state.PauseTiming();
        pocistiGK(gk);
        state.ResumeTiming();
        payments::IzbiraTemeljnice iz;
        iz.datum = QDate(2024, 3, 31);
        iz.poDelavcih = true;
        const auto t = payments::sestaviTemeljnico(rv, iz);
        const auto p =
            payments::prenesiVGlavnoKnjigo(gk, t.vrstice, QStringLiteral("PL0324"), QDate(2024, 4, 10), true);
        if (!t.opravljeno() || !p.opravljeno() || p.vrstic < kZaposlenih)
            state.SkipWithError("the voucher was not built and posted");
        state.counters["vrstic"] = p.vrstic;
    }
    state.SetItemsProcessed(state.iterations() * kZaposlenih);
}
BENCHMARK(BM_Temeljnica)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same look-ups of the line codes walked, the same grouped sums and
// per-employee net pay, the same check of a repeated posting and the inserts.
void BM_TemeljnicaGoli(benchmark::State &state)
{
    sqlite3 *rv = benchpomoc::odpriGolo(baza().rv);
    sqlite3 *gk = benchpomoc::odpriGolo(baza().gk);
    db::Connection gkc;
    gkc.openFile(baza().gk);
    const char *datum = kPlaca;
    struct Vrstica {
        std::string konto, strm, opis, idepa, stevdok;
        double breme = 0, dobro = 0;
    };
    // The codes of a salary run's walk in order, with the condition of those the bench defines.
    std::vector<std::pair<std::string, const char *>> koraki;
    for (const char *s : {"00", "03", "01", "07", "02", "09", "04", "06"})
        koraki.emplace_back(s, nullptr);
    for (int s = 20; s <= 29; ++s)
        koraki.emplace_back(std::to_string(s), nullptr);
    koraki.emplace_back("05", nullptr);
    for (int s = 30; s <= 45; ++s)
        koraki.emplace_back(std::to_string(s), nullptr);
    for (int s = 50; s <= 59; ++s)
        koraki.emplace_back(std::to_string(s), nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        pocistiGK(gkc);
        state.ResumeTiming();
        std::vector<Vrstica> vrstice;
        sqlite3_stmt *def =
            pripravi(rv, "SELECT sifra, opis, vbreme, vbremepostrm, vdobro, vdobropostrm, oznaka "
                         "FROM deftem WHERE sifra = ?");
        auto vsote = [&](const char *sql, const std::string &opis, const char *breme, bool bremeStrm,
                         const char *dobro) {
            sqlite3_stmt *st = pripravi(rv, sql);
            sqlite3_bind_text(st, 1, datum, -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 2, "******", -1, SQLITE_STATIC);
            double skupaj = 0;
            while (sqlite3_step(st) == SQLITE_ROW) {
                const double v = sqlite3_column_double(st, 0);
                if (breme && bremeStrm)
                    vrstice.push_back({breme, besedilo(st, 1), opis, "", "", v, 0});
                skupaj += v;
            }
            sqlite3_finalize(st);
            if (breme && !bremeStrm)
                vrstice.push_back({breme, "", opis, "", "", skupaj, 0});
            if (dobro)
                vrstice.push_back({dobro, "", opis, "", "", 0, skupaj});
        };
        for (const auto &[sifra, _] : koraki) {
            sqlite3_bind_text(def, 1, sifra.c_str(), -1, SQLITE_TRANSIENT);
            const bool najden = sqlite3_step(def) == SQLITE_ROW;
            std::string opis, breme, dobro;
            bool bremeStrm = false;
            if (najden) {
                opis = besedilo(def, 1);
                breme = besedilo(def, 2);
                bremeStrm = sqlite3_column_int(def, 3) != 0;
                dobro = besedilo(def, 4);
            }
            sqlite3_reset(def);
            if (!najden)
                continue;
            const char *b = breme.empty() ? nullptr : breme.c_str();
            const char *d = dobro.empty() ? nullptr : dobro.c_str();
            if (sifra == "04")
                vsote("SELECT SUM(t.vrednost), MAX(t.nalog) FROM prometvp t INNER JOIN vp ON t.vp = vp.sifra "
                      "WHERE t.status='O' AND COALESCE(t.tipobracuna,'')<>'A' AND t.datumo = ? AND t.delavec "
                      "<> ? "
                      "GROUP BY t.nalog ORDER BY t.nalog",
                      opis, b, bremeStrm, d);
            else if (sifra == "20")
                vsote("SELECT SUM(t.vrednost + COALESCE(t.neplacano, 0)), MAX(t.nalog) FROM prometp t WHERE "
                      "t.tip IN ('1','3') AND t.status='O' AND COALESCE(t.tipobracuna,'')<>'A' AND t.datumo "
                      "= ? "
                      "AND t.delavec <> ? GROUP BY t.nalog ORDER BY t.nalog",
                      opis, b, bremeStrm, d);
            else if (sifra == "30")
                vsote("SELECT SUM(t.vrednost + COALESCE(t.neplacano, 0)), MAX(t.nalog) FROM prometp t WHERE "
                      "t.tip IN ('2','4') AND SUBSTR(COALESCE(t.sk_prisp,''),-1)<>'2' AND t.status='O' AND "
                      "COALESCE(t.tipobracuna,'')<>'A' AND t.datumo = ? AND t.delavec <> ? GROUP BY t.nalog "
                      "ORDER BY t.nalog",
                      opis, b, bremeStrm, d);
            else if (sifra == "50") {
                vsote(
                    "SELECT SUM(t.vrednost), MAX(t.nalog) FROM prometd t WHERE t.status='O' AND t.datumo = ? "
                    "AND t.delavec <> ? GROUP BY t.nalog ORDER BY t.nalog",
                    opis, b, bremeStrm, nullptr);
                sqlite3_stmt *st =
                    pripravi(rv, "SELECT t.vrednost, z.oznakaaop FROM prometd t INNER JOIN "
                                 "sifzaposleni z ON t.delavec = z.oznaka WHERE t.status='O' AND "
                                 "t.datumo = ? AND t.delavec <> ? ORDER BY t.delavec");
                sqlite3_bind_text(st, 1, datum, -1, SQLITE_STATIC);
                sqlite3_bind_text(st, 2, "******", -1, SQLITE_STATIC);
                while (sqlite3_step(st) == SQLITE_ROW) {
                    const std::string aop = besedilo(st, 1);
                    vrstice.push_back(
                        {dobro, "", opis, aop, aop + "202403", 0, sqlite3_column_double(st, 0)});
                }
                sqlite3_finalize(st);
            } else if (sifra == "05") {
                sqlite3_stmt *st = pripravi(
                    rv,
                    "SELECT COALESCE((SELECT SUM(t.vrednost) FROM prometvp t WHERE t.delavec = z.oznaka AND "
                    "t.status = 'O' AND t.datumo = ? AND t.delavec <> ?), 0) - COALESCE((SELECT "
                    "SUM(t.vrednost + COALESCE(t.neplacano, 0)) FROM prometp t WHERE t.delavec = z.oznaka "
                    "AND "
                    "t.tip IN ('1','3','5') AND t.status = 'O' AND t.datumo = ? AND t.delavec <> ?), 0), "
                    "z.oznakaaop FROM sifzaposleni z WHERE COALESCE(z.aktiven, 0) <> 0 ORDER BY z.oznaka");
                for (int i : {1, 3})
                    sqlite3_bind_text(st, i, datum, -1, SQLITE_STATIC);
                for (int i : {2, 4})
                    sqlite3_bind_text(st, i, "******", -1, SQLITE_STATIC);
                while (sqlite3_step(st) == SQLITE_ROW) {
                    const std::string aop = besedilo(st, 1);
                    vrstice.push_back(
                        {dobro, "", opis, aop, aop + "202403", 0, sqlite3_column_double(st, 0)});
                }
                sqlite3_finalize(st);
            }
        }
        sqlite3_finalize(def);

        // Posting: the period, the repeated lines, then one transaction.
        sqlite3_stmt *st = pripravi(gk, "SELECT Datumod, Datumdo FROM obdobje");
        while (sqlite3_step(st) == SQLITE_ROW) {
        }
        sqlite3_finalize(st);
        st = pripravi(gk, "SELECT COUNT(*) FROM promet WHERE temeljnica = ? AND Izvor = 'O' AND Dur = ? AND "
                          "COALESCE(konto, '') = ? AND COALESCE(strm, '') = ? AND COALESCE(debet, 0) = ? AND "
                          "COALESCE(kredit, 0) = ?");
        int enakih = 0;
        for (const Vrstica &v : vrstice) {
            sqlite3_bind_text(st, 1, "PL0324", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 2, datum, -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 3, v.konto.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 4, v.strm.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_double(st, 5, v.breme);
            sqlite3_bind_double(st, 6, v.dobro);
            if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) > 0)
                ++enakih;
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(gk, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_exec(
            gk,
            "INSERT INTO temelj (temeljnica, datum, debet, kredit) VALUES ('PL0324', '2024-04-10', 0, "
            "0)",
            nullptr, nullptr, nullptr);
        st = pripravi(
            gk, "INSERT INTO promet (konto, Dur, datumknj, opis, Status, temeljnica, strm, debet, Idepa, "
                "stevdok, tujavaluta, Tecaj, kredit, SITkredit, SITdebet, Izvor) VALUES (?, ?, "
                "'2024-04-10', ?, 'P', 'PL0324', ?, ?, ?, ?, 'EUR', 1, ?, ?, ?, 'O')");
        double debet = 0, kredit = 0;
        auto tekst = [&](int i, const std::string &s) {
            if (s.empty())
                sqlite3_bind_null(st, i);
            else
                sqlite3_bind_text(st, i, s.c_str(), -1, SQLITE_STATIC);
        };
        for (const Vrstica &v : vrstice) {
            sqlite3_bind_text(st, 1, v.konto.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 2, datum, -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 3, v.opis.c_str(), -1, SQLITE_STATIC);
            tekst(4, v.strm);
            sqlite3_bind_double(st, 5, v.breme);
            tekst(6, v.idepa);
            tekst(7, v.stevdok);
            sqlite3_bind_double(st, 8, v.dobro);
            sqlite3_bind_double(st, 9, v.dobro);
            sqlite3_bind_double(st, 10, v.breme);
            sqlite3_step(st);
            sqlite3_reset(st);
            debet += v.breme;
            kredit += v.dobro;
        }
        sqlite3_finalize(st);
        st = pripravi(
            gk, "UPDATE temelj SET debet = COALESCE(debet, 0) + ?, kredit = COALESCE(kredit, 0) + ? WHERE "
                "temeljnica = 'PL0324'");
        sqlite3_bind_double(st, 1, debet);
        sqlite3_bind_double(st, 2, kredit);
        sqlite3_step(st);
        sqlite3_finalize(st);
        sqlite3_exec(gk, "COMMIT", nullptr, nullptr, nullptr);
        if (enakih == int(vrstice.size()) || int(vrstice.size()) < kZaposlenih)
            state.SkipWithError("the bare run built another voucher");
        state.counters["vrstic"] = double(vrstice.size());
    }
    sqlite3_close(gk);
    sqlite3_close(rv);
    state.SetItemsProcessed(state.iterations() * kZaposlenih);
}
BENCHMARK(BM_TemeljnicaGoli)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchpomoc::zazeni(argc, argv, [](benchpomoc::Razmerja &r) {
        r.izpisi("BANKART and ZBSxml 2.2", "BM_Bankart/", "BM_BankartGoli");
        r.izpisi("voucher built and posted", "BM_Temeljnica/", "BM_TemeljnicaGoli");
    });
    return 0;
}
