#pragma once
// The month benchmark's bare calculation: the advance and the salary run of the month company worked out
// with the SQLite C API and statements of its own, none of the program's calculation: the run and its code
// lists read once, every employee's lines valued (hours, seniority on its base, a percentage of a base
// group), the supplementary pension premiums, the difference up to the minimum wage, contributions by
// group, the income-tax advance by the scale and the reliefs, the advance's rows taken off in the salary
// run, the deductions posted; each employee committed on his own, as ours does, in the file's write-ahead
// log while the run lasts. Amounts are counted in ten-thousandths as the program keeps them and rounded
// half to even where it rounds. The copy of the advance into the salary run is a statement of its own too.
// What the company does not use (rates of the previous month, points, payroll tax, a recalculation) is
// refused rather than guessed. After the step both files' rows are compared by content, as every step's are.

#include "db/SqliteFunctions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <map>
#include <set>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace goliobracun
{

// Marks of ours' recorded stream: the advance is calculated before the attendance file's statements, the
// copy and the salary run after them.
constexpr int kPredujem = 1, kPlaca = 2;

// An amount in ten-thousandths.
using Z = int64_t;
constexpr Z kSto = 100 * 10000;

inline __int128 p10(int n)
{
    __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}
// n / d rounded half to even (d > 0).
inline __int128 pol(__int128 n, __int128 d)
{
    __int128 q = n / d, r = n % d;
    if (r < 0)
        r = -r;
    if (r * 2 > d || (r * 2 == d && q % 2 != 0))
        q += n < 0 ? -1 : 1;
    return q;
}
// A value in units of 10^-(4 f) to `dec` decimals, back in ten-thousandths.
inline Z na(__int128 v, int f, int dec)
{
    const int vec = 4 * f - dec;
    const __int128 q = vec >= 0 ? pol(v, p10(vec)) : v * p10(-vec);
    return Z(q * p10(4 - dec));
}
inline Z krat(Z a, Z b, int dec)
{
    return na(__int128(a) * b, 2, dec);
}
inline Z odstotek(Z osnova, Z stopnja, int dec)
{
    return na(__int128(osnova) * stopnja * 100, 3, dec);
}
inline Z urna(Z ur, Z naUro, Z pct, int dec)
{
    return na(__int128(ur) * naUro * pct * 100, 4, dec);
}
// a s c / (100 d).
inline Z delez(Z a, Z s, Z c, Z d, int dec)
{
    if (d == 0)
        return 0;
    __int128 n = __int128(a) * s * c, m = __int128(d) * p10(10 - dec);
    if (m < 0) {
        n = -n;
        m = -m;
    }
    return Z(pol(n, m) * p10(4 - dec));
}
inline Z deli(Z a, Z b, int dec)
{
    if (b == 0)
        return 0;
    __int128 n = __int128(a) * p10(dec), m = b;
    if (m < 0) {
        n = -n;
        m = -m;
    }
    return Z(pol(n, m) * p10(4 - dec));
}
inline Z zaokrozi(Z v, int dec)
{
    const Z enota = Z(p10(4 - dec));
    Z q = v / enota;
    const Z r = v % enota, ar = r < 0 ? -r : r;
    if (ar * 2 > enota || (ar * 2 == enota && q % 2 != 0))
        q += v < 0 ? -1 : 1;
    return q * enota;
}
inline double vDouble(Z z)
{
    return double(z) / 10000.0;
}

// A stored amount: whole numbers and REALs as the program reads them.
inline Z znesek(sqlite3_stmt *st, int c)
{
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_INTEGER:
        return sqlite3_column_int64(st, c) * 10000;
    case SQLITE_NULL:
        return 0;
    default:
        return Z(std::round(static_cast<long double>(sqlite3_column_double(st, c)) * 10000));
    }
}
// A stored text, trimmed (Null gives the empty text).
inline std::string besedilo(sqlite3_stmt *st, int c)
{
    const unsigned char *t = sqlite3_column_text(st, c);
    if (!t)
        return {};
    std::string s(reinterpret_cast<const char *>(t), size_t(sqlite3_column_bytes(st, c)));
    const char *prazno = " \t\r\n\f\v";
    const size_t a = s.find_first_not_of(prazno);
    if (a == std::string::npos)
        return {};
    return s.substr(a, s.find_last_not_of(prazno) - a + 1);
}
inline std::string velike(std::string s)
{
    for (char &c : s)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return s;
}

class Obracun
{
public:
    ~Obracun() { zapri(); }

    // Opens the bare side's copy of the payroll file, with ours' settings.
    void odpri(const std::string &pot, sqlite3 *nasa)
    {
        zapri();
        m_pot = pot;
        if (sqlite3_open_v2(pot.c_str(), &m_h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("the bare calculation cannot open " + pot);
        db::registerAccessFunctions(m_h, nullptr);
        sqlite3_busy_timeout(m_h, 5000);
        for (const char *pragma : {"synchronous", "cache_size", "temp_store"}) {
            sqlite3_stmt *st = nullptr;
            if (sqlite3_prepare_v2(nasa, (std::string("PRAGMA main.") + pragma).c_str(), -1, &st, nullptr) ==
                    SQLITE_OK &&
                sqlite3_step(st) == SQLITE_ROW)
                izvedi(std::string("PRAGMA main.") + pragma + " = " +
                       reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
            sqlite3_finalize(st);
        }
    }
    void zapri()
    {
        for (auto &[k, st] : m_stavki)
            sqlite3_finalize(st);
        m_stavki.clear();
        if (m_h)
            sqlite3_close(m_h);
        m_h = nullptr;
    }
    const std::string &pot() const { return m_pot; }
    long long spremenjenih() const { return m_h ? sqlite3_total_changes64(m_h) : 0; }

    // The run of `datumo` ("2012-01-31") for every active employee.
    void izracunaj(const std::string &datumo, const std::string &uporabnik)
    {
        m_datumo = datumo;
        m_uporabnik = uporabnik;
        preberiTek();
        preberiSifrante();
        izvedi("PRAGMA main.journal_mode = WAL");
        stavek("UPDATE datumobr SET status = NULL, uporabnik = ?1, datum_spremembe = ?2 WHERE datumo = ?3",
               [&](sqlite3_stmt *st) {
                   vBes(st, 1, m_uporabnik);
                   vBes(st, 2, zdaj());
                   vBes(st, 3, m_datumo);
               });
        const auto delavci = zaposleni();
        auto vrstice = vrsticeTeka();
        auto vrsticeA = m_tip != "A" ? vrsticePredujma() : decltype(vrsticePredujma())();
        auto odtegljaji = m_odtegljaji ? odtegljajiVsi() : decltype(odtegljajiVsi())();
        const std::unordered_set<std::string> dodatki = zDodatki();
        static const std::vector<VrsticaA> brezA;
        static const std::vector<Odteg> brezO;
        for (const Zaposleni &z : delavci) {
            auto v = vrstice.find(z.oznaka);
            auto a = vrsticeA.find(z.oznaka);
            auto o = odtegljaji.find(z.oznaka);
            std::vector<Vrstica> njegove;
            if (v != vrstice.end())
                njegove = std::move(v->second);
            izvedi("BEGIN");
            delavec(z, njegove, a == vrsticeA.end() ? brezA : a->second,
                    o == odtegljaji.end() ? brezO : o->second, dodatki.count(z.oznaka) > 0);
            izvedi("COMMIT");
        }
        stavek("UPDATE datumobr SET status = 'O', uporabnik = ?1, datum_spremembe = ?2 WHERE datumo = ?3",
               [&](sqlite3_stmt *st) {
                   vBes(st, 1, m_uporabnik);
                   vBes(st, 2, zdaj());
                   vBes(st, 3, m_datumo);
               });
        // Back to the rollback journal, where the file is not open elsewhere.
        sqlite3_exec(m_h, "PRAGMA main.journal_mode = DELETE", nullptr, nullptr, nullptr);
    }

    // The advance's lines and rows copied into the run of `datumo` as "A".
    void pripisi(const std::string &datumo)
    {
        std::string prej;
        stavek(
            "SELECT predobracun FROM datumobr WHERE datumo = ?1",
            [&](sqlite3_stmt *st) { vBes(st, 1, datumo); },
            [&](sqlite3_stmt *st) { prej = besedilo(st, 0).substr(0, 10); });
        if (prej.empty())
            throw std::runtime_error("the bare side finds no earlier run");
        auto dva = [&](sqlite3_stmt *st) {
            vBes(st, 1, datumo);
            vBes(st, 2, prej);
        };
        izvedi("BEGIN");
        stavek("DELETE FROM prometvp WHERE datumo = ?1 AND tipobracuna = 'A'",
               [&](sqlite3_stmt *st) { vBes(st, 1, datumo); });
        stavek("DELETE FROM prometp WHERE datumo = ?1 AND tipobracuna = 'A'",
               [&](sqlite3_stmt *st) { vBes(st, 1, datumo); });
        stavek(
            "INSERT INTO prometvp (delavec, datumo, vp, ur, dni, procent, vrednost, osnova, neizplacano, "
            "urna, "
            "vnesenaurna, tock, vredtock, nalog, status, tipobracuna, sk_prisp, sk_za_doh, vneseluporabnik, "
            "datum_vnosa, uporabnik, datum_spremembe) SELECT delavec, ?1, vp, ur, dni, procent, vrednost, "
            "osnova, neizplacano, urna, vnesenaurna, tock, vredtock, nalog, status, 'A', sk_prisp, "
            "sk_za_doh, "
            "vneseluporabnik, datum_vnosa, uporabnik, datum_spremembe FROM prometvp WHERE datumo = ?2 "
            "ORDER BY delavec, vp, kljuc",
            dva);
        stavek("INSERT INTO prometp (delavec, datumo, sifra, tip, status, tipobracuna, osnova, vrednost, "
               "neplacano, procent, olajsava, ben, sk_za_doh, sk_prisp, nalog, obcina, uporabnik, "
               "datum_spremembe) SELECT delavec, ?1, sifra, tip, status, 'A', osnova, vrednost, neplacano, "
               "procent, olajsava, ben, sk_za_doh, sk_prisp, nalog, obcina, uporabnik, datum_spremembe "
               "FROM prometp WHERE datumo = ?2",
               dva);
        izvedi("COMMIT");
    }

private:
    struct Vp {
        std::string sifra, ure_proc, sk_za_doh, sk_osnove, sk_prisp, tip, bon, pretmes, aoprek;
        Z procent = 0, tock = 0;
        bool procentPrazen = true;
    };
    struct Clan {
        std::string sifra;
        bool placan = true;
    };
    struct Prispevek {
        std::string sifra, tip, ben;
        Z procent = 0;
        double shranjen = 0;
    };
    struct Razred {
        Z meja = 0, procent = 0;
    };
    struct Olajsava {
        Z znesek = 0, procent = 0;
    };
    struct Pk {
        Z vrednost = 0;
        std::string opis;
        bool je = false;
    };
    struct Zaposleni {
        std::string oznaka, strm, obcina, solajsava, oolajsava, polajsava, pokzavarovan, mednarodnaodlocba,
            prispevekben;
        Z brutoura = 0, stopnjadohodnine = 0, pokznesekp = 0, pokznesekd = 0, pokzneseks = 0, pokprocentd = 0,
          pokprocentp = 0;
        bool ben = false, drugidelodajalec = false, nerezident = false;
    };
    struct Vrstica {
        long long kljuc = 0;
        std::string vp, nalog, tipobracuna, sk_prisp, sk_za_doh;
        Z ur = 0, procent = 0, vrednost = 0, osnova = 0, neizplacano = 0, urna = 0, vnesenaurna = 0, tock = 0;
        bool procentPrazen = true, kopijaA = false, nova = false;
        const Vp *t = nullptr;
    };
    struct VrsticaA {
        std::string sifra, sk_prisp, sk_za_doh, nalog;
        Z osnova = 0, vrednost = 0, neplacano = 0, olajsava = 0;
    };
    struct Odteg {
        long long kljuc = 0, obrokov = 0, pobrokov = 0;
        std::string sifra, prejemnik, stevilka;
        Z znesek = 0, procent = 0, osnova = 0, placano = 0;
    };

    void izvedi(const std::string &sql)
    {
        sqlite3_stmt *&st = m_stavki[sql];
        if (!st &&
            sqlite3_prepare_v3(m_h, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("bare calculation: ") + sqlite3_errmsg(m_h));
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            throw std::runtime_error(std::string("bare calculation: ") + sqlite3_errmsg(m_h));
    }
    // Prepares `sql` once, binds with `vezi` and hands every row to `vrstica`.
    template <class V, class F = void (*)(sqlite3_stmt *)>
    void stavek(
        const char *sql, V &&vezi, F &&vrstica = [](sqlite3_stmt *) {})
    {
        sqlite3_stmt *&st = m_stavki[sql];
        if (!st && sqlite3_prepare_v3(m_h, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("bare calculation: ") + sqlite3_errmsg(m_h) + "\n" + sql);
        vezi(st);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            vrstica(st);
        sqlite3_reset(st);
        if (rc != SQLITE_DONE)
            throw std::runtime_error(std::string("bare calculation: ") + sqlite3_errmsg(m_h) + "\n" + sql);
    }
    static void vBes(sqlite3_stmt *st, int k, const std::string &s)
    {
        // The caller's text outlives the statement's run: every value is bound again before the next.
        sqlite3_bind_text(st, k, s.data(), int(s.size()), SQLITE_STATIC);
    }
    static void vZn(sqlite3_stmt *st, int k, Z z) { sqlite3_bind_double(st, k, vDouble(z)); }
    using R = sqlite3_stmt *;

    // The local time as the audit columns keep it, read anew when the second changes.
    const std::string &zdaj()
    {
        const std::time_t t = std::time(nullptr);
        if (t != m_sekunda) {
            m_sekunda = t;
            std::tm lt{};
            localtime_r(&t, &lt);
            char b[32];
            std::strftime(b, sizeof b,
                          lt.tm_hour || lt.tm_min || lt.tm_sec ? "%Y-%m-%d %H:%M:%S" : "%Y-%m-%d", &lt);
            m_cas = b;
        }
        return m_cas;
    }

    void preberiTek()
    {
        bool najden = false;
        stavek(
            "SELECT TIP, tocka, mp, pppm, nacindoh, odtegljaji FROM datumobr WHERE datumo = ?1",
            [&](R st) { vBes(st, 1, m_datumo); },
            [&](R st) {
                najden = true;
                m_tip = velike(besedilo(st, 0));
                if (m_tip.empty())
                    m_tip = "P";
                m_tocka = znesek(st, 1);
                m_mp = znesek(st, 2);
                m_pppm = znesek(st, 3);
                m_nacin = velike(besedilo(st, 4));
                const std::string o = velike(besedilo(st, 5));
                m_odtegljaji = o.empty() ? m_tip == "P" : o == "D";
            });
        if (!najden)
            throw std::runtime_error("the bare side finds no run on " + m_datumo);
        if (m_nacin != "L")
            throw std::runtime_error("the bare side takes the tax by the scale only");
    }

    void preberiSifrante()
    {
        m_vp.clear();
        stavek(
            "SELECT sifra, ure_proc, procent, sk_za_doh, sk_osnove, sk_prisp, tip, bon, pretmes, aoprek, "
            "tock "
            "FROM vp",
            [](R) {},
            [&](R st) {
                Vp v;
                v.sifra = besedilo(st, 0);
                v.ure_proc = velike(besedilo(st, 1));
                v.procentPrazen = sqlite3_column_type(st, 2) == SQLITE_NULL;
                v.procent = znesek(st, 2);
                v.sk_za_doh = besedilo(st, 3);
                v.sk_osnove = besedilo(st, 4);
                v.sk_prisp = besedilo(st, 5);
                v.tip = velike(besedilo(st, 6));
                v.bon = velike(besedilo(st, 7));
                v.pretmes = velike(besedilo(st, 8));
                v.aoprek = velike(besedilo(st, 9));
                v.tock = znesek(st, 10);
                m_vp[v.sifra] = v;
            });
        m_min = nullptr;
        for (const auto &[k, v] : m_vp)
            if (!m_min && v.aoprek == "MIN")
                m_min = &v;
        m_skOsnov.clear();
        stavek(
            "SELECT sifra, vp FROM sk_osnov", [](R) {},
            [&](R st) { m_skOsnov[besedilo(st, 0)].insert(besedilo(st, 1)); });
        m_skPrisp.clear();
        stavek(
            "SELECT sifra, sifra_p, placan FROM sk_prisp ORDER BY sifra, sifra_p", [](R) {},
            [&](R st) {
                m_skPrisp[besedilo(st, 0)].push_back({besedilo(st, 1), velike(besedilo(st, 2)) != "N"});
            });
        m_prisp.clear();
        stavek(
            "SELECT sifra, tip, ben, procent FROM prisp", [](R) {},
            [&](R st) {
                Prispevek p{besedilo(st, 0), besedilo(st, 1), velike(besedilo(st, 2)), znesek(st, 3),
                            sqlite3_column_double(st, 3)};
                m_prisp[p.sifra] = p;
            });
        m_davek.clear();
        stavek(
            "SELECT zg_meja, procent FROM davek ORDER BY procent, zg_meja", [](R) {},
            [&](R st) {
                m_davek.push_back({znesek(st, 0), znesek(st, 1)});
            });
        m_davekna.clear();
        stavek(
            "SELECT zg_meja, procent FROM davekna ORDER BY zg_meja", [](R) {},
            [&](R st) {
                m_davekna.push_back({znesek(st, 0), znesek(st, 1)});
            });
        m_olajsave.clear();
        stavek(
            "SELECT sifra, znesek, procent FROM olajsave", [](R) {},
            [&](R st) {
                m_olajsave[besedilo(st, 0)] = {znesek(st, 1), znesek(st, 2)};
            });
        m_odteg.clear();
        stavek(
            "SELECT sifra, tip FROM odteg", [](R) {},
            [&](R st) { m_odteg[besedilo(st, 0)] = besedilo(st, 1); });
        m_odpk.clear();
        stavek(
            "SELECT sifra, vrednost, opisnipodatek FROM odpk", [](R) {},
            [&](R st) {
                m_odpk[besedilo(st, 0)] = {znesek(st, 1), besedilo(st, 2), true};
            });
        bool tocke = false;
        stavek(
            "SELECT COUNT(*) FROM delproc", [](R) {}, [&](R st) { tocke = sqlite3_column_int64(st, 0) > 0; });
        if (tocke)
            throw std::runtime_error("the bare side knows no points of employees");
    }

    std::vector<Zaposleni> zaposleni()
    {
        std::vector<Zaposleni> out;
        stavek(
            "SELECT oznaka, strm, obcina, solajsava, oolajsava, polajsava, prispevekben, mednarodnaodlocba, "
            "pokzavarovan, brutoura, stopnjadohodnine, pokznesekp, pokznesekd, pokzneseks, pokprocentd, "
            "pokprocentp, ben, drugidelodajalec, nerezident FROM sifzaposleni WHERE aktiven <> 0 "
            "ORDER BY oznaka",
            [](R) {},
            [&](R st) {
                Zaposleni z;
                z.oznaka = besedilo(st, 0);
                z.strm = besedilo(st, 1);
                z.obcina = besedilo(st, 2);
                z.solajsava = besedilo(st, 3);
                z.oolajsava = besedilo(st, 4);
                z.polajsava = besedilo(st, 5);
                z.prispevekben = besedilo(st, 6);
                z.mednarodnaodlocba = besedilo(st, 7);
                z.pokzavarovan = velike(besedilo(st, 8));
                z.brutoura = znesek(st, 9);
                z.stopnjadohodnine = znesek(st, 10);
                z.pokznesekp = znesek(st, 11);
                z.pokznesekd = znesek(st, 12);
                z.pokzneseks = znesek(st, 13);
                z.pokprocentd = znesek(st, 14);
                z.pokprocentp = znesek(st, 15);
                z.ben = sqlite3_column_int64(st, 16) != 0;
                z.drugidelodajalec = sqlite3_column_int64(st, 17) != 0;
                z.nerezident = sqlite3_column_int64(st, 18) != 0;
                out.push_back(std::move(z));
            });
        return out;
    }

    // The run's lines, by employee in the order of their pay types. A run calculated before is refused:
    // the bare side calculates a run once.
    std::unordered_map<std::string, std::vector<Vrstica>> vrsticeTeka()
    {
        std::unordered_map<std::string, std::vector<Vrstica>> out;
        const bool tekA = m_tip == "A";
        stavek(
            "SELECT delavec, kljuc, vp, ur, procent, vrednost, osnova, neizplacano, vnesenaurna, nalog, "
            "tipobracuna, sk_prisp, sk_za_doh, status FROM prometvp WHERE datumo = ?1 ORDER BY delavec, vp, "
            "kljuc",
            [&](R st) { vBes(st, 1, m_datumo); },
            [&](R st) {
                Vrstica v;
                v.kljuc = sqlite3_column_int64(st, 1);
                v.vp = besedilo(st, 2);
                auto t = m_vp.find(v.vp);
                v.t = t == m_vp.end() ? nullptr : &t->second;
                v.ur = znesek(st, 3);
                v.procentPrazen = sqlite3_column_type(st, 4) == SQLITE_NULL;
                v.procent = znesek(st, 4);
                v.vrednost = znesek(st, 5);
                v.osnova = znesek(st, 6);
                v.neizplacano = znesek(st, 7);
                v.vnesenaurna = znesek(st, 8);
                v.nalog = besedilo(st, 9);
                v.tipobracuna = besedilo(st, 10);
                v.sk_prisp = besedilo(st, 11);
                v.sk_za_doh = besedilo(st, 12);
                v.kopijaA = !tekA && v.tipobracuna == "A";
                if (!v.kopijaA && besedilo(st, 13) == "O")
                    throw std::runtime_error("the bare side calculates a run once");
                out[besedilo(st, 0)].push_back(std::move(v));
            });
        return out;
    }

    std::unordered_map<std::string, std::vector<VrsticaA>> vrsticePredujma()
    {
        std::unordered_map<std::string, std::vector<VrsticaA>> out;
        stavek(
            "SELECT delavec, sifra, sk_prisp, sk_za_doh, nalog, osnova, vrednost, neplacano, olajsava "
            "FROM prometp WHERE datumo = ?1 AND tipobracuna = 'A'",
            [&](R st) { vBes(st, 1, m_datumo); },
            [&](R st) {
                out[besedilo(st, 0)].push_back({besedilo(st, 1), besedilo(st, 2), besedilo(st, 3),
                                                besedilo(st, 4), znesek(st, 5), znesek(st, 6), znesek(st, 7),
                                                znesek(st, 8)});
            });
        return out;
    }

    std::unordered_map<std::string, std::vector<Odteg>> odtegljajiVsi()
    {
        std::unordered_map<std::string, std::vector<Odteg>> out;
        stavek(
            "SELECT KLJUC, DELAVEC, sifra, prejemnik, STEVILKA, znesek, procent, osnova, placano, obrokov, "
            "pobrokov FROM odtegdel WHERE aktiven = 'D' ORDER BY KLJUC",
            [](R) {},
            [&](R st) {
                Odteg o;
                o.kljuc = sqlite3_column_int64(st, 0);
                o.sifra = besedilo(st, 2);
                o.prejemnik = besedilo(st, 3);
                o.stevilka = besedilo(st, 4);
                o.znesek = znesek(st, 5);
                o.procent = znesek(st, 6);
                o.osnova = znesek(st, 7);
                o.placano = znesek(st, 8);
                o.obrokov = sqlite3_column_int64(st, 9);
                o.pobrokov = sqlite3_column_int64(st, 10);
                out[besedilo(st, 1)].push_back(std::move(o));
            });
        return out;
    }

    std::unordered_set<std::string> zDodatki()
    {
        std::unordered_set<std::string> out;
        stavek(
            "SELECT DISTINCT delavec FROM prometd WHERE datumo = ?1", [&](R st) { vBes(st, 1, m_datumo); },
            [&](R st) { out.insert(besedilo(st, 0)); });
        return out;
    }

    Z kod(const char *s) const
    {
        auto it = m_odpk.find(s);
        return it == m_odpk.end() ? 0 : it->second.vrednost;
    }
    Z dvanajstina(const std::string &sifra) const
    {
        auto it = m_olajsave.find(sifra);
        return it == m_olajsave.end() ? 0 : deli(it->second.znesek, 12 * 10000, 2);
    }
    Z olajsava(const Zaposleni &z, Z bruto) const
    {
        Z s = 0;
        if (!z.solajsava.empty()) {
            if (z.solajsava == "09") {
                auto m = m_olajsave.find("09");
                if (m != m_olajsave.end()) {
                    const __int128 b12 = __int128(bruto) * 12;
                    s += dvanajstina(b12 <= m->second.znesek ? "02" : b12 <= m->second.procent ? "03" : "01");
                }
            } else {
                s += dvanajstina(z.solajsava);
            }
        }
        if (!z.oolajsava.empty()) {
            auto it = m_olajsave.find(z.oolajsava);
            if (it != m_olajsave.end()) {
                if (it->second.znesek <= 0)
                    throw std::runtime_error("the bare side knows no invalidity pay");
                s += dvanajstina(z.oolajsava);
            }
        }
        if (!z.polajsava.empty())
            s += dvanajstina(z.polajsava);
        return s;
    }
    Z poLestvici(Z osnova) const
    {
        if (osnova <= 0 || m_davek.empty())
            return 0;
        const __int128 o12 = __int128(osnova) * 12;
        __int128 spodaj = 0, vsota = 0;
        for (size_t i = 0; i < m_davek.size(); ++i) {
            const __int128 meja =
                i + 1 == m_davek.size() ? o12 : std::max<__int128>(spodaj, __int128(m_davek[i].meja));
            const __int128 zgoraj = std::min(o12, meja);
            if (zgoraj > spodaj)
                vsota += (zgoraj - spodaj) * m_davek[i].procent;
            spodaj = std::max(spodaj, zgoraj);
            if (spodaj >= o12)
                break;
        }
        return Z(pol(vsota, __int128(1200) * p10(6)) * 100);
    }
    Z davekNaPlace(Z osnova) const
    {
        for (const Razred &r : m_davekna)
            if (osnova <= r.meja)
                return r.procent;
        return m_davekna.empty() ? 0 : m_davekna.back().procent;
    }

    // One employee's calculation and what it writes, in his transaction.
    void delavec(const Zaposleni &z, std::vector<Vrstica> &vr, const std::vector<VrsticaA> &vrA,
                 const std::vector<Odteg> &odtegljaji, bool dodatki)
    {
        const std::string &cas = zdaj();
        if (vr.empty()) {
            if (dodatki)
                stavek("UPDATE prometd SET status = ' ' WHERE delavec = ?1 AND datumo = ?2", [&](R st) {
                    vBes(st, 1, z.oznaka);
                    vBes(st, 2, m_datumo);
                });
            return;
        }
        for (const Vrstica &v : vr) {
            if (v.kopijaA)
                continue;
            if (!v.t || (!v.t->sk_prisp.empty() && !m_skPrisp.count(v.t->sk_prisp)))
                throw std::runtime_error("the bare side misses a pay type or its group");
            if (v.t->ure_proc == "D" || (v.t->pretmes != "" && v.t->pretmes != "T"))
                throw std::runtime_error("the bare side knows no points and no previous month");
        }
        auto osnovna = [](const Vp &t) {
            return t.ure_proc == "P" || t.ure_proc == "M" || t.ure_proc == "S" || t.ure_proc == "L";
        };
        auto neizplacan = [](const Vp &t) {
            return t.bon == "B" || t.bon == "S" || t.bon == "M" || t.bon == "I";
        };
        const Z naUro = krat(m_tocka, z.brutoura, 4);
        Z dodatni = 0;
        for (const Vrstica &v : vr)
            if (v.t && (v.t->ure_proc == "M" || v.t->ure_proc == "S" || v.t->ure_proc == "L"))
                dodatni += v.procentPrazen ? v.t->procent : v.procent;
        const Z tock = odstotek(naUro, kSto + dodatni, 4);
        auto pct = [](const Vrstica &v, const Vp &t) {
            return !v.procentPrazen ? v.procent : !t.procentPrazen ? t.procent : kSto;
        };
        auto koncaj = [&](Vrstica &v, const Vp &t, Z vrednost) {
            if (neizplacan(t)) {
                v.neizplacano = vrednost;
                v.vrednost = 0;
            } else {
                v.vrednost = vrednost;
                v.neizplacano = 0;
            }
            v.sk_prisp = t.sk_prisp;
            v.sk_za_doh = t.sk_za_doh;
            if (v.nalog.empty())
                v.nalog = z.strm;
            v.tock = tock;
        };

        // Lines valued on their own, then those on a base.
        std::vector<char> ovrednotena(vr.size(), 0);
        for (size_t i = 0; i < vr.size(); ++i) {
            Vrstica &v = vr[i];
            if (v.kopijaA) {
                ovrednotena[i] = 1;
                continue;
            }
            const Vp &t = *v.t;
            if (osnovna(t))
                continue;
            const Z p = pct(v, t);
            Z vrednost;
            v.urna = 0;
            if (t.ure_proc == "U" || t.ure_proc == "N" || t.ure_proc == "T") {
                v.urna = t.ure_proc == "T"    ? krat(t.tock, m_tocka, 4)
                         : v.vnesenaurna != 0 ? v.vnesenaurna
                         : t.pretmes == "T"   ? tock
                                              : naUro;
                v.osnova = krat(v.ur, v.urna, 4);
                vrednost = urna(v.ur, v.urna, p, 2);
            } else {
                const Z vneseno = v.osnova == 0 ? v.vrednost : v.osnova;
                v.osnova = vneseno;
                vrednost = odstotek(vneseno, p, 2);
            }
            koncaj(v, t, vrednost);
            ovrednotena[i] = 1;
        }
        for (size_t i = 0; i < vr.size(); ++i) {
            if (ovrednotena[i])
                continue;
            Vrstica &v = vr[i];
            const Vp &t = *v.t;
            Z osnova = 0;
            for (size_t j = 0; j < vr.size(); ++j) {
                if (j == i || !ovrednotena[j])
                    continue;
                const Vrstica &c = vr[j];
                bool clan = false;
                if (!t.sk_osnove.empty()) {
                    auto g = m_skOsnov.find(t.sk_osnove);
                    clan = g != m_skOsnov.end() && g->second.count(c.vp);
                } else if (t.ure_proc != "P") {
                    clan = c.t && c.t->ure_proc == "U" && c.t->tip == "R";
                }
                if (clan)
                    osnova += c.vrednost + c.neizplacano;
            }
            v.urna = 0;
            v.osnova = osnova;
            koncaj(v, t, odstotek(osnova, pct(v, t), 2));
            ovrednotena[i] = 1;
        }
        auto nova = [&](const Vp &t, Z vrednost) {
            Vrstica v;
            v.vp = t.sifra;
            v.t = &t;
            v.procent = kSto;
            v.procentPrazen = false;
            v.osnova = vrednost;
            v.nova = true;
            koncaj(v, t, vrednost);
            vr.push_back(std::move(v));
        };

        // Supplementary pension premiums of a salary run.
        std::vector<std::pair<std::string, Z>> premije;
        Z b1 = 0, b2 = 0;
        // Without the payroll-tax scale premiums cannot be worked out, unless the company pays none.
        if (m_tip == "P" && z.pokzavarovan == "D" && (m_odpk.count("61") || !m_davekna.empty())) {
            Z b = 0;
            for (const Vrstica &v : vr)
                b += v.vrednost + v.neizplacano;
            const Z k13 = kod("13");
            Z p = z.pokznesekp > 0 ? z.pokznesekp : kod("01");
            if (p == 0 && kod("02") > 0)
                p = odstotek(b, kod("02"), 2);
            const Z faktor = kSto + kod("20") + (m_odpk.count("61") ? 0 : davekNaPlace(b));
            Z d = 0, manj = 0;
            if (z.pokznesekd > 0)
                d = z.pokznesekd;
            else if (z.pokzneseks > 0)
                d = std::max<Z>(0, z.pokzneseks - p);
            else if (z.pokprocentd > 0)
                d = odstotek(b, k13 > 0 && z.pokprocentd > k13 ? k13 : z.pokprocentd, 2);
            else if (z.pokprocentp > 0) {
                manj = odstotek(b, z.pokprocentp, 2);
                p += odstotek(manj, faktor, 2);
            }
            if (m_odpk.count("60") && d > 0 && z.pokprocentp == 0 && (z.pokznesekd > 0 || z.pokzneseks > 0))
                d = delez(d, kSto, kSto, faktor, 2);
            if (k13 > 0) {
                const Z meja = odstotek(b, k13, 2);
                if (p + d > meja)
                    d = std::max<Z>(0, meja - p);
                if (p > meja)
                    p = meja;
            }
            const Z k11 = kod("11");
            if (k11 > 0 && p + d > k11)
                d = std::max<Z>(0, k11 - p);
            if (p > 0)
                premije.push_back({"P", p});
            if (d > 0)
                premije.push_back({"D", d});
            b1 = b;
            b2 = b - manj;
            auto vrsta = m_odpk.find("30");
            const std::string vp = vrsta == m_odpk.end() ? std::string() : vrsta->second.opis;
            if (vp > "0" && d + manj > 0) {
                auto t = m_vp.find(vp);
                if (t == m_vp.end())
                    throw std::runtime_error("the bare side misses the premium's pay type");
                nova(t->second, -(d + manj));
            }
        }

        // The difference up to the minimum wage, in proportion to the hours.
        if (m_tip == "P" && m_mp > 0 && m_min) {
            Z ure = 0, placa = 0;
            for (const Vrstica &v : vr) {
                if (!v.t)
                    continue;
                if (v.t->ure_proc == "U")
                    ure += v.ur;
                if (!v.t->sk_prisp.empty() && v.t->bon != "M" && v.t->bon != "I")
                    placa += v.vrednost + v.neizplacano;
            }
            Z minimum = m_mp;
            if (m_pppm > 0)
                minimum = std::min(m_mp, delez(m_mp, kSto, ure, m_pppm, 2));
            const Z razlika = zaokrozi(minimum, 2) - placa;
            if (razlika > 0)
                nova(*m_min, razlika);
        }

        // Contributions by code and the line's groups and cost centre.
        using Kljuc = std::tuple<std::string, std::string, std::string, std::string>;
        struct Vsota {
            Z osnova = 0;
            bool placan = true;
            const Prispevek *p = nullptr;
        };
        std::map<Kljuc, Vsota> vsote;
        std::map<std::tuple<std::string, std::string, std::string>, Z> skupine;
        std::map<std::string, Z> poDoh;
        Z obdavcljivo = 0, bruto09 = 0;
        bool obdavcljiv = false;
        for (const Vrstica &v : vr) {
            const std::string &skp = v.kopijaA ? v.sk_prisp : v.t ? v.t->sk_prisp : m_prazno;
            const std::string &skd = v.kopijaA ? v.sk_za_doh : v.t ? v.t->sk_za_doh : m_prazno;
            const Z zn = v.vrednost + v.neizplacano;
            if (!skd.empty()) {
                obdavcljiv = true;
                obdavcljivo += zn;
                poDoh[skd] += zn;
            }
            if (!v.t || (v.t->bon != "M" && v.t->bon != "I"))
                bruto09 += zn;
            if (v.t && v.t->tip == "I")
                throw std::runtime_error("the bare side knows no invalidity pay");
            if (!skp.empty())
                skupine[{skp, skd, v.nalog}] += zn;
        }
        for (const auto &[k, osnova] : skupine) {
            const auto &[skp, skd, nalog] = k;
            auto g = m_skPrisp.find(skp);
            if (g == m_skPrisp.end())
                continue;
            for (const Clan &c : g->second) {
                auto p = m_prisp.find(c.sifra);
                if (p == m_prisp.end() || p->second.tip == "5")
                    continue;
                if (p->second.tip == "6")
                    throw std::runtime_error("the bare side knows no payroll tax");
                if (p->second.ben == "D" && !(z.ben && z.prispevekben == p->second.sifra))
                    continue;
                Vsota &s = vsote[{p->second.sifra, skp, skd, nalog}];
                s.osnova += osnova;
                s.placan = c.placan;
                s.p = &p->second;
            }
        }
        struct VsotaA {
            Z osnova = 0, vrednost = 0, neplacano = 0, olajsava = 0;
        };
        std::map<Kljuc, VsotaA> a;
        for (const VrsticaA &r : vrA) {
            VsotaA &x = a[{r.sifra, r.sk_prisp, r.sk_za_doh, r.nalog}];
            x.osnova += r.osnova;
            x.vrednost += r.vrednost;
            x.neplacano += r.neplacano;
            x.olajsava += r.olajsava;
        }
        auto pisiPrometp = [&](const std::string &sifra, const std::string &tip, Z osnova, Z vrednost,
                               Z neplacano, double procent, const Z *olajsava, const std::string *ben,
                               const std::string &skd, const std::string &skp, const std::string &nalog) {
            stavek("INSERT INTO prometp (delavec, datumo, tipobracuna, obcina, sifra, tip, status, osnova, "
                   "vrednost, neplacano, procent, olajsava, ben, sk_za_doh, sk_prisp, nalog) VALUES "
                   "(?1, ?2, ?3, ?4, ?5, ?6, 'O', ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)",
                   [&](R st) {
                       vBes(st, 1, z.oznaka);
                       vBes(st, 2, m_datumo);
                       vBes(st, 3, m_tip);
                       vBes(st, 4, z.obcina);
                       vBes(st, 5, sifra);
                       vBes(st, 6, tip);
                       vZn(st, 7, osnova);
                       vZn(st, 8, vrednost);
                       vZn(st, 9, neplacano);
                       sqlite3_bind_double(st, 10, procent);
                       if (olajsava)
                           vZn(st, 11, *olajsava);
                       else
                           sqlite3_bind_null(st, 11);
                       if (ben)
                           vBes(st, 12, *ben);
                       else
                           sqlite3_bind_null(st, 12);
                       vBes(st, 13, skd);
                       vBes(st, 14, skp);
                       vBes(st, 15, nalog);
                   });
        };
        Z prispevkiDelavca = 0, zadrzano = 0;
        for (const auto &[k, s] : vsote) {
            const Z mesec = odstotek(s.osnova, s.p->procent, 2);
            Z vrednost = s.placan ? mesec : 0, neplacano = s.placan ? 0 : mesec, osnova = s.osnova;
            const bool delavcev = s.p->tip == "1" || s.p->tip == "3";
            if (delavcev)
                prispevkiDelavca += mesec;
            auto x = a.find(k);
            if (x != a.end()) {
                osnova -= x->second.osnova;
                vrednost -= x->second.vrednost;
                neplacano -= x->second.neplacano;
            }
            if (delavcev)
                zadrzano += vrednost + neplacano;
            pisiPrometp(s.p->sifra, s.p->tip, osnova, vrednost, neplacano, s.p->shranjen, nullptr, &s.p->ben,
                        std::get<2>(k), std::get<1>(k), std::get<3>(k));
        }

        // The income-tax advance.
        if (obdavcljiv) {
            std::string skd;
            Z najvec = 0;
            for (const auto &[sk, zn] : poDoh)
                if (skd.empty() || zn > najvec) {
                    skd = sk;
                    najvec = zn;
                }
            const Z brez = std::max<Z>(0, obdavcljivo - prispevkiDelavca);
            Z osnova = 0, olajsano = 0, akontacija = 0;
            const bool pavsal = z.nerezident && !z.mednarodnaodlocba.empty() && z.stopnjadohodnine > 0 &&
                                z.stopnjadohodnine < 25 * 10000;
            if (z.drugidelodajalec || pavsal) {
                osnova = brez;
                akontacija = odstotek(osnova, z.stopnjadohodnine, 2);
            } else {
                if (m_davek.empty())
                    throw std::runtime_error("the bare side misses the tax scale");
                olajsano = olajsava(z, bruto09);
                osnova = std::max<Z>(0, brez - olajsano);
                akontacija = poLestvici(osnova);
            }
            for (const auto &[k, x] : a)
                if (std::get<0>(k) == "99") {
                    osnova -= x.osnova;
                    olajsano -= x.olajsava;
                    akontacija -= x.vrednost;
                }
            zadrzano += akontacija;
            const double procent = osnova == 0 ? 0.0 : vDouble(akontacija) / vDouble(osnova) * 100.0;
            pisiPrometp("99", "5", osnova, akontacija, 0, procent, &olajsano, nullptr, skd, m_sk01, z.strm);
        }

        // The pay lines.
        Z placa = 0;
        for (const Vrstica &v : vr) {
            if (v.kopijaA)
                continue;
            placa += v.vrednost;
            if (v.nova)
                stavek(
                    "INSERT INTO prometvp (delavec, datumo, vp, ur, procent, vrednost, osnova, neizplacano, "
                    "urna, tock, vredtock, nalog, status, tipobracuna, sk_prisp, sk_za_doh, vneseluporabnik, "
                    "datum_vnosa, uporabnik, datum_spremembe) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, "
                    "?10, "
                    "?11, ?12, 'O', ?13, ?14, ?15, ?16, ?17, ?16, ?17)",
                    [&](R st) {
                        vBes(st, 1, z.oznaka);
                        vBes(st, 2, m_datumo);
                        vBes(st, 3, v.vp);
                        vZn(st, 4, v.ur);
                        vZn(st, 5, v.procent);
                        vZn(st, 6, v.vrednost);
                        vZn(st, 7, v.osnova);
                        vZn(st, 8, v.neizplacano);
                        vZn(st, 9, v.urna);
                        vZn(st, 10, v.tock);
                        vZn(st, 11, m_tocka);
                        vBes(st, 12, v.nalog);
                        vBes(st, 13, m_tip);
                        vBes(st, 14, v.sk_prisp);
                        vBes(st, 15, v.sk_za_doh);
                        vBes(st, 16, m_uporabnik);
                        vBes(st, 17, cas);
                    });
            else
                stavek("UPDATE prometvp SET vredtock = ?1, tipobracuna = ?2, uporabnik = ?3, datum_spremembe "
                       "= ?4, "
                       "vrednost = ?5, osnova = ?6, neizplacano = ?7, urna = ?8, tock = ?9, nalog = ?10, "
                       "status = 'O', sk_prisp = ?11, sk_za_doh = ?12 WHERE kljuc = ?13",
                       [&](R st) {
                           vZn(st, 1, m_tocka);
                           vBes(st, 2, m_tip);
                           vBes(st, 3, m_uporabnik);
                           vBes(st, 4, cas);
                           vZn(st, 5, v.vrednost);
                           vZn(st, 6, v.osnova);
                           vZn(st, 7, v.neizplacano);
                           vZn(st, 8, v.urna);
                           vZn(st, 9, v.tock);
                           vBes(st, 10, v.nalog);
                           vBes(st, 11, v.sk_prisp);
                           vBes(st, 12, v.sk_za_doh);
                           sqlite3_bind_int64(st, 13, v.kljuc);
                       });
        }
        if (dodatki)
            stavek("UPDATE prometd SET status = 'O', tipobracuna = ?1, uporabnik = ?2, datum_spremembe = ?3 "
                   "WHERE delavec = ?4 AND datumo = ?5",
                   [&](R st) {
                       vBes(st, 1, m_tip);
                       vBes(st, 2, m_uporabnik);
                       vBes(st, 3, cas);
                       vBes(st, 4, z.oznaka);
                       vBes(st, 5, m_datumo);
                   });
        for (const auto &[placnik, zn] : premije)
            stavek("INSERT INTO odpp (delavec, datum, znesek, placnik, nalog, b1, b2, r1, r2, uporabnik, "
                   "datum_spremembe) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, 0, 0, ?8, ?9)",
                   [&](R st) {
                       vBes(st, 1, z.oznaka);
                       vBes(st, 2, m_datumo);
                       vZn(st, 3, zn);
                       vBes(st, 4, placnik);
                       vBes(st, 5, z.strm);
                       vZn(st, 6, b1);
                       vZn(st, 7, b2);
                       vBes(st, 8, m_uporabnik);
                       vBes(st, 9, cas);
                   });

        // Deductions from the net.
        if (!m_odtegljaji)
            return;
        const Z neto = placa - zadrzano;
        for (const Odteg &o : odtegljaji) {
            auto vrsta = m_odteg.find(o.sifra);
            if (vrsta == m_odteg.end())
                continue;
            Z placano = o.placano, odteg = 0;
            long long pobrokov = o.pobrokov;
            const char *aktiven = "D";
            const std::string &tip = vrsta->second;
            if (tip == "1") {
                odteg = odstotek(neto, o.procent, 2);
            } else if (tip == "2") {
                if (o.obrokov > pobrokov) {
                    odteg = o.znesek;
                    if (pobrokov + 1 == o.obrokov)
                        aktiven = "N";
                }
            } else if (tip == "3") {
                if (o.osnova > 0 && placano < o.osnova) {
                    odteg = o.znesek;
                    if (placano + o.znesek >= o.osnova) {
                        odteg = o.osnova - placano;
                        aktiven = "N";
                    }
                }
            } else if (tip == "4") {
                odteg = o.znesek;
            } else if (tip == "5") {
                odteg = odstotek(placa, o.procent, 2);
            } else if (tip == "6") {
                odteg = odstotek(o.osnova, o.procent, 2);
            }
            if (odteg <= 0)
                continue;
            placano += odteg;
            ++pobrokov;
            stavek("UPDATE odtegdel SET placano = ?1, pobrokov = ?2, aktiven = ?3 WHERE KLJUC = ?4",
                   [&](R st) {
                       vZn(st, 1, placano);
                       sqlite3_bind_int64(st, 2, pobrokov);
                       sqlite3_bind_text(st, 3, aktiven, 1, SQLITE_STATIC);
                       sqlite3_bind_int64(st, 4, o.kljuc);
                   });
            stavek("INSERT INTO prometo (delavec, datumo, status, tipobracuna, vrednost, sifra, prejemnik, "
                   "STEVILKA, nalog, kljucodteg) VALUES (?1, ?2, 'O', ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
                   [&](R st) {
                       vBes(st, 1, z.oznaka);
                       vBes(st, 2, m_datumo);
                       vBes(st, 3, m_tip);
                       vZn(st, 4, odteg);
                       vBes(st, 5, o.sifra);
                       vBes(st, 6, o.prejemnik);
                       vBes(st, 7, o.stevilka);
                       vBes(st, 8, z.strm);
                       sqlite3_bind_int64(st, 9, o.kljuc);
                   });
        }
    }

    sqlite3 *m_h = nullptr;
    std::string m_pot;
    std::map<std::string, sqlite3_stmt *> m_stavki;
    std::string m_datumo, m_uporabnik, m_tip, m_nacin, m_cas;
    const std::string m_prazno, m_sk01 = "01";
    std::time_t m_sekunda = -1;
    Z m_tocka = 0, m_mp = 0, m_pppm = 0;
    bool m_odtegljaji = false;
    std::map<std::string, Vp> m_vp;
    const Vp *m_min = nullptr;
    std::unordered_map<std::string, std::set<std::string>> m_skOsnov;
    std::unordered_map<std::string, std::vector<Clan>> m_skPrisp;
    std::unordered_map<std::string, Prispevek> m_prisp;
    std::vector<Razred> m_davek, m_davekna;
    std::unordered_map<std::string, Olajsava> m_olajsave;
    std::unordered_map<std::string, std::string> m_odteg;
    std::unordered_map<std::string, Pk> m_odpk;
};

} // namespace goliobracun
