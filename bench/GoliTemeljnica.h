#pragma once
// The month benchmark's bare voucher: the salary run's journal voucher built from the account settings and
// the run's rows, and posted into the ledger, with the SQLite C API and statements of its own. The walk over
// the line codes is the same data the program's voucher follows (what a code sums, under which condition,
// which flags it sets and which totals it feeds); the lines are sorted by their place and posted in one
// transaction.

#include "GoleBaze.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace golitemeljnica
{

using golebaze::Stavek;

// An amount read in ten-thousandths.
inline qint64 znesek(sqlite3_stmt *st, int c)
{
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_INTEGER:
        return sqlite3_column_int64(st, c) * 10000;
    case SQLITE_NULL:
        return 0;
    default:
        return qint64(std::llround(sqlite3_column_double(st, c) * 10000));
    }
}

inline std::string tekst(sqlite3_stmt *st, int c)
{
    const unsigned char *t = sqlite3_column_text(st, c);
    return t ? std::string(reinterpret_cast<const char *>(t), size_t(sqlite3_column_bytes(st, c)))
             : std::string();
}

inline std::string obrezan(const std::string &s)
{
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a])))
        ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1])))
        --b;
    return s.substr(a, b - a);
}

inline size_t znakov(const std::string &s)
{
    size_t n = 0;
    for (const char c : s)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

enum class Vir { Vp, Prisp, Odt, Dod, Neto, Bruto };
enum class Bruto { Ne, Dodaj, DodajC, Ponastavi };

struct Korak {
    int od, do_;
    Vir vir;
    const char *pogoj, *pogojOzn;
    char zastavica;
    const char *pogojZ, *zap;
    char postavi, postaviBrez;
    Bruto bruto;
    bool prispevekBruto;
};

// The salary run's codes.
inline const std::vector<Korak> &placa()
{
    static const std::vector<Korak> k = {
        {0, 0, Vir::Vp, "t.status='O' AND COALESCE(t.tipobracuna,'')<>'A' AND vp.tip='N' AND vp.m4='B'",
         nullptr, 0, nullptr, "03", 'A', 0, Bruto::Ne, false},
        {3, 3, Vir::Vp, "t.status='O' AND vp.tip='N'", nullptr, 'A',
         "t.status='O' AND vp.tip='N' AND COALESCE(vp.m4,'')<>'B'", "02", 'B', 0, Bruto::Ne, false},
        {1, 1, Vir::Vp,
         "t.status='O' AND COALESCE(t.tipobracuna,'')<>'A' AND COALESCE(vp.tip,'')<>'F' AND "
         "COALESCE(vp.tip,'')<>'I'",
         nullptr, 'B',
         "t.status='O' AND COALESCE(t.tipobracuna,'')<>'A' AND COALESCE(vp.tip,'') NOT IN ('F','I','N')",
         "01", 0, 'C', Bruto::Ne, false},
        {7, 7, Vir::Vp, "t.status='O' AND vp.tip='F' AND vp.m4='B'", nullptr, 0, nullptr, "04", 'D', 0,
         Bruto::DodajC, false},
        {2, 2, Vir::Vp, "t.status='O' AND vp.tip IN ('F','I')", nullptr, 'D',
         "t.status='O' AND ((vp.tip='F' AND COALESCE(vp.m4,'')<>'B') OR vp.tip='I')", "05", 0, 0,
         Bruto::DodajC, false},
        {9, 9, Vir::Vp, "t.status='O' AND vp.tip IN ('F','I')", nullptr, 0, nullptr, "19", 'C', 0,
         Bruto::Ponastavi, false},
        {4, 4, Vir::Vp, "t.status='O' AND COALESCE(t.tipobracuna,'')<>'A'", nullptr, 'C',
         "t.status='O' AND COALESCE(t.tipobracuna,'')<>'A' AND COALESCE(vp.tip,'') NOT IN ('F','I')", "20", 0,
         0, Bruto::Dodaj, false},
        {6, 6, Vir::Odt, "t.status='O'", nullptr, 0, nullptr, "29", 0, 0, Bruto::Ne, false},
        {20, 29, Vir::Prisp, "t.tip IN ('1','3') AND t.status='O' AND COALESCE(t.tipobracuna,'')<>'A'",
         "t.status='O' AND COALESCE(t.tipobracuna,'')<>'A'", 0, nullptr, "22", 0, 0, Bruto::Ne, true},
        {5, 5, Vir::Neto, nullptr, nullptr, 0, nullptr, "21", 0, 0, Bruto::Ne, false},
        {30, 39, Vir::Prisp,
         "t.tip IN ('2','4') AND substr(COALESCE(t.sk_prisp,''),-1)<>'2' AND t.status='O' AND "
         "COALESCE(t.tipobracuna,'')<>'A'",
         "t.status='O' AND substr(COALESCE(t.sk_prisp,''),-1)<>'2' AND COALESCE(t.tipobracuna,'')<>'A'", 0,
         nullptr, nullptr, 0, 0, Bruto::Ne, false},
        {40, 45, Vir::Prisp, "t.tip IN ('2','4') AND substr(COALESCE(t.sk_prisp,''),-1)='2' AND t.status='O'",
         "t.tip IN ('2','4') AND t.status='O' AND substr(COALESCE(t.sk_prisp,''),-1)='2'", 0, nullptr,
         nullptr, 0, 0, Bruto::Ne, false},
    };
    return k;
}

// Other runs: the holiday allowance (R) and the rest, then every run's allowances.
inline const std::vector<Korak> &regres()
{
    static const std::vector<Korak> k = {
        {81, 81, Vir::Vp, "t.status='O'", nullptr, 0, nullptr, nullptr, 0, 0, Bruto::Dodaj, false},
        {82, 82, Vir::Bruto, nullptr, nullptr, 0, nullptr, nullptr, 0, 0, Bruto::Ne, false},
        {84, 90, Vir::Prisp, "t.tip IN ('1','3') AND t.status='O'", "t.status='O'", 0, nullptr, nullptr, 0, 0,
         Bruto::Ne, true},
        {83, 83, Vir::Neto, nullptr, nullptr, 0, nullptr, nullptr, 0, 0, Bruto::Ne, false},
        {91, 99, Vir::Prisp, "t.tip IN ('2','4') AND t.status='O'", "t.status='O'", 0, nullptr, nullptr, 0, 0,
         Bruto::Ne, false},
    };
    return k;
}
inline const std::vector<Korak> &drugo()
{
    static const std::vector<Korak> k = {
        {11, 11, Vir::Vp, "t.status='O'", nullptr, 0, nullptr, nullptr, 0, 0, Bruto::Dodaj, false},
        {12, 12, Vir::Bruto, nullptr, nullptr, 0, nullptr, nullptr, 0, 0, Bruto::Ne, false},
        {14, 20, Vir::Prisp, "t.tip IN ('1','3') AND t.status='O'", "t.status='O'", 0, nullptr, nullptr, 0, 0,
         Bruto::Ne, true},
        {13, 13, Vir::Neto, nullptr, nullptr, 0, nullptr, nullptr, 0, 0, Bruto::Ne, false},
        {91, 99, Vir::Prisp, "t.tip IN ('2','4') AND t.status='O'", "t.status='O'", 0, nullptr, nullptr, 0, 0,
         Bruto::Ne, false},
    };
    return k;
}
inline const std::vector<Korak> &dodatki()
{
    static const std::vector<Korak> k = {
        {50, 59, Vir::Dod, "t.status='O'", "t.status='O'", 0, nullptr, nullptr, 0, 0, Bruto::Ne, false},
    };
    return k;
}

struct Vrstica {
    std::string zap, opis, konto, strm, idepa, stevdok;
    qint64 breme = 0, dobro = 0;
};

class Graditelj
{
public:
    Graditelj(sqlite3 *rv, std::string datum) : m_rv(rv), m_datum(std::move(datum))
    {
        Stavek z(rv, "SELECT MIN(oznaka) FROM sifzaposleni WHERE razmerje = 'Z'");
        m_zasebnik = z.vrstica() && sqlite3_column_type(z, 0) != SQLITE_NULL ? tekst(z, 0) : "******";
        if (obrezan(m_zasebnik).empty())
            m_zasebnik = "******";
    }

    void walk(const std::vector<Korak> &koraki)
    {
        for (const Korak &k : koraki) {
            if (k.prispevekBruto)
                m_prispevki = 0;
            for (int s = k.od; s <= k.do_; ++s) {
                char sifra[8];
                std::snprintf(sifra, sizeof sifra, "%02d", s);
                korak(k, sifra);
            }
        }
    }

    // The salary voucher of the run on the date: its lines in their places.
    std::vector<Vrstica> sestavi()
    {
        Stavek r(m_rv, "SELECT UPPER(COALESCE(TIP, '')) FROM datumobr WHERE datumo = ?");
        r.tekst(1, m_datum);
        if (r.vrstica()) {
            const std::string tip = tekst(r, 0);
            walk(tip == "P" ? placa() : tip == "R" ? regres() : drugo());
        }
        walk(dodatki());
        std::stable_sort(m_vrstice.begin(), m_vrstice.end(),
                         [](const Vrstica &a, const Vrstica &b) { return a.zap < b.zap; });
        return std::move(m_vrstice);
    }

private:
    bool najdi(const char *sifra)
    {
        if (!m_deftem)
            m_deftem = std::make_unique<Stavek>(m_rv, "SELECT opis, vbreme, vbremepostrm, vdobro, "
                                                      "vdobropostrm, oznaka FROM deftem WHERE sifra = ?");
        Stavek &d = *m_deftem;
        d.ponastavi();
        d.tekst(1, sifra);
        if (!d.vrstica())
            return false;
        auto prazno = [&](int c) { return sqlite3_column_type(d, c) == SQLITE_NULL; };
        auto logicno = [&](int c) {
            if (sqlite3_column_type(d, c) == SQLITE_TEXT) {
                const std::string t = obrezan(tekst(d, c));
                return t == "True" || t == "true" || t == "TRUE" || std::strtod(t.c_str(), nullptr) != 0;
            }
            return sqlite3_column_type(d, c) != SQLITE_NULL && sqlite3_column_double(d, c) != 0;
        };
        m_opis = tekst(d, 0);
        m_imaBreme = !prazno(1);
        m_vbreme = tekst(d, 1);
        m_bremePoStrm = logicno(2);
        m_imaDobro = !prazno(3);
        m_vdobro = tekst(d, 3);
        m_dobroPoStrm = logicno(4);
        m_oznaka = obrezan(tekst(d, 5));
        return true;
    }

    void dodaj(const std::string &zap, const std::string &konto, const std::string &strm, qint64 breme,
               qint64 dobro)
    {
        if (znakov(m_opis) > 30 || znakov(konto) > 8 || znakov(strm) > 15)
            throw std::runtime_error("a voucher value is longer than its field");
        m_vrstice.push_back({zap, m_opis, konto, strm, {}, {}, breme, dobro});
    }

    void pisiStrm(qint64 m, const std::string &nalog, const std::string &zap)
    {
        if (m_bremePoStrm && m_imaBreme && m != 0)
            dodaj(zap, m_vbreme, nalog, m, 0);
        else if (m_imaBreme)
            m_skupajBreme += m;
        if (m_dobroPoStrm && m_imaDobro && m != 0)
            dodaj(zap, m_vdobro, nalog, 0, m);
        else if (m_imaDobro)
            m_skupajDobro += m;
    }

    void pisiSkupaj(const std::string &zap)
    {
        static const std::string brezStrm(15, ' ');
        if (m_skupajBreme != 0)
            dodaj(zap, m_vbreme, brezStrm, m_skupajBreme, 0);
        if (m_skupajDobro != 0)
            dodaj(zap, m_vdobro, brezStrm, 0, m_skupajDobro);
    }

    void korak(const Korak &k, const char *sifra)
    {
        const std::string zap = k.zap ? k.zap : sifra;
        if (k.vir == Vir::Neto) {
            if (najdi(sifra)) {
                m_skupajBreme = 0;
                m_skupajDobro = m_bruto - m_prispevki;
                pisiSkupaj(zap);
            }
            return;
        }
        if (!najdi(sifra)) {
            if (k.postaviBrez)
                m_zastavice[k.postaviBrez - 'A'] = true;
            return;
        }
        if (k.postavi)
            m_zastavice[k.postavi - 'A'] = true;
        if (k.vir == Vir::Bruto) {
            m_skupajBreme = m_bruto;
            m_skupajDobro = 0;
            pisiSkupaj(zap);
            return;
        }
        std::string pogoj = k.zastavica && m_zastavice[k.zastavica - 'A'] ? k.pogojZ : k.pogoj;
        const bool zOznako = k.pogojOzn && !m_oznaka.empty();
        if (zOznako)
            pogoj = std::string(k.pogojOzn) + " AND t.sifra = ?";
        if (k.bruto == Bruto::Ponastavi)
            m_bruto = 0;
        const char *izraz = k.vir == Vir::Prisp ? "t.vrednost + COALESCE(t.neplacano, 0)" : "t.vrednost";
        const char *iz = k.vir == Vir::Vp      ? "prometvp t INNER JOIN vp ON t.vp = vp.sifra"
                         : k.vir == Vir::Prisp ? "prometp t"
                         : k.vir == Vir::Odt   ? "prometo t"
                                               : "prometd t";
        const std::string sql = std::string("SELECT rv_csum(") + izraz + "), MAX(t.nalog) FROM " + iz +
                                " WHERE " + pogoj +
                                " AND t.datumo = ? AND t.delavec <> ? GROUP BY t.nalog ORDER BY t.nalog";
        Stavek st(m_rv, sql.c_str());
        int i = 1;
        if (zOznako)
            st.tekst(i++, m_oznaka);
        st.tekst(i, m_datum);
        st.tekst(i + 1, m_zasebnik);
        m_skupajBreme = m_skupajDobro = 0;
        while (st.vrstica()) {
            const qint64 m = znesek(st, 0);
            if (k.bruto == Bruto::Dodaj || k.bruto == Bruto::Ponastavi ||
                (k.bruto == Bruto::DodajC && m_zastavice[2]))
                m_bruto += m;
            if (k.prispevekBruto)
                m_prispevki += m;
            pisiStrm(m, tekst(st, 1), zap);
        }
        pisiSkupaj(zap);
    }

    sqlite3 *m_rv;
    std::string m_datum, m_zasebnik;
    std::unique_ptr<Stavek> m_deftem;
    std::string m_opis, m_vbreme, m_vdobro, m_oznaka;
    bool m_imaBreme = false, m_imaDobro = false, m_bremePoStrm = false, m_dobroPoStrm = false;
    qint64 m_skupajBreme = 0, m_skupajDobro = 0, m_bruto = 0, m_prispevki = 0;
    bool m_zastavice[4] = {false, false, false, false};
    std::vector<Vrstica> m_vrstice;
};

inline std::string dan(const std::string &datum)
{
    return datum.substr(0, 10);
}

// A text of more than blanks, or Null.
inline void kvecjemu(Stavek &st, int i, const std::string &s)
{
    const std::string t = obrezan(s);
    if (t.empty())
        st.nic(i);
    else
        st.tekst(i, t);
}

// The voucher posted into the ledger under `temeljnica` on `datumKnj`; false when refused.
inline bool prenesi(sqlite3 *gk, const std::vector<Vrstica> &vrstice, const std::string &datum,
                    const std::string &temeljnica, const std::string &datumKnj)
{
    {
        Stavek o(gk, "SELECT Datumod, Datumdo FROM obdobje");
        if (o.vrstica() && sqlite3_column_type(o, 0) != SQLITE_NULL &&
            sqlite3_column_type(o, 1) != SQLITE_NULL &&
            (datumKnj < dan(tekst(o, 0)) || dan(tekst(o, 1)) < datumKnj))
            return false;
    }
    if (vrstice.empty())
        return true;
    {
        Stavek d(gk, "SELECT COUNT(*) FROM promet WHERE temeljnica = ? AND Izvor = 'O' AND Dur = ? AND "
                     "COALESCE(konto, '') = ? AND COALESCE(strm, '') = ? AND COALESCE(debet, 0) = ? AND "
                     "COALESCE(kredit, 0) = ?");
        size_t enakih = 0;
        for (const Vrstica &v : vrstice) {
            d.ponastavi();
            d.tekst(1, temeljnica)
                .tekst(2, datum)
                .tekst(3, obrezan(v.konto))
                .tekst(4, obrezan(v.strm))
                .realno(5, double(v.breme) / 10000)
                .realno(6, double(v.dobro) / 10000);
            enakih += d.vrstica() && sqlite3_column_int64(d, 0) > 0;
        }
        if (enakih == vrstice.size())
            return false;
    }
    golebaze::izvedi(gk, "BEGIN IMMEDIATE");
    try {
        Stavek ima(gk, "SELECT COUNT(*) FROM temelj WHERE temeljnica = ?");
        ima.tekst(1, temeljnica);
        if (ima.vrstica() && sqlite3_column_int64(ima, 0) == 0) {
            Stavek n(gk, "INSERT INTO temelj (temeljnica, datum, debet, kredit) VALUES (?, ?, 0, 0)");
            n.tekst(1, temeljnica).tekst(2, datumKnj).koncaj();
        }
        Stavek p(gk,
                 "INSERT INTO promet (konto, Dur, datumknj, opis, Status, temeljnica, strm, debet, Idepa, "
                 "stevdok, tujavaluta, Tecaj, kredit, SITkredit, SITdebet, Izvor) VALUES (?, ?, ?, ?, "
                 "'P', ?, ?, ?, ?, ?, 'EUR', 1, ?, ?, ?, 'O')");
        qint64 debet = 0, kredit = 0;
        for (const Vrstica &v : vrstice) {
            p.ponastavi();
            p.tekst(1, obrezan(v.konto)).tekst(2, datum).tekst(3, datumKnj).tekst(4, obrezan(v.opis));
            p.tekst(5, temeljnica);
            kvecjemu(p, 6, v.strm);
            p.realno(7, double(v.breme) / 10000);
            kvecjemu(p, 8, v.idepa);
            kvecjemu(p, 9, v.stevdok);
            p.realno(10, double(v.dobro) / 10000).realno(11, double(v.dobro) / 10000);
            p.realno(12, double(v.breme) / 10000);
            p.koncaj();
            debet += v.breme;
            kredit += v.dobro;
        }
        Stavek u(gk,
                 "UPDATE temelj SET debet = COALESCE(debet, 0) + ?, kredit = COALESCE(kredit, 0) + ? WHERE "
                 "temeljnica = ?");
        u.realno(1, double(debet) / 10000).realno(2, double(kredit) / 10000).tekst(3, temeljnica).koncaj();
    } catch (...) {
        golebaze::izvedi(gk, "ROLLBACK");
        throw;
    }
    golebaze::izvedi(gk, "COMMIT");
    return true;
}

// The whole step: the voucher of the run on `datum` ("yyyy-MM-dd") built and posted.
inline void temeljnica(golebaze::Baze &b, const std::string &datum, const std::string &stevilka,
                       const std::string &datumKnj)
{
    Graditelj g(b.rv, datum);
    const std::vector<Vrstica> v = g.sestavi();
    if (v.empty() || !prenesi(b.gk, v, datum, stevilka, datumKnj))
        throw std::runtime_error("the bare voucher was not posted");
}

} // namespace golitemeljnica
