#pragma once
// The month benchmark's bare payment orders: the salary run's orders prepared (each employee's net pay and
// material costs to the employee's account, each contribution and tax code's sum to its account, each
// deduction's sum to its payee), handed into the register with the record of the preparation, and the
// register's orders written as the fixed-width TKDIS file, every order marked as gone into a file. With the
// SQLite C API, statements of its own, and the text in UTF-8 byte strings (Windows-1250 in the file).

#include "GoleBaze.h"
#include "GoliPisci.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace golinalogi
{

using golebaze::Stavek;
using golipisci::desettisocinke;
using golipisci::fs;
using golipisci::niz;
using golipisci::obrezan;
using golipisci::trr;

// `n` characters of UTF-8 text from character `od`.
inline std::string sredina(const std::string &s, size_t od, size_t n = std::string::npos)
{
    size_t i = 0, k = 0;
    while (i < s.size() && k < od) {
        golipisci::znak(s, i);
        ++k;
    }
    const size_t a = i;
    k = 0;
    while (i < s.size() && k < n) {
        golipisci::znak(s, i);
        ++k;
    }
    return s.substr(a, i - a);
}
inline std::string levo(const std::string &s, size_t n)
{
    return sredina(s, 0, n);
}

// Filled in: more than a single blank, compared as text.
inline bool izpolnjeno(const std::string &s)
{
    return s > " ";
}

// A partner's or bank's code taken as a number: leading zeros fall away, a code that is no number gives 0.
inline std::string kotStevilo(const std::string &koda)
{
    std::string t = obrezan(koda);
    for (char &c : t)
        if (c == ',')
            c = '.';
    char *konec = nullptr;
    const double d = t.empty() ? 0 : std::strtod(t.c_str(), &konec);
    if (t.empty() || (konec && *konec) || !std::isfinite(d))
        return "0";
    const qint64 r = std::llround(d * 10000);
    char b[64];
    if (r % 10000 == 0)
        std::snprintf(b, sizeof b, "%lld", static_cast<long long>(r / 10000));
    else
        std::snprintf(b, sizeof b, "%.15g", d);
    return b;
}

// Ten-thousandths rounded to hundredths, halves to even (as money rounds).
inline qint64 naStotinke(qint64 d)
{
    return golipisci::stotinke(d) * 100;
}

// The ten-thousandths of a division, halves to even.
inline qint64 deljeno(qint64 raw, double delitelj)
{
    const long double v = (long double)raw / delitelj;
    const long double f = std::floor(v), r = v - f;
    qint64 q = qint64(f);
    if (r > 0.5L + 1e-9L || (std::fabs(r - 0.5L) <= 1e-9L && (q & 1)))
        ++q;
    return q;
}

// 18 characters of an account in the file's own form.
inline std::string racunTKDIS(const std::string &zr, bool placnik)
{
    auto sredina = [](const std::string &s, size_t od, size_t n = std::string::npos) {
        return od < s.size() ? s.substr(od, n) : std::string();
    };
    if (zr.size() >= 2 && (zr[0] == 'S' || zr[0] == 's') && (zr[1] == 'I' || zr[1] == 'i')) {
        std::string o;
        fs(o, trr(zr), 18);
        return o;
    }
    if (!zr.empty() && zr[0] == '5') {
        std::string ostanek = sredina(zr, 10), del = "000";
        if (placnik) {
            std::string t = "000" + obrezan(ostanek);
            t = t.substr(t.size() > 7 ? t.size() - 7 : 0);
            return sredina(zr, 0, 5) + sredina(zr, 6, 3) + del +
                   std::string(7 - std::min<size_t>(7, t.size()), '0') + t;
        }
        if (ostanek.find('-') != std::string::npos) {
            del = ostanek.substr(0, 3);
            ostanek = sredina(ostanek, 4);
        }
        const std::string t = "0000000" + ostanek;
        return sredina(zr, 0, 5) + sredina(zr, 6, 3) + del + t.substr(t.size() - 7);
    }
    return sredina(zr, 0, 5) + sredina(zr + std::string(13, ' '), 6, 13);
}

struct Nalog {
    std::string idepa, namen1, dob1, dob2, dob3, zrdob, model1, modcifra1;
    std::optional<std::string> model2;
    std::string modcifra2, sifra, kodanamena;
    qint64 saldo = 0;
};

struct Partner {
    bool najden = false;
    std::string naziv, ulica, kraj, ziro;
};

struct Delavec {
    std::string oznaka, bankanak, oznakaaop, priimek, ime, ulica, kraj, tekRacun;
    qint64 bruto = 0, dodatki = 0, odtegljaji = 0, prispevki = 0, neplacano = 0;
};

class Priprava
{
public:
    Priprava(golebaze::Baze &b, std::string datumo) : m_b(b), m_datumo(std::move(datumo)) {}

    // The whole step: the orders prepared into the register, then TKDIS of every order from `od` to `do_`
    // (the day after the last, "yyyy-MM-dd") with the panel's account, package and processing date.
    void pripravi()
    {
        beriPodjetje();
        {
            Stavek r(m_b.rv, "SELECT datumi, datump, opis, UPPER(COALESCE(TIP, 'P')) FROM datumobr WHERE "
                             "datumo = ?");
            r.tekst(1, m_datumo);
            if (!r.vrstica())
                throw std::runtime_error("the bare orders found no run");
            m_datumi = niz(r, 0).substr(0, 10);
            m_datump = niz(r, 1).substr(0, 10);
            m_opis = niz(r, 2);
            m_tip = niz(r, 3);
        }
        static const char *const meseci[] = {"JANUAR",    "FEBRUAR", "MAREC",    "APRIL",
                                             "MAJ",       "JUNIJ",   "JULIJ",    "AVGUST",
                                             "SEPTEMBER", "OKTOBER", "NOVEMBER", "DECEMBER"};
        m_obdobje =
            std::string(meseci[std::atoi(m_datumo.substr(5, 2).c_str()) - 1]) + "  " + m_datumo.substr(0, 4);
        m_letoMesec = m_datumo.substr(0, 4) + m_datumo.substr(5, 2);
        std::string zasebnik;
        {
            Stavek z(m_b.rv, "SELECT oznaka FROM sifzaposleni WHERE razmerje = 'Z'");
            if (z.vrstica())
                zasebnik = niz(z, 0);
        }
        if (!zasebnik.empty())
            throw std::runtime_error("the bare orders do not prepare an owner's contributions");
        struct Niz {
            int vrsta;
            std::vector<Nalog> nalogi;
            std::string datum;
        };
        std::vector<Niz> nizi;
        nizi.push_back({2, naRacune(), m_datumi});
        nizi.push_back({3, prispevki(), m_datump});
        nizi.push_back({4, odtegljaji(), m_datumi});

        sqlite3 *gk = m_b.gk;
        golebaze::izvedi(gk, "CREATE TABLE IF NOT EXISTS virmani_priprava (KLJUC INTEGER, datumo DATETIME, "
                             "vrsta INTEGER, datoteka INTEGER)");
        golebaze::izvedi(gk,
                         "CREATE INDEX IF NOT EXISTS virmani_priprava__kljuc ON virmani_priprava (KLJUC)");
        golebaze::izvedi(gk, "BEGIN IMMEDIATE");
        try {
            // The run's earlier set of these kinds not yet in a file goes; one in a file stops the step.
            std::vector<qint64> prej;
            {
                Stavek s(gk,
                         "SELECT virmani.KLJUC, virmani_priprava.datoteka FROM virmani_priprava INNER JOIN "
                         "virmani ON virmani.KLJUC = virmani_priprava.KLJUC WHERE virmani_priprava.datumo = "
                         "? AND virmani_priprava.vrsta IN (2, 3, 4) ORDER BY virmani.KLJUC");
                s.tekst(1, m_datumo);
                while (s.vrstica()) {
                    if (sqlite3_column_int64(s, 1) != 0)
                        throw std::runtime_error("the run's orders are in a bank's file");
                    prej.push_back(sqlite3_column_int64(s, 0));
                }
            }
            if (!prej.empty()) {
                Stavek i(gk, "DELETE FROM virmani_izbira WHERE KLJUC = ?"),
                    v(gk, "DELETE FROM virmani WHERE KLJUC = ?");
                for (const qint64 k : prej) {
                    i.ponastavi();
                    i.celo(1, k).koncaj();
                    v.ponastavi();
                    v.celo(1, k).koncaj();
                }
                Stavek p(gk, "DELETE FROM virmani_priprava WHERE datumo = ? AND vrsta IN (2, 3, 4) AND "
                             "datoteka = 0");
                p.tekst(1, m_datumo).koncaj();
            }
            Stavek z(gk, "INSERT INTO virmani_priprava (KLJUC, datumo, vrsta, datoteka) VALUES (?, ?, ?, 0)");
            for (const Niz &n : nizi)
                for (const qint64 k : prenesi(n.nalogi, n.datum)) {
                    z.ponastavi();
                    z.celo(1, k).tekst(2, m_datumo).celo(3, n.vrsta).koncaj();
                }
        } catch (...) {
            golebaze::izvedi(gk, "ROLLBACK");
            throw;
        }
        golebaze::izvedi(gk, "COMMIT");
    }

    void tkdis(const std::string &racunPanela, const std::string &medij, const std::string &datumObdelave,
               const std::string &od, const std::string &doDneva, const QString &pot)
    {
        sqlite3 *gk = m_b.gk;
        Stavek s(gk,
                 "SELECT KLJUC, ZR, zrdob, dob1, dob3, model1, modcifra1, model2, modcifra2, namen1, sif2, "
                 "sif3, saldo FROM virmani WHERE datum >= ? AND datum < ? ORDER BY datum, KLJUC");
        s.tekst(1, od).tekst(2, doDneva);
        const std::string racun = obrezan(racunPanela);
        const std::string datum = datumObdelave.substr(0, 2) + datumObdelave.substr(3, 2) +
                                  obrezan(datumObdelave).substr(obrezan(datumObdelave).size() - 2);
        std::string telo;
        qint64 skupaj = 0;
        int stevilo = 0;
        auto prazen = [&](int c) { return sqlite3_column_type(s, c) != SQLITE_NULL && niz(s, c).empty(); };
        auto je99 = [&](int c) { return sqlite3_column_type(s, c) != SQLITE_NULL && niz(s, c) == "99"; };
        golebaze::izvedi(gk, "BEGIN IMMEDIATE");
        try {
            Stavek zr(gk, "UPDATE virmani SET ZR = ? WHERE KLJUC = ?"),
                m1(gk, "UPDATE virmani SET model1 = '99' WHERE KLJUC = ?"),
                m2(gk, "UPDATE virmani SET model2 = '99' WHERE KLJUC = ?"),
                oznaci(gk, "UPDATE virmani_priprava SET datoteka = 1 WHERE KLJUC = ?");
            while (s.vrstica()) {
                const qint64 kljuc = sqlite3_column_int64(s, 0);
                const std::string zrdob = obrezan(niz(s, 2));
                if (zrdob.size() < 11)
                    throw std::runtime_error("an order's account is wrong");
                const qint64 c = golipisci::stotinke(desettisocinke(s, 12));
                if (c <= 0 || c > 9999999999999LL)
                    throw std::runtime_error("an order's amount does not fit");
                ++stevilo;
                skupaj += c;
                if (niz(s, 1) != racun) {
                    zr.ponastavi();
                    zr.tekst(1, racun).celo(2, kljuc).koncaj();
                }
                std::string model1 = niz(s, 5), model2 = niz(s, 7);
                if (prazen(5) || prazen(6)) {
                    if (!je99(5)) {
                        m1.ponastavi();
                        m1.celo(1, kljuc).koncaj();
                    }
                    model1 = "99";
                } else if (prazen(7) || prazen(8)) {
                    if (!je99(7)) {
                        m2.ponastavi();
                        m2.celo(1, kljuc).koncaj();
                    }
                    model2 = "99";
                }
                oznaci.ponastavi();
                oznaci.celo(1, kljuc).koncaj();
                telo += racunTKDIS(zrdob, false);
                golipisci::fs(telo, niz(s, 3), 35);
                golipisci::fs(telo, niz(s, 4), 10);
                telo += '0';
                golipisci::fs(telo, model1, 2);
                golipisci::fs(telo, niz(s, 6), 22);
                golipisci::fs(telo, obrezan(niz(s, 9)), 35);
                telo += " 0000088";
                golipisci::fs(telo, niz(s, 10), 2);
                golipisci::fs(telo, niz(s, 11), 2);
                telo += golipisci::cifre(c, 13);
                golipisci::fs(telo, model2, 2);
                golipisci::fs(telo, niz(s, 8), 22);
                telo += datum;
                telo += "01\r\n";
            }
            if (skupaj > 999999999999999LL)
                throw std::runtime_error("the orders' total does not fit");
            std::string placnik = racunTKDIS(racun, true);
            golipisci::fs(placnik, m_naziv, 35);
            golipisci::fs(placnik, m_kraj, 10);
            std::string b = placnik + datum;
            golipisci::fs(b, medij, 3);
            b += "016" + std::string(104, ' ') + "0\r\n";
            b += placnik + golipisci::cifre(skupaj, 15) + golipisci::cifre(stevilo, 5) + "11" +
                 std::string(94, ' ') + "9\r\n";
            b += telo;
            golipisci::zapisi(pot, b);
        } catch (...) {
            golebaze::izvedi(gk, "ROLLBACK");
            throw;
        }
        golebaze::izvedi(gk, "COMMIT");
    }

private:
    void beriPodjetje()
    {
        Stavek m(m_b.zub, "SELECT Naziv, Naslov, posta, kraj, ziro, davcna FROM maticni");
        if (!m.vrstica())
            throw std::runtime_error("the bare orders found no company");
        m_naziv = niz(m, 0);
        m_naslov = niz(m, 1);
        m_posta = niz(m, 2);
        m_kraj = niz(m, 3);
        m_ziro = niz(m, 4);
        m_davcna = niz(m, 5);
        // Sweep this user's marks away, as opening the register does.
        golebaze::izvedi(m_b.gk, "CREATE TABLE IF NOT EXISTS virmani_izbira (KLJUC INTEGER, uporabnik "
                                 "VARCHAR(50))");
        golebaze::izvedi(m_b.gk, "BEGIN IMMEDIATE");
        Stavek u(m_b.gk,
                 "UPDATE virmani SET virman = '' WHERE virman = '->' AND (KLJUC IN (SELECT KLJUC FROM "
                 "virmani_izbira WHERE uporabnik = ?) OR KLJUC NOT IN (SELECT KLJUC FROM "
                 "virmani_izbira))");
        u.tekst(1, "bench").koncaj();
        Stavek d(m_b.gk, "DELETE FROM virmani_izbira WHERE uporabnik = ?");
        d.tekst(1, "bench").koncaj();
        golebaze::izvedi(m_b.gk, "COMMIT");
    }

    const Partner &partner(const std::string &idepa)
    {
        auto it = m_partnerji.find(idepa);
        if (it != m_partnerji.end())
            return it->second;
        if (!m_partner)
            m_partner = std::make_unique<Stavek>(
                m_b.partner, "SELECT Naziv, Ulica, Kraj, ziro FROM partner WHERE idepa = ?");
        Stavek &s = *m_partner;
        s.ponastavi();
        s.tekst(1, idepa);
        Partner p;
        if (s.vrstica())
            p = {true, niz(s, 0), niz(s, 1), niz(s, 2), niz(s, 3)};
        return m_partnerji.emplace(idepa, std::move(p)).first->second;
    }

    bool brezA() const { return m_tip != "A"; }

    static Nalog prazen(const char *model1, std::string modcifra1, const char *sifra, const char *koda,
                        qint64 saldo)
    {
        Nalog n;
        n.model1 = model1;
        n.modcifra1 = std::move(modcifra1);
        n.sifra = sifra;
        n.kodanamena = koda;
        n.saldo = saldo;
        return n;
    }

    // Each employee's net pay and material costs to the employee's account.
    std::vector<Nalog> naRacune()
    {
        std::vector<Delavec> po;
        std::unordered_map<std::string, size_t> indeks;
        {
            Stavek z(m_b.rv, "SELECT oznaka, bankanak, oznakaaop, priimek, ime, ulica, kraj, tek_racun FROM "
                             "sifzaposleni WHERE razmerje = 'D'");
            while (z.vrstica()) {
                std::string o = niz(z, 0);
                if (indeks.count(o))
                    continue;
                indeks.emplace(o, po.size());
                po.push_back({std::move(o), niz(z, 1), niz(z, 2), niz(z, 3), niz(z, 4), niz(z, 5), niz(z, 6),
                              niz(z, 7)});
            }
        }
        if (po.empty())
            return {};
        const std::string a = brezA() ? " AND COALESCE(tipobracuna, '') <> 'A'" : "";
        auto vsote = [&](const std::string &sql, auto dodaj) {
            Stavek s(m_b.rv, sql.c_str());
            s.tekst(1, m_datumo);
            while (s.vrstica()) {
                const auto it = indeks.find(niz(s, 0));
                if (it != indeks.end())
                    dodaj(po[it->second], s);
            }
        };
        const std::string pogoj = " WHERE status = 'O' AND datumo = ?";
        vsote("SELECT delavec, rv_csum(vrednost) FROM prometvp" + pogoj + a + " GROUP BY delavec",
              [](Delavec &d, sqlite3_stmt *s) { d.bruto = desettisocinke(s, 1); });
        vsote("SELECT delavec, rv_csum(vrednost) FROM prometo" + pogoj + " GROUP BY delavec",
              [](Delavec &d, sqlite3_stmt *s) { d.odtegljaji = desettisocinke(s, 1); });
        vsote("SELECT delavec, rv_csum(vrednost), rv_csum(neplacano) FROM prometp" + pogoj +
                  " AND tip IN ('1', '3', '5')" + a + " GROUP BY delavec",
              [](Delavec &d, sqlite3_stmt *s) {
                  d.prispevki = desettisocinke(s, 1);
                  d.neplacano = desettisocinke(s, 2);
              });
        vsote("SELECT delavec, rv_csum(vrednost) FROM prometd" + pogoj + " GROUP BY delavec",
              [](Delavec &d, sqlite3_stmt *s) { d.dodatki = desettisocinke(s, 1); });
        std::stable_sort(po.begin(), po.end(),
                         [](const Delavec &x, const Delavec &y) { return x.oznaka < y.oznaka; });

        std::unordered_map<std::string, qint64> invalidnine;
        {
            Stavek s(m_b.rv,
                     (std::string("SELECT prometvp.delavec, rv_csum(prometvp.vrednost) FROM prometvp INNER "
                                  "JOIN vp ON prometvp.vp = vp.sifra WHERE prometvp.status = 'O' AND "
                                  "prometvp.datumo = ? AND vp.tip = 'I'") +
                      (brezA() ? " AND COALESCE(prometvp.tipobracuna, '') <> 'A'" : "") +
                      " GROUP BY prometvp.delavec")
                         .c_str());
            s.tekst(1, m_datumo);
            while (s.vrstica())
                invalidnine[niz(s, 0)] = desettisocinke(s, 1);
        }
        std::vector<Nalog> out;
        out.reserve(po.size() * 2);
        const std::string namenNeto = levo(m_opis + " " + m_obdobje, 34);
        const std::string namenMat = levo("Materialni str. " + m_obdobje, 34);
        for (const Delavec &d : po) {
            const std::string rep = izpolnjeno(d.oznakaaop) ? "-" + d.oznakaaop + m_letoMesec : std::string();
            auto dodaj = [&](Nalog &&n, const std::string &namen) {
                n.idepa = kotStevilo(d.bankanak);
                n.namen1 = namen;
                n.dob1 = levo(d.priimek + " " + d.ime, 30);
                n.dob2 = levo(d.ulica, 30);
                n.dob3 = levo(d.kraj, 30);
                const std::string &tr = d.tekRacun;
                if (sredina(tr, 2, 1) == " ") {
                    n.model2 = levo(tr, 2);
                    n.modcifra2 = sredina(tr, 3, 22);
                    if (izpolnjeno(d.bankanak)) {
                        const Partner &b = partner(d.bankanak);
                        if (b.najden)
                            n.zrdob = levo(b.ziro, 16);
                    }
                } else {
                    n.model2 = "99";
                    n.modcifra2 = " ";
                    n.zrdob = levo(tr, 16);
                }
                out.push_back(std::move(n));
            };
            qint64 neto = d.bruto - d.prispevki - d.neplacano - d.odtegljaji;
            const auto iv = invalidnine.find(d.oznaka);
            if (d.bruto > 0 && iv != invalidnine.end() && iv->second > 0) {
                const qint64 razmerje = deljeno(d.bruto, double(iv->second) / 10000);
                const qint64 prispevki =
                    naStotinke(deljeno(d.prispevki + d.neplacano, double(razmerje) / 10000));
                const qint64 delez = iv->second - prispevki;
                if (delez > 0)
                    dodaj(prazen("99", "", "A4329", "SALA", delez), namenNeto);
                neto -= delez;
            }
            if (neto > 0)
                dodaj(prazen("00", "99-01" + rep, "A4029", "SALA", neto), namenNeto);
            if (d.dodatki > 0)
                dodaj(prazen("00", "99-02" + rep, "A3229", "SALA", d.dodatki), namenMat);
        }
        return out;
    }

    // Each contribution and tax code's sum to the code's account.
    std::vector<Nalog> prispevki()
    {
        std::unordered_map<std::string, qint64> vsote;
        {
            Stavek s(m_b.rv, "SELECT sifra, rv_csum(vrednost) FROM prometp WHERE status = 'O' AND datumo = ? "
                             "GROUP BY sifra");
            s.tekst(1, m_datumo);
            while (s.vrstica())
                vsote[niz(s, 0)] = desettisocinke(s, 1);
        }
        const std::string stevke = m_davcna.size() >= 2 && (m_davcna[0] == 'S' || m_davcna[0] == 's') &&
                                           (m_davcna[1] == 'I' || m_davcna[1] == 'i')
                                       ? sredina(m_davcna, 2, 8)
                                       : m_davcna;
        const std::string mes = levo(m_obdobje, 3);
        std::vector<Nalog> out;
        Stavek s(m_b.rv, "SELECT sifra, naziv, ziro, sklic, model, tip FROM prisp");
        while (s.vrstica()) {
            const std::string sifra = niz(s, 0);
            const auto it = vsote.find(sifra);
            if (it == vsote.end() || it->second <= 0)
                continue;
            const std::string tip = niz(s, 5);
            const char *modcifra1 = (tip == "1" || tip == "3")   ? "99-11"
                                    : tip == "5"                 ? "99-12"
                                    : (tip == "2" || tip == "4") ? "99-13"
                                                                 : "99-14";
            const bool dohodnina = sifra == "99";
            Nalog n = prazen("00", modcifra1, dohodnina ? "A5200" : "A5000", dohodnina ? "TAXS" : "PRCP",
                             it->second);
            const std::string naziv = levo(niz(s, 1), 30);
            n.namen1 = naziv + " " + mes;
            n.dob1 = naziv;
            n.dob2 = "za mesec ";
            n.dob3 = m_obdobje;
            n.zrdob = niz(s, 2);
            n.model2 = niz(s, 4);
            n.modcifra2 = stevke + "-" + niz(s, 3);
            out.push_back(std::move(n));
        }
        return out;
    }

    // Each deduction's sum to its payee.
    std::vector<Nalog> odtegljaji()
    {
        Stavek s(m_b.rv,
                 "SELECT MAX(stevilka), rv_csum(vrednost), MAX(sifra), MAX(prejemnik) FROM prometo WHERE "
                 "status = 'O' AND datumo = ? GROUP BY prejemnik, sifra");
        s.tekst(1, m_datumo);
        Stavek vrsta(m_b.rv, "SELECT Naziv FROM odteg WHERE sifra = ?");
        const std::string mes = levo(m_obdobje, 3);
        std::vector<Nalog> out;
        while (s.vrstica()) {
            const qint64 m = desettisocinke(s, 1);
            const std::string prejemnik = niz(s, 3);
            if (!izpolnjeno(prejemnik) || m <= 0)
                continue;
            Nalog n = prazen("00", "99-05", "A4011", "ANNY", m);
            n.idepa = kotStevilo(prejemnik);
            vrsta.ponastavi();
            vrsta.tekst(1, niz(s, 2));
            n.namen1 = vrsta.vrstica() ? levo(niz(vrsta, 0), 30) + " " + mes : "Odtegljaj " + mes;
            const Partner &pr = partner(prejemnik);
            if (pr.najden) {
                n.dob1 = levo(pr.naziv, 30);
                n.dob2 = levo(pr.ulica, 30);
                n.dob3 = levo(pr.kraj, 30);
                n.zrdob = levo(pr.ziro, 16);
                if (golipisci::znakov(pr.ziro) > 20) {
                    const std::string del = obrezan(sredina(pr.ziro, 17));
                    n.model2 = golipisci::znakov(del) < 2 ? "" : levo(del, 2);
                    n.modcifra2 = golipisci::znakov(del) < 2 ? "" : sredina(del, 3);
                } else {
                    const std::string stevilka = niz(s, 0);
                    if (sredina(stevilka, 2, 1) == " ") {
                        n.model2 = levo(stevilka, 2);
                        n.modcifra2 = sredina(stevilka, 3);
                    } else {
                        n.model2 = "00";
                        n.modcifra2 = stevilka;
                    }
                }
            }
            out.push_back(std::move(n));
        }
        return out;
    }

    // The orders into the register, dated `datum`, with the company as payer; their keys.
    std::vector<qint64> prenesi(const std::vector<Nalog> &nalogi, const std::string &datum)
    {
        std::vector<qint64> kljuci;
        if (nalogi.empty())
            return kljuci;
        sqlite3 *gk = m_b.gk;
        std::string ime = levo(m_naziv, 30);
        // The company's first account of its list.
        std::string racun;
        for (const char c : m_ziro) {
            if (c == ',' || c == ';')
                break;
            racun += c;
        }
        racun = obrezan(racun);
        std::optional<std::string> sdk;
        {
            Stavek z(gk, "SELECT sdk, Ime1 FROM virmani ORDER BY datum DESC, KLJUC DESC LIMIT 1");
            if (z.vrstica()) {
                if (sqlite3_column_type(z, 0) != SQLITE_NULL)
                    sdk = niz(z, 0);
                if (izpolnjeno(niz(z, 1)))
                    ime = niz(z, 1);
            }
        }
        Stavek v(gk,
                 "INSERT INTO virmani (sdk, Ime1, Ime2, Ime3, ZR, datum, namen1, namen2, dob1, dob2, dob3, "
                 "zrdob, Idepa, modcifra1, model1, modcifra2, model2, sif1, sif2, sif3, saldo, Kodanamena) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?, 'A', ?, ?, ?, ?)");
        const std::string ulica = levo(m_naslov, 30), kraj = levo(m_posta + " " + m_kraj, 30);
        kljuci.reserve(nalogi.size());
        for (const Nalog &n : nalogi) {
            v.ponastavi();
            if (sdk)
                v.tekst(1, *sdk);
            else
                v.nic(1);
            v.tekst(2, ime).tekst(3, ulica).tekst(4, kraj).tekst(5, racun).tekst(6, datum).tekst(7, n.namen1);
            v.tekst(8, levo(n.dob1, 25)).tekst(9, levo(n.dob2, 30)).tekst(10, levo(n.dob3, 30));
            std::string zrdob = obrezan(n.zrdob);
            if (const size_t p = zrdob.find(' '); p != std::string::npos)
                zrdob.resize(p);
            v.tekst(11, levo(zrdob, 30));
            if (izpolnjeno(n.idepa))
                v.tekst(12, obrezan(n.idepa));
            else
                v.nic(12);
            v.tekst(13, n.modcifra1).tekst(14, n.model1).tekst(15, obrezan(n.modcifra2));
            v.tekst(16, !n.model2 ? std::string() : n.model2->empty() ? std::string("99") : *n.model2);
            v.tekst(17, sredina(n.sifra, 1, 2)).tekst(18, sredina(n.sifra, 3, 2));
            v.realno(19, double(n.saldo) / 10000);
            if (izpolnjeno(n.kodanamena))
                v.tekst(20, n.kodanamena);
            else
                v.nic(20);
            v.koncaj();
            kljuci.push_back(sqlite3_last_insert_rowid(gk));
        }
        return kljuci;
    }

    golebaze::Baze &m_b;
    std::string m_datumo, m_datumi, m_datump, m_opis, m_tip, m_obdobje, m_letoMesec;
    std::string m_naziv, m_naslov, m_posta, m_kraj, m_ziro, m_davcna;
    std::map<std::string, Partner> m_partnerji;
    std::unique_ptr<Stavek> m_partner;
};

} // namespace golinalogi
