#pragma once
// The bare side of a step that reads and writes what ours does: ours runs the step once more, untimed, and
// SQLite reports every statement it starts, with its parameters; the bare side runs the same statements with
// the same parameters on a copy of the databases as they stood before the step, through prepared statements
// on handles of its own (the program's collation and functions registered), every column of every row read.
// Between the statements it does what the step does besides SQL (drawing a page, writing a file) from marks
// ours leaves in the same stream.

#include "GoleBaze.h"
#include "db/SqliteFunctions.h"

#include <QFile>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace ponovitev
{

struct Vrednost {
    int tip = SQLITE_NULL;
    qint64 i = 0;
    double d = 0;
    std::string s; // text or blob bytes
};

// One statement started by ours (povezava >= 0), or a mark of other work (povezava < 0, its number in
// znamka).
struct Izveden {
    int povezava = -1;
    int predloga = -1;
    int znamka = 0;
    std::string razsirjen;
};

// A file of the databases: the connection and schema it is reached through, its path.
struct Datoteka {
    int povezava;
    std::string shema, pot;
};

inline std::vector<Datoteka> datoteke(const std::vector<sqlite3 *> &h)
{
    std::vector<Datoteka> d;
    for (size_t k = 0; k < h.size(); ++k) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(h[k], "PRAGMA database_list", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const std::string shema = reinterpret_cast<const char *>(sqlite3_column_text(st, 1));
            const unsigned char *p = sqlite3_column_text(st, 2);
            if (!p || !*p)
                continue;
            d.push_back({int(k), shema, reinterpret_cast<const char *>(p)});
        }
        sqlite3_finalize(st);
    }
    return d;
}

// The statements of a step on the program's connections, recorded while ours runs it.
class Snemalnik
{
public:
    std::vector<std::string> predloge;
    std::vector<Izveden> izvedeni;

    explicit Snemalnik(std::vector<sqlite3 *> h) : m_h(std::move(h)), m_ctx(m_h.size()) {}
    ~Snemalnik() { ustavi(); }
    void zacni()
    {
        for (size_t k = 0; k < m_h.size(); ++k) {
            m_ctx[k] = {this, int(k)};
            sqlite3_trace_v2(m_h[k], SQLITE_TRACE_STMT, &Snemalnik::sled, &m_ctx[k]);
        }
    }
    void ustavi()
    {
        for (sqlite3 *h : m_h)
            sqlite3_trace_v2(h, 0, nullptr, nullptr);
    }
    void znamka(int z) { izvedeni.push_back({-1, -1, z, {}}); }

private:
    struct Ctx {
        Snemalnik *s;
        int k;
    };
    static int sled(unsigned, void *c, void *p, void *x)
    {
        const char *t = static_cast<const char *>(x);
        if (t && t[0] == '-' && t[1] == '-')
            return 0; // a trigger's own statements run again with the statement that fires it
        auto *ctx = static_cast<Ctx *>(c);
        auto *st = static_cast<sqlite3_stmt *>(p);
        Snemalnik &s = *ctx->s;
        const std::string sql = sqlite3_sql(st);
        auto it = s.m_indeks.find(sql);
        if (it == s.m_indeks.end()) {
            it = s.m_indeks.emplace(sql, int(s.predloge.size())).first;
            s.predloge.push_back(sql);
        }
        char *e = sqlite3_expanded_sql(st);
        s.izvedeni.push_back({ctx->k, it->second, 0, e ? std::string(e) : sql});
        sqlite3_free(e);
        return 0;
    }
    std::vector<sqlite3 *> m_h;
    std::vector<Ctx> m_ctx;
    std::unordered_map<std::string, int> m_indeks;
};

// A literal of the expanded text at `j` (NULL, a number, 'text', x'blob').
inline bool literal(const std::string &e, size_t &j, Vrednost &v)
{
    if (e.compare(j, 4, "NULL") == 0) {
        v.tip = SQLITE_NULL;
        j += 4;
        return true;
    }
    if (j < e.size() && e[j] == '\'') {
        v.tip = SQLITE_TEXT;
        for (++j; j < e.size(); ++j) {
            if (e[j] == '\'') {
                if (j + 1 < e.size() && e[j + 1] == '\'') {
                    v.s += '\'';
                    ++j;
                    continue;
                }
                ++j;
                return true;
            }
            v.s += e[j];
        }
        return false;
    }
    if (e.compare(j, 2, "x'") == 0) {
        v.tip = SQLITE_BLOB;
        for (j += 2; j + 1 < e.size() && e[j] != '\''; j += 2)
            v.s += char(std::strtol(e.substr(j, 2).c_str(), nullptr, 16));
        return j < e.size() && e[j++] == '\'';
    }
    size_t k = j;
    bool realno = false;
    while (k < e.size() &&
           (std::isdigit(static_cast<unsigned char>(e[k])) || std::strchr("+-.eEInfa", e[k]))) {
        realno = realno || !(std::isdigit(static_cast<unsigned char>(e[k])) || (k == j && e[k] == '-'));
        ++k;
    }
    if (k == j)
        return false;
    const std::string n = e.substr(j, k - j);
    if (realno) {
        v.tip = SQLITE_FLOAT;
        v.d = std::strtod(n.c_str(), nullptr);
    } else {
        v.tip = SQLITE_INTEGER;
        v.i = std::strtoll(n.c_str(), nullptr, 10);
    }
    j = k;
    return true;
}

// The parameters of a statement, taken back out of its expanded text by the text it was prepared from.
inline bool parametri(const std::string &t, const std::string &e, std::vector<Vrednost> &p)
{
    size_t i = 0, j = 0;
    int zadnji = 0;
    while (i < t.size()) {
        const char c = t[i];
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            const char konec = c == '[' ? ']' : c;
            size_t k = i + 1;
            while (k < t.size()) {
                if (t[k] == konec) {
                    if (konec != ']' && k + 1 < t.size() && t[k + 1] == konec) {
                        k += 2;
                        continue;
                    }
                    break;
                }
                ++k;
            }
            const size_t n = std::min(k + 1, t.size()) - i;
            if (e.compare(j, n, t, i, n) != 0)
                return false;
            i += n;
            j += n;
            continue;
        }
        if (c == '?') {
            size_t k = i + 1;
            while (k < t.size() && std::isdigit(static_cast<unsigned char>(t[k])))
                ++k;
            const int n = k > i + 1 ? std::atoi(t.substr(i + 1, k - i - 1).c_str()) : zadnji + 1;
            zadnji = std::max(zadnji, n);
            Vrednost v;
            if (!literal(e, j, v))
                return false;
            if (int(p.size()) < n)
                p.resize(size_t(n));
            p[size_t(n - 1)] = std::move(v);
            i = k;
            continue;
        }
        if ((c == ':' || c == '@' || c == '$') && i + 1 < t.size() &&
            (std::isalpha(static_cast<unsigned char>(t[i + 1])) || t[i + 1] == '_'))
            return false; // named parameters: the program binds by position
        if (j >= e.size() || e[j] != c)
            return false;
        ++i;
        ++j;
    }
    return j == e.size();
}

// The bare side's copy of the databases and its handles, one per connection of ours, each with the same
// files attached under the same names, the same temporary objects and settings.
class Goli
{
public:
    // Copies every file the handles reach into `mapa` (existing), as they stand now.
    Goli(const std::vector<sqlite3 *> &nasi, const QString &mapa)
    {
        const auto d = datoteke(nasi);
        std::map<std::string, std::string> kopije; // original path -> copy
        for (const Datoteka &f : d) {
            if (kopije.count(f.pot))
                continue;
            const std::string pot =
                (mapa + "/" + QString::number(kopije.size()) + ".db").toUtf8().toStdString();
            sqlite3 *k = nullptr;
            sqlite3_open(pot.c_str(), &k);
            golebaze::varnostnaKopija(k, "main", nasi[size_t(f.povezava)], f.shema.c_str());
            sqlite3_close(k);
            kopije[f.pot] = pot;
            m_kopije.push_back({f.povezava, f.shema, pot});
        }
        for (size_t k = 0; k < nasi.size(); ++k) {
            sqlite3 *h = nullptr;
            for (const Datoteka &f : d)
                if (f.povezava == int(k) && f.shema == "main") {
                    sqlite3_open_v2(kopije[f.pot].c_str(), &h, SQLITE_OPEN_READWRITE, nullptr);
                    m_glavne[int(k)] = kopije[f.pot];
                }
            if (!h)
                sqlite3_open(":memory:", &h);
            db::registerAccessFunctions(h, nullptr);
            for (const Datoteka &f : d)
                if (f.povezava == int(k) && f.shema != "main" && f.shema != "temp") {
                    const std::string a = "ATTACH DATABASE '" + kopije[f.pot] + "' AS \"" + f.shema + "\"";
                    sqlite3_exec(h, a.c_str(), nullptr, nullptr, nullptr);
                }
            // The connection's settings and its temporary objects (the linked tables' views).
            for (const char *pragma : {"journal_mode", "synchronous", "cache_size", "temp_store",
                                       "foreign_keys", "case_sensitive_like"}) {
                sqlite3_stmt *st = nullptr;
                if (sqlite3_prepare_v2(nasi[k], (std::string("PRAGMA main.") + pragma).c_str(), -1, &st,
                                       nullptr) == SQLITE_OK &&
                    sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0)) {
                    const std::string s = std::string("PRAGMA main.") + pragma + " = " +
                                          reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
                    sqlite3_exec(h, s.c_str(), nullptr, nullptr, nullptr);
                }
                sqlite3_finalize(st);
            }
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(nasi[k],
                               "SELECT sql FROM temp.sqlite_master WHERE sql IS NOT NULL ORDER BY "
                               "type = 'index', rowid",
                               -1, &st, nullptr);
            while (sqlite3_step(st) == SQLITE_ROW) {
                std::string s = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
                const size_t p = s.find(' ');
                s.insert(p == std::string::npos ? 0 : p + 1, "TEMP ");
                sqlite3_exec(h, s.c_str(), nullptr, nullptr, nullptr);
            }
            sqlite3_finalize(st);
            m_h.push_back(h);
        }
    }
    ~Goli()
    {
        for (auto &[k, st] : m_stavki)
            sqlite3_finalize(st);
        for (sqlite3 *h : m_h)
            sqlite3_close(h);
    }
    // The copies put back under ours (their connections, their schemas): the step undone for its timed run.
    static void povrni(const std::vector<sqlite3 *> &nasi, const Goli &g)
    {
        for (const Datoteka &f : g.m_kopije) {
            sqlite3 *k = nullptr;
            sqlite3_open_v2(f.pot.c_str(), &k, SQLITE_OPEN_READONLY, nullptr);
            golebaze::varnostnaKopija(nasi[size_t(f.povezava)], f.shema.c_str(), k, "main");
            sqlite3_close(k);
        }
    }

    // What the bare side runs: each recorded statement with its parameters parsed beforehand.
    struct Korak {
        int povezava, predloga, znamka;
        std::vector<Vrednost> p;
        std::string besedilo; // when the parameters could not be taken back: the expanded text itself
    };
    static std::vector<Korak> nacrt(const Snemalnik &s)
    {
        std::vector<Korak> n;
        n.reserve(s.izvedeni.size());
        for (const Izveden &x : s.izvedeni) {
            Korak k{x.povezava, x.predloga, x.znamka, {}, {}};
            if (x.povezava >= 0 && !parametri(s.predloge[size_t(x.predloga)], x.razsirjen, k.p))
                k.besedilo = x.razsirjen;
            n.push_back(std::move(k));
        }
        return n;
    }

    // Every row of the statement read, each column by its type; the rows' count.
    int beri(sqlite3_stmt *st, int predloga = -1)
    {
        int n = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const int stolpcev = sqlite3_column_count(st);
            for (int c = 0; c < stolpcev; ++c)
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER:
                    m_vsota += sqlite3_column_int64(st, c);
                    break;
                case SQLITE_FLOAT:
                    m_vsota += qint64(sqlite3_column_double(st, c));
                    break;
                case SQLITE_TEXT:
                    m_vsota += sqlite3_column_text(st, c)[0];
                    m_vsota += sqlite3_column_bytes(st, c);
                    break;
                case SQLITE_BLOB:
                    sqlite3_column_blob(st, c);
                    m_vsota += sqlite3_column_bytes(st, c);
                    break;
                default:
                    break;
                }
            if (vrstica)
                vrstica(predloga, st);
            ++n;
        }
        return n;
    }

    // The steps in order; a mark calls `znamka`.
    template <typename Znamka> void izvedi(const std::vector<Korak> &nacrt, const Snemalnik &s, Znamka znamka)
    {
        for (const Korak &k : nacrt) {
            if (k.povezava < 0) {
                znamka(k.znamka);
                continue;
            }
            sqlite3 *h = m_h[size_t(k.povezava)];
            if (!k.besedilo.empty()) {
                sqlite3_stmt *st = nullptr;
                if (sqlite3_prepare_v2(h, k.besedilo.c_str(), -1, &st, nullptr) == SQLITE_OK)
                    beri(st, k.predloga);
                sqlite3_finalize(st);
                continue;
            }
            sqlite3_stmt *&st = m_stavki[{k.povezava, k.predloga}];
            if (!st && sqlite3_prepare_v2(h, s.predloge[size_t(k.predloga)].c_str(), -1, &st, nullptr) !=
                           SQLITE_OK) {
                sqlite3_finalize(st);
                st = nullptr;
                continue;
            }
            for (size_t i = 0; i < k.p.size(); ++i) {
                const Vrednost &v = k.p[i];
                const int n = int(i) + 1;
                switch (v.tip) {
                case SQLITE_INTEGER:
                    sqlite3_bind_int64(st, n, v.i);
                    break;
                case SQLITE_FLOAT:
                    sqlite3_bind_double(st, n, v.d);
                    break;
                case SQLITE_TEXT:
                    sqlite3_bind_text(st, n, v.s.data(), int(v.s.size()), SQLITE_STATIC);
                    break;
                case SQLITE_BLOB:
                    sqlite3_bind_blob(st, n, v.s.data(), int(v.s.size()), SQLITE_STATIC);
                    break;
                default:
                    sqlite3_bind_null(st, n);
                }
            }
            beri(st, k.predloga);
            sqlite3_reset(st);
        }
    }
    // The copy of the main file of ours' connection `povezava`.
    std::string pot(int povezava) const
    {
        const auto it = m_glavne.find(povezava);
        return it == m_glavne.end() ? std::string() : it->second;
    }
    // Rows changed through the bare handles so far.
    qint64 spremenjenih() const
    {
        qint64 n = 0;
        for (sqlite3 *h : m_h)
            n += sqlite3_total_changes64(h);
        return n;
    }
    // Called with every row read, after its columns were read, with the number of the statement's text in
    // the recording (a file's records are made from them).
    std::function<void(int predloga, sqlite3_stmt *)> vrstica;

private:
    std::vector<Datoteka> m_kopije;
    std::map<int, std::string> m_glavne;
    std::vector<sqlite3 *> m_h;
    std::map<std::pair<int, int>, sqlite3_stmt *> m_stavki;
    qint64 m_vsota = 0;
};

inline qint64 spremenjenih(const std::vector<sqlite3 *> &h)
{
    qint64 n = 0;
    for (sqlite3 *x : h)
        n += sqlite3_total_changes64(x);
    return n;
}

} // namespace ponovitev
