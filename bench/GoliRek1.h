#pragma once
// The month benchmark's bare REK-1: the return's records computed from the tables with statements of its own
// (the SQLite C API, amounts in ten-thousandths) for the boxes the month company's data fill, then written by
// the bare XML writer (GoliPisci.h). What the month company does not use (special contributions, the
// payroll-tax scale, other run kinds, an income group without a form code, a sixth group) is refused with
// an exception rather than guessed.

#include "GoleBaze.h"
#include "GoliPisci.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace golirek1
{

using golebaze::Stavek;
using golipisci::Rek1Vrednost;

// The boxes the bare side fills, by their names in capitals (the XML writer's look-up).
inline const std::vector<std::string> &imena()
{
    static const std::vector<std::string> v = [] {
        std::vector<std::string> x = {
            "XMLTIP",   "XMLVDOK",  "A010",     "A010XML", "A011",    "A011XML", "A012",     "A012A",
            "A012B",    "A013",     "A013A",    "A014",    "A015",    "A101",    "A102",     "A103",
            "A102D",    "A103D",    "A104",     "A105",    "A106",    "A107",    "A108",     "A109",
            "A110",     "A111",     "A112",     "A113",    "A114",    "A115",    "A118",     "A119",
            "A120",     "A121",     "A122",     "A123",    "A124",    "A201",    "A202",     "A203",
            "A301",     "A302",     "A303",     "A304",    "A305",    "A306",    "A307",     "A308",
            "A401",     "A402",     "A403",     "A404",    "A405",    "A405A",   "A507C",    "A507D",
            "A606C",    "A606D",    "A801A",    "A801B",   "A802A",   "A802B",   "ODIPYEAR", "ODIPMONTH",
            "ODIPS_N",  "ODIPS_P",  "ODIPS_D",  "AA001",   "AA002",   "AA003",   "AA004",    "AA004A",
            "AA005",    "AA011",    "AA012",    "AA013",   "AA014",   "AA015",   "AA016",    "AA062P01",
            "AA062P02", "AA062P03", "AA062P04", "AA071S",  "AA071O",  "AA071P",  "AA072S",   "AA072O",
            "AA072P",   "AA073S",   "AA073O",   "AA073P",  "AA074S",  "AA074O",  "AA074P",   "AA075O",
            "AA075P",   "AA081S1",  "AA081S2",  "AA081SZ", "AA081SF", "AA081O",  "AA081P",   "AA082S1",
            "AA082SZ",  "AA082SF",  "AA082O",   "AA082P",  "AA083S",  "AA083O",  "AA083P",   "AA084S",
            "AA084O",   "AA084P",   "AA085S",   "AA085O",  "AA085P",  "AA086O",  "AA086P",   "AA091S1",
            "AA091S2",  "AA091O",   "AA091P",   "AA092O"};
        for (int i = 1; i <= 6; ++i)
            for (const char *k : {"A", "B", "C", "D"}) {
                x.push_back("A50" + std::to_string(i) + k);
                x.push_back("A60" + std::to_string(i) + k);
            }
        for (int i = 1; i <= 4; ++i)
            for (const char *k : {"N", "P", "D", "S"})
                x.push_back("ODIP" + std::to_string(i) + "_" + k);
        for (const char c : std::string("abcde")) {
            x.push_back(std::string("AA051") + char(std::toupper(c)));
            x.push_back(std::string("AA052") + char(std::toupper(c)));
        }
        return x;
    }();
    return v;
}

inline int mesto(const char *ime)
{
    static const std::unordered_map<std::string, int> m = [] {
        std::unordered_map<std::string, int> x;
        for (size_t i = 0; i < imena().size(); ++i)
            x.emplace(imena()[i], int(i));
        return x;
    }();
    if (const auto it = m.find(ime); it != m.end())
        return it->second;
    throw std::runtime_error(std::string("bare REK-1: no box ") + ime);
}

// The position of a box named by a literal, looked up once per literal (by its address).
inline int mestoL(const char *literal)
{
    static std::unordered_map<const char *, int> m;
    const auto it = m.find(literal);
    return it != m.end() ? it->second : m.emplace(literal, mesto(literal)).first->second;
}

// Half to even, to hundredths, of ten-thousandths.
inline qint64 r2(qint64 d)
{
    return golipisci::stotinke(d) * 100;
}

// Filled: greater than a single blank.
inline bool izpolnjen(const std::string &s)
{
    return s > " ";
}

inline std::string trim(const std::string &s)
{
    return golipisci::obrezan(s);
}

struct Zapis {
    std::vector<Rek1Vrednost> v;
    Zapis() : v(imena().size()) {}
    void znesek(int i, qint64 z)
    {
        auto &x = v[size_t(i)];
        x.vrsta = Rek1Vrednost::Stevilo;
        x.znesek = z;
        x.stevilo = double(z) / 10000.0;
        x.besedilo.clear();
    }
    void znesek(const char *ime, qint64 z) { znesek(mesto(ime), z); }
    qint64 beri(int i) const { return v[size_t(i)].vrsta == Rek1Vrednost::Stevilo ? v[size_t(i)].znesek : 0; }
    void pristej(int i, qint64 z) { znesek(i, beri(i) + z); }
    void logicno(int i, bool b)
    {
        auto &x = v[size_t(i)];
        x.vrsta = Rek1Vrednost::Stevilo;
        x.znesek = b ? 10000 : 0;
        x.stevilo = b ? 1 : 0;
        x.besedilo = b ? "true" : "false";
    }
    void besedilo(int i, const std::string &s)
    {
        auto &x = v[size_t(i)];
        x = Rek1Vrednost();
        x.vrsta = Rek1Vrednost::Besedilo;
        x.besedilo = s;
    }
    void besedilo(const char *ime, const std::string &s) { besedilo(mesto(ime), s); }
};

// a * f (both in ten-thousandths) to hundredths, half to even, back in ten-thousandths.
inline qint64 zmnozi(qint64 a, qint64 f)
{
    const __int128 p = __int128(a) * f, d = 1000000;
    __int128 q = p / d, r = p % d;
    if (r < 0)
        r = -r;
    if (2 * r > d || (2 * r == d && (q % 2 != 0)))
        q += p < 0 ? -1 : 1;
    return qint64(q) * 100;
}

struct Rek1 {
    // The run and the panel as the step gives them to ours.
    std::string datum, a010, a010XML, a011, a011XML, a012, a012a, a012b = "1", xmltip = "O", xmlVdok, leto,
                                                                  mesec;
    qint64 delez = 10000; // the paid share of the contributions, in ten-thousandths

    static constexpr const char *F = "(tipobracuna='A' or tipobracuna='P') and datumo=?";

    static std::string sql(const std::string &a, const std::string &b = std::string()) { return a + F + b; }

    struct Prispevek {
        qint64 procent = 0;
        std::string ziro, tip, ben;
        bool benNull = true, ziroNull = true;
    };
    struct Vp {
        std::string tip, bon, skPrisp, aoprek;
    };

    static std::string txt(sqlite3_stmt *st, int c) { return golipisci::niz(st, c); }
    static bool log(sqlite3_stmt *st, int c)
    {
        switch (sqlite3_column_type(st, c)) {
        case SQLITE_NULL:
            return false;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return sqlite3_column_double(st, c) != 0;
        default:
            throw std::runtime_error("bare REK-1: a yes/no column holds text");
        }
    }
    static qint64 z(sqlite3_stmt *st, int c) { return golipisci::desettisocinke(st, c); }

    void izdelaj(golebaze::Baze &b, golipisci::Rek1 &g)
    {
        sqlite3 *h = b.rv;
        auto veziF = [&](Stavek &s, int od) { s.tekst(od, datum); };
        std::map<std::string, Prispevek> prisp;
        {
            Stavek s(h, "select sifra, procent, ziro, naziv, tip, ben from prisp");
            while (s.vrstica()) {
                Prispevek p;
                p.procent = z(s, 1);
                p.ziro = txt(s, 2);
                p.ziroNull = sqlite3_column_type(s, 2) == SQLITE_NULL;
                p.tip = txt(s, 4);
                p.ben = txt(s, 5);
                p.benNull = sqlite3_column_type(s, 5) == SQLITE_NULL;
                prisp[txt(s, 0)] = p;
            }
        }
        std::unordered_map<std::string, Vp> vp;
        {
            Stavek s(h, "select sifra, tip, bon, sk_prisp, aoprek from vp");
            while (s.vrstica())
                vp[txt(s, 0)] = {txt(s, 1), txt(s, 2), txt(s, 3), txt(s, 4)};
        }
        std::unordered_map<std::string, std::string> doh;
        {
            Stavek s(h, "select sifra, sifraobr from doh");
            while (s.vrstica())
                doh[txt(s, 0)] = txt(s, 1);
        }
        std::unordered_map<std::string, std::pair<qint64, qint64>> poSifri; // paid, unpaid
        {
            Stavek s(h,
                     sql("select sifra, sum(vrednost), sum(neplacano) from prometp where ", " group by sifra")
                         .c_str());
            veziF(s, 1);
            while (s.vrstica())
                poSifri[txt(s, 0)] = {z(s, 1), z(s, 2)};
        }
        // The pass over the pay lines.
        qint64 PA = 0, QI = 0, B = 0, S = 0, M = 0, BI = 0, C20 = 0, CB = 0, I = 0, Fv = 0, LR110119 = 0,
               LR304 = 0, LR305 = 0, LR306 = 0, LR307 = 0;
        {
            Stavek s(h, "select p.vrednost, p.neizplacano, p.sk_za_doh, p.vp, z.oznaka, z.detasiran, "
                        "z.invalid, z.ht from prometvp p left outer join sifzaposleni z on "
                        "p.delavec=z.oznaka where (p.tipobracuna='A' or p.tipobracuna='P') and p.datumo=?");
            veziF(s, 1);
            while (s.vrstica()) {
                const qint64 V = z(s, 0), U = z(s, 1), LA = V + U;
                const bool imaZap = sqlite3_column_type(s, 4) != SQLITE_NULL;
                PA += LA;
                const auto it = vp.find(txt(s, 3));
                if (it == vp.end())
                    continue;
                const Vp &t = it->second;
                const bool kvota = imaZap && z(s, 6) == 1010000;
                const bool sPrisp = izpolnjen(t.skPrisp);
                const bool niFI = !t.tip.empty() && t.tip != "F" && t.tip != "I";
                if (sPrisp && kvota && niFI)
                    QI += LA;
                if (t.bon == "B")
                    B += U;
                else if (t.bon == "S")
                    S += U;
                else if (t.bon == "M")
                    M += U;
                else if (t.bon == "I")
                    BI += U;
                if (sPrisp) {
                    if (t.skPrisp < "20")
                        C20 += LA;
                    CB += LA;
                }
                if (t.tip == "I")
                    I += V;
                else if (t.tip == "F")
                    Fv += V;
                const qint64 rLA = r2(LA);
                const std::string aoT = trim(t.aoprek);
                if (t.aoprek == "110" || t.aoprek == "119")
                    LR110119 += rLA;
                const std::string ht = imaZap ? txt(s, 7) : std::string();
                if (aoT == "304")
                    LR304 += rLA;
                if (aoT == "305")
                    LR305 += rLA;
                if (aoT == "306" || ht == "4")
                    LR306 += rLA;
                if (aoT == "307" || ht == "5")
                    LR307 += rLA;
            }
        }
        (void)C20;
        Zapis glava;
        glava.besedilo("XMLTIP", xmltip);
        glava.besedilo("XMLVDOK", xmlVdok);
        glava.besedilo("A010XML", a010XML);
        glava.besedilo("A010", a010);
        glava.besedilo("A011", a011);
        glava.besedilo("A011XML", a011XML);
        glava.besedilo("A012", a012);
        glava.besedilo("A012A", a012a);
        glava.besedilo("A012B", a012b);
        if (a010XML == "1091" || a010XML == "1090")
            throw std::runtime_error("bare REK-1: only a salary return (1001) is built");
        glava.znesek("A101", r2(PA));
        for (const char *k : {"A102", "A103", "A102D", "A103D", "A111", "A112", "A113", "A114", "A120",
                              "A121", "A122", "A123", "A302"})
            glava.znesek(k, 0);
        glava.znesek("A104", r2(M));
        glava.znesek("A105", r2(Fv) + r2(I));
        glava.znesek("A106", r2(I));
        glava.znesek("A107", r2(BI));
        glava.znesek("A108", B);
        glava.znesek("A109", S);
        glava.znesek("A110", LR110119);
        glava.znesek("A115", r2(QI));
        glava.znesek("A118", S);
        glava.znesek("A119", LR110119);
        glava.znesek("A124", r2(QI));
        // Tax, counts, net.
        qint64 T = 0;
        {
            Stavek s(h, sql("select sum(vrednost), sum(neplacano) from prometp where (tip='1' or tip='3' or "
                            "tip='5') and ")
                            .c_str());
            veziF(s, 1);
            if (s.vrstica())
                T = z(s, 0) + z(s, 1);
        }
        qint64 osn1 = 0, dav1 = 0, osn2 = 0, dav2 = 0, pav1 = 0, pav2 = 0, nerezOsn = 0;
        {
            Stavek s(h, "select p.osnova, p.vrednost, z.drugidelodajalec, z.stopnjadohodnine, z.nerezident, "
                        "z.mednarodnaodlocba from prometp p inner join sifzaposleni z on p.delavec=z.oznaka "
                        "where p.tip='5' and (p.tipobracuna='A' or p.tipobracuna='P') and p.datumo=?");
            veziF(s, 1);
            while (s.vrstica()) {
                const qint64 osn = z(s, 0), dav = z(s, 1), st = z(s, 3);
                const bool drugi = log(s, 2), nerez = log(s, 4);
                (drugi ? osn2 : osn1) += osn;
                (drugi ? dav2 : dav1) += dav;
                const bool pavsal = st > 0 && st < 250000 && nerez && izpolnjen(txt(s, 5));
                if (pavsal)
                    (drugi ? pav2 : pav1) += dav;
                if (pavsal)
                    nerezOsn += osn;
            }
        }
        {
            qint64 n[3] = {0, 0, 0};
            Stavek s(h, sql("select max(iif(nerezident=0,1,0)), max(iif(invalid=101,1,0)), "
                            "max(iif(nerezident<>0,1,0)) from sifzaposleni where oznaka in (select delavec "
                            "from prometvp where vrednost>0 and ",
                            ") group by davcna")
                            .c_str());
            veziF(s, 1);
            while (s.vrstica())
                for (int k = 0; k < 3; ++k)
                    if (z(s, k) > 0)
                        ++n[k];
            glava.znesek("A013", n[0] * 10000);
            glava.znesek("A013A", n[1] * 10000);
            glava.znesek("A014", n[2] * 10000);
        }
        glava.znesek("A015", r2(PA - T - B - S - M - BI));
        glava.znesek("A201", r2(osn1));
        glava.znesek("A202", r2(osn2));
        glava.znesek("A203", r2(nerezOsn));
        glava.znesek("A401", r2(dav1));
        glava.znesek("A402", r2(pav1));
        glava.znesek("A403", r2(dav2));
        glava.znesek("A404", r2(pav2));
        glava.znesek("A405", r2(dav1) + r2(dav2));
        if (const auto p99 = prisp.find("99"); p99 != prisp.end())
            glava.besedilo("A405A", p99->second.ziro);
        glava.znesek("A301", r2(CB) - r2(I));
        glava.znesek("A303", r2(BI));
        glava.znesek("A304", LR304);
        glava.znesek("A305", LR305);
        glava.znesek("A306", LR306);
        glava.znesek("A307", LR307);
        glava.znesek("A308", r2(QI));
        // Contributions, the employees' and the employer's.
        auto placano = [&](const std::string &sifra) {
            const auto it = poSifri.find(sifra);
            return it == poSifri.end()
                       ? std::pair<qint64, qint64>{0, 0}
                       : std::pair<qint64, qint64>{r2(it->second.first), r2(it->second.second)};
        };
        {
            static const std::pair<const char *, const char *> vrste[] = {{"01", "A501"}, {"02", "A502"},
                                                                          {"03", "A503"}, {"04", "A504"},
                                                                          {"15", "A505"}, {"16", "A506"}};
            bool seznam = false;
            qint64 nepl = 0, pl = 0;
            for (const auto &[sifra, pr] : prisp) {
                if (!(pr.tip == "1" || pr.tip == "3" || sifra == "15" || sifra == "16"))
                    continue;
                seznam = true;
                for (const auto &[k, a] : vrste) {
                    if (sifra != k)
                        continue;
                    const auto [d, c] = placano(sifra);
                    const std::string p = a;
                    glava.znesek((p + "A").c_str(), pr.procent);
                    glava.besedilo((p + "B").c_str(), pr.ziro);
                    glava.znesek((p + "C").c_str(), c);
                    glava.znesek((p + "D").c_str(), d);
                    nepl += c;
                    pl += d;
                }
            }
            if (seznam) {
                glava.znesek("A507C", nepl);
                glava.znesek("A507D", pl);
            }
        }
        auto delodajalcev = [](const Prispevek &p) {
            return (p.tip == "2" || p.tip == "4") && !p.benNull && p.ben != "D";
        };
        {
            bool seznam = false;
            qint64 nepl = 0, pl = 0;
            for (const auto &[sifra, pr] : prisp) {
                if (!delodajalcev(pr) || sifra == "15" || sifra == "16" || sifra == "10" || sifra == "11")
                    continue;
                seznam = true;
                const auto [d, c] = placano(sifra);
                nepl += c;
                pl += d;
                static const char *const kode[] = {"05", "06", "07", "08", "09"};
                int x = -1;
                for (int i = 0; i < 5; ++i)
                    if (sifra == kode[i])
                        x = i;
                if (x < 0)
                    throw std::runtime_error("bare REK-1: an employer's contribution other than 05 to 09");
                const std::string p = "A60" + std::to_string(x + 1);
                glava.znesek((p + "A").c_str(), pr.procent);
                glava.besedilo((p + "B").c_str(), pr.ziro);
                glava.znesek((p + "C").c_str(), c);
                glava.znesek((p + "D").c_str(), d);
            }
            if (seznam) {
                glava.znesek("A606C", nepl);
                glava.znesek("A606D", pl);
            }
        }
        glava.znesek("A801A", 0);
        glava.znesek("A801B", 0);
        {
            Stavek s(h, sql("select count(*) from prometp where ben='D' and ").c_str());
            veziF(s, 1);
            if (s.vrstica() && sqlite3_column_int64(s, 0) > 0)
                throw std::runtime_error("bare REK-1: special contributions (ben 'D') are not built");
        }
        {
            Stavek s(b.rv,
                     "select delavec, placnik, znesek from odpp where 1=1 and datum=? order by delavec");
            s.tekst(1, datum);
            int oseb = 0;
            std::string zadnji = " ";
            qint64 vsota = 0;
            while (s.vrstica()) {
                const std::string d = txt(s, 0);
                if (d != zadnji) {
                    ++oseb;
                    zadnji = d;
                }
                const std::string p = txt(s, 1);
                if (p == "D" || p == "P")
                    vsota += z(s, 2);
            }
            glava.znesek("A802A", qint64(oseb) * 10000);
            glava.znesek("A802B", r2(vsota));
        }
        // The payroll-tax brackets: the month company has neither a scale nor such lines.
        {
            Stavek s(h, "select count(*) from davekna");
            Stavek t(
                h,
                sql("select count(*) from prometp where status='O' and tip='6' and osnova<>0 and ").c_str());
            veziF(t, 1);
            if ((s.vrstica() && sqlite3_column_int64(s, 0) > 0) ||
                (t.vrstica() && sqlite3_column_int64(t, 0) > 0))
                throw std::runtime_error("bare REK-1: the payroll-tax scale is not built");
            for (int i = 1; i <= 4; ++i)
                for (const char *k : {"N", "P", "D"})
                    glava.znesek(("ODIP" + std::to_string(i) + "_" + k).c_str(), 0);
            glava.besedilo("ODIPYEAR", leto);
            glava.besedilo("ODIPMONTH", mesec);
            glava.znesek("ODIPS_N", 0);
            glava.znesek("ODIPS_P", 0);
            glava.znesek("ODIPS_D", 0);
        }

        // ---- The individual part: one record per recipient. ----
        struct Oseba {
            std::string oznaka, davcna, davcnaUprava, ime, priimek, drzava, odlocba, ht;
            bool nerezident = false, detasiran = false;
            qint64 stopnja = 0, invalid = 0;
            std::vector<std::tuple<std::string, qint64, qint64>> vrstice;
            std::vector<std::pair<std::string, qint64>> skupine, prispevki;
            qint64 davekProcent = 0, davek = 0;
        };
        std::vector<Oseba> osebe;
        std::unordered_map<std::string, size_t> kje;
        {
            Stavek s(h, sql("select oznaka, davcna, nerezident, davcna_upravao, ime, priimek, drzava, "
                            "mednarodnaodlocba, stopnjadohodnine, detasiran, ht, invalid from sifzaposleni "
                            "where oznaka in (select delavec from prometvp where vrednost>0 and ",
                            ") order by davcna, oznaka")
                            .c_str());
            veziF(s, 1);
            while (s.vrstica()) {
                Oseba o;
                o.oznaka = txt(s, 0);
                o.davcna = txt(s, 1);
                o.nerezident = log(s, 2);
                o.davcnaUprava = txt(s, 3);
                o.ime = txt(s, 4);
                o.priimek = txt(s, 5);
                o.drzava = txt(s, 6);
                o.odlocba = txt(s, 7);
                o.stopnja = z(s, 8);
                o.detasiran = log(s, 9);
                o.ht = txt(s, 10);
                o.invalid = z(s, 11);
                if (!kje.emplace(o.oznaka, osebe.size()).second)
                    throw std::runtime_error("bare REK-1: an employee listed twice");
                osebe.push_back(std::move(o));
            }
        }
        if (!osebe.empty() && !izpolnjen(osebe[0].davcna))
            throw std::runtime_error("bare REK-1: an empty tax number");
        auto beri = [&](const std::string &q, auto &&f) {
            Stavek s(h, q.c_str());
            veziF(s, 1);
            while (s.vrstica())
                if (const auto it = kje.find(txt(s, 0)); it != kje.end())
                    f(osebe[it->second], static_cast<sqlite3_stmt *>(s));
        };
        beri(sql("select delavec, vp, sum(vrednost), sum(neizplacano) from prometvp where ",
                 " group by delavec, vp"),
             [&](Oseba &o, sqlite3_stmt *s) { o.vrstice.emplace_back(txt(s, 1), z(s, 2), z(s, 3)); });
        beri(sql("select delavec, sk_za_doh, sum(vrednost+neizplacano) from prometvp where ",
                 " and vp not in (select sifra from vp where bon='I' or bon='M') group by delavec, sk_za_doh "
                 "order by delavec, sk_za_doh"),
             [&](Oseba &o, sqlite3_stmt *s) { o.skupine.emplace_back(txt(s, 1), z(s, 2)); });
        beri(sql("select delavec, sifra, sum(vrednost), sum(neplacano) from prometp where ",
                 " group by delavec, sifra"),
             [&](Oseba &o, sqlite3_stmt *s) { o.prispevki.emplace_back(txt(s, 1), z(s, 2) + z(s, 3)); });
        beri(sql("select delavec, max(procent), sum(vrednost) from prometp where tip='5' and ",
                 " group by delavec"),
             [&](Oseba &o, sqlite3_stmt *s) {
                 o.davekProcent = z(s, 1);
                 o.davek = z(s, 2);
             });

        std::vector<std::pair<std::string, qint64>> delojemalcev, delodajalcevS;
        for (const auto &[sifra, pr] : prisp) {
            if (pr.tip == "1" || pr.tip == "3")
                delojemalcev.emplace_back(sifra, pr.procent);
            if (delodajalcev(pr) && sifra != "10" && sifra != "11")
                delodajalcevS.emplace_back(sifra, pr.procent);
        }
        static const int iA010 = mesto("A010"), iA011 = mesto("A011"), iA012 = mesto("A012"),
                         iAA001 = mesto("AA001"), iAA002 = mesto("AA002"), iAA003 = mesto("AA003"),
                         iAA004 = mesto("AA004"), iAA004A = mesto("AA004A"), iAA005 = mesto("AA005"),
                         iAA011 = mesto("AA011"), iAA012 = mesto("AA012"), iAA013 = mesto("AA013"),
                         iAA014 = mesto("AA014"), iAA015 = mesto("AA015"), iAA016 = mesto("AA016"),
                         iP01 = mesto("AA062P01"), iP02 = mesto("AA062P02"), iP03 = mesto("AA062P03"),
                         iP04 = mesto("AA062P04"), i75O = mesto("AA075O"), i86O = mesto("AA086O"),
                         i91S1 = mesto("AA091S1"), i91S2 = mesto("AA091S2"), i91O = mesto("AA091O"),
                         i91P = mesto("AA091P"), i92O = mesto("AA092O");
        static const int iKode[5] = {mesto("AA051A"), mesto("AA051B"), mesto("AA051C"), mesto("AA051D"),
                                     mesto("AA051E")};
        static const int iZneski[5] = {mesto("AA052A"), mesto("AA052B"), mesto("AA052C"), mesto("AA052D"),
                                       mesto("AA052E")};
        auto odstotek = [&](Zapis &r, const char *o, const char *p) {
            r.znesek(mestoL(p), zmnozi(r.beri(mestoL(o)), delez));
        };
        g.imena = imena();
        g.zapisi.clear();
        g.zapisi.reserve(osebe.size() + 1);
        Zapis vr = glava;
        for (size_t i = 0; i < osebe.size(); ++i) {
            const Oseba &o = osebe[i];
            if (i > 0 && (o.davcna != osebe[i - 1].davcna || o.nerezident != osebe[i - 1].nerezident)) {
                g.zapisi.push_back(std::move(vr.v));
                vr = Zapis();
            }
            vr.besedilo(iA010, a010);
            vr.besedilo(iA011, a011);
            vr.besedilo(iA012, a012);
            vr.besedilo(iAA001, o.davcna);
            vr.besedilo(iAA003, golipisci::levo(o.ime + " " + o.priimek, 30));
            vr.logicno(iAA005, false);
            if (o.nerezident) {
                vr.besedilo(iAA004, "N");
                if (!o.davcnaUprava.empty() && o.davcnaUprava[0] == 'D') {
                    vr.besedilo(iAA001, std::string());
                    vr.besedilo(iAA002, o.davcna);
                }
                const std::string drz = trim(o.drzava);
                char *konec = nullptr;
                std::strtod(drz.c_str(), &konec);
                const bool stevilka = !drz.empty() && konec && *konec == '\0' &&
                                      drz.find_first_of("xXpPeEiInN") == std::string::npos;
                vr.besedilo(iAA004A, stevilka ? golipisci::levo(o.drzava, 3) : std::string());
                if (izpolnjen(o.odlocba) && o.stopnja > 0 && o.stopnja < 250000)
                    vr.logicno(iAA005, true);
            } else {
                vr.besedilo(iAA004, "R");
                vr.besedilo(iAA004A, std::string());
            }
            vr.logicno(iAA011, o.detasiran);
            vr.logicno(iAA012, o.ht == "2");
            vr.logicno(iAA013, o.ht == "3");
            vr.logicno(iAA014, o.invalid == 1010000);
            vr.logicno(iAA015, o.ht == "5" || o.ht == "4");
            vr.logicno(iAA016, o.ht == "6");
            for (const auto &[koda, V, U] : o.vrstice) {
                const auto it = vp.find(koda);
                if (it == vp.end() || !izpolnjen(it->second.skPrisp))
                    continue;
                vr.pristej(iP01, V);
                const std::string &bon = it->second.bon;
                if (bon == "B" || bon == "S")
                    vr.pristej(iP04, U);
                else if (bon == "M")
                    vr.pristej(iP02, U);
                else if (bon == "I")
                    vr.pristej(iP03, U);
            }
            int reza = 1;
            for (const auto &[sdoh, sv] : o.skupine) {
                if (!(sv > 0) || !(sdoh > "0"))
                    continue;
                const auto d = doh.find(sdoh);
                if (d == doh.end())
                    continue;
                if (!izpolnjen(d->second) || reza > 5)
                    throw std::runtime_error(
                        "bare REK-1: an income group without a form code or past the fifth");
                vr.besedilo(iKode[reza - 1], d->second);
                vr.pristej(iZneski[reza - 1], sv);
                ++reza;
            }
            auto moj = [&](const std::string &sifra) {
                for (const auto &[k, m] : o.prispevki)
                    if (k == sifra)
                        return m;
                return qint64(0);
            };
            if (!delojemalcev.empty()) {
                for (const auto &[sifra, procent] : delojemalcev) {
                    const qint64 cc = moj(sifra);
                    vr.pristej(i75O, cc);
                    const char *s = nullptr, *oo = nullptr;
                    if (sifra == "01")
                        s = "AA072S", oo = "AA072O";
                    else if (sifra == "02")
                        s = "AA071S", oo = "AA071O";
                    else if (sifra == "03")
                        s = "AA074S", oo = "AA074O";
                    else if (sifra == "04")
                        s = "AA073S", oo = "AA073O";
                    if (s) {
                        vr.znesek(mestoL(s), procent);
                        vr.pristej(mestoL(oo), cc);
                    }
                }
                odstotek(vr, "AA071O", "AA071P");
                odstotek(vr, "AA072O", "AA072P");
                odstotek(vr, "AA073O", "AA073P");
                odstotek(vr, "AA074O", "AA074P");
                odstotek(vr, "AA075O", "AA075P");
            }
            vr.znesek(i91S1, r2(o.davekProcent));
            vr.znesek(i91S2, 0);
            vr.pristej(i91O, r2(o.davek));
            vr.znesek(i91P, zmnozi(vr.beri(i91O), delez));
            vr.znesek(i92O, 0);
            if (!delodajalcevS.empty()) {
                for (const auto &[sifra, procent] : delodajalcevS) {
                    const qint64 cc = moj(sifra);
                    vr.pristej(i86O, cc);
                    if (sifra == "05") {
                        vr.znesek(mestoL("AA082S1"), procent);
                        vr.pristej(mestoL("AA082O"), cc);
                        vr.znesek(mestoL("AA082SZ"), 0);
                        vr.logicno(mestoL("AA082SF"), false);
                    } else if (sifra == "06" || sifra == "20" || sifra == "15" || sifra == "16") {
                        const bool s1 = sifra == "15" || sifra == "16";
                        vr.znesek(s1 ? "AA081S1" : "AA081S2", procent);
                        vr.pristej(mestoL("AA081O"), cc);
                        vr.znesek(mestoL("AA081SZ"), 0);
                        vr.logicno(mestoL("AA081SF"), false);
                    } else if (sifra == "07") {
                        vr.znesek(mestoL("AA084S"), procent);
                        vr.pristej(mestoL("AA084O"), cc);
                    } else if (sifra == "08") {
                        vr.znesek(mestoL("AA083S"), procent);
                        vr.pristej(mestoL("AA083O"), cc);
                    } else if (sifra == "09") {
                        vr.znesek(mestoL("AA085S"), procent);
                        vr.pristej(mestoL("AA085O"), cc);
                    }
                }
                odstotek(vr, "AA081O", "AA081P");
                odstotek(vr, "AA082O", "AA082P");
                odstotek(vr, "AA083O", "AA083P");
                odstotek(vr, "AA084O", "AA084P");
                odstotek(vr, "AA085O", "AA085P");
                odstotek(vr, "AA086O", "AA086P");
            }
        }
        g.zapisi.push_back(std::move(vr.v));

        // The company, as the template's second record reads it.
        g.imenaPodjetja = {"DST", "NAZIV", "NASLOV", "POSTA", "KRAJ"};
        g.podjetje.assign(5, Rek1Vrednost());
        Stavek m(b.zub, "select substr(davcna, -8), naziv, naslov, posta, kraj from maticni");
        if (m.vrstica())
            for (int c = 0; c < 5; ++c)
                if (sqlite3_column_type(m, c) != SQLITE_NULL) {
                    g.podjetje[size_t(c)].vrsta = Rek1Vrednost::Besedilo;
                    g.podjetje[size_t(c)].besedilo = txt(m, c);
                }
    }
};

} // namespace golirek1
