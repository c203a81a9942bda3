#pragma once
// The month benchmark's bare sides work on copies of the program's four database files as they stood before
// the step, through handles of their own (the program's collation and SQL functions registered, so that they
// sort and sum as ours does), and the rows both sides wrote are compared by content afterwards: every table
// of every file read whole, each row hashed (but for the clock's time of its writing), the rows a side
// inserted, changed or deleted found against the table as it was before the step.

#include "db/SqliteFunctions.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace golebaze
{

// The bare side's handles of its copies: RV.MDB, ZUBSIF.MDB, PARTNER.MDB and GK.MDB, in that order.
struct Baze {
    sqlite3 *rv = nullptr, *zub = nullptr, *partner = nullptr, *gk = nullptr;
    std::vector<std::string> poti;
    sqlite3 *h(size_t i) const
    {
        sqlite3 *const v[] = {rv, zub, partner, gk};
        return v[i];
    }
};

// A schema of one handle copied whole onto a schema of another (SQLite's online backup).
inline void varnostnaKopija(sqlite3 *cilj, const char *ciljShema, sqlite3 *vir, const char *virShema)
{
    sqlite3_backup *b = sqlite3_backup_init(cilj, ciljShema, vir, virShema);
    if (!b)
        throw std::runtime_error(sqlite3_errmsg(cilj));
    sqlite3_backup_step(b, -1);
    if (sqlite3_backup_finish(b) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(cilj));
}

// The files of ours' handles (their main schemas) copied into `mapa` and opened for the bare side, with the
// journal and sync settings ours' connections use.
class Kopije
{
public:
    Kopije(const std::vector<sqlite3 *> &nasi, const QString &mapa)
    {
        sqlite3 **cilji[] = {&m_b.rv, &m_b.zub, &m_b.partner, &m_b.gk};
        for (size_t k = 0; k < nasi.size() && k < 4; ++k) {
            const std::string pot = (mapa + "/" + QString::number(k) + ".db").toUtf8().toStdString();
            sqlite3 *h = nullptr;
            sqlite3_open(pot.c_str(), &h);
            varnostnaKopija(h, "main", nasi[k], "main");
            db::registerAccessFunctions(h, nullptr);
            for (const char *pragma : {"journal_mode", "synchronous", "cache_size", "temp_store"}) {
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
            *cilji[k] = h;
            m_b.poti.push_back(pot);
        }
    }
    ~Kopije()
    {
        for (size_t k = 0; k < 4; ++k)
            sqlite3_close_v2(m_b.h(k));
    }
    Kopije(const Kopije &) = delete;
    Kopije &operator=(const Kopije &) = delete;
    Baze &baze() { return m_b; }
    // Rows changed through the bare handles so far.
    qint64 spremenjenih() const
    {
        qint64 n = 0;
        for (size_t k = 0; k < 4; ++k)
            if (m_b.h(k))
                n += sqlite3_total_changes64(m_b.h(k));
        return n;
    }

private:
    Baze m_b;
};

// ---- the rows by content ---------------------------------------------------------------------------------

// Every table of a file: its rows' hashes, sorted.
using Odtis = std::map<std::string, std::vector<std::uint64_t>>;

inline std::uint64_t mesaj(std::uint64_t h, const void *p, size_t n)
{
    const auto *b = static_cast<const unsigned char *>(p);
    for (size_t i = 0; i < n; ++i) {
        h ^= b[i];
        h *= 0x100000001b3ULL;
    }
    return h;
}

inline Odtis odtis(sqlite3 *h)
{
    Odtis o;
    std::vector<std::string> tabele;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(h, "SELECT name FROM main.sqlite_master WHERE type = 'table' ORDER BY name", -1, &st,
                       nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        tabele.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const std::string &t : tabele) {
        std::string q = "SELECT * FROM main.\"" + t + "\"";
        if (sqlite3_prepare_v2(h, q.c_str(), -1, &st, nullptr) != SQLITE_OK)
            continue;
        auto &v = o[t];
        // The times a row was entered and written are the clock's, never the same in two runs: left out.
        std::vector<int> stolpci;
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            if (sqlite3_stricmp(sqlite3_column_name(st, c), "datum_spremembe") != 0 &&
                sqlite3_stricmp(sqlite3_column_name(st, c), "datum_vnosa") != 0)
                stolpci.push_back(c);
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::uint64_t x = 0xcbf29ce484222325ULL;
            for (const int c : stolpci) {
                const unsigned char tip = static_cast<unsigned char>(sqlite3_column_type(st, c));
                x = mesaj(x, &tip, 1);
                if (tip == SQLITE_INTEGER) {
                    const qint64 i = sqlite3_column_int64(st, c);
                    x = mesaj(x, &i, sizeof i);
                } else if (tip == SQLITE_FLOAT) {
                    const double d = sqlite3_column_double(st, c);
                    x = mesaj(x, &d, sizeof d);
                } else if (tip != SQLITE_NULL) {
                    const void *p = tip == SQLITE_TEXT ? static_cast<const void *>(sqlite3_column_text(st, c))
                                                       : sqlite3_column_blob(st, c);
                    const int n = sqlite3_column_bytes(st, c);
                    x = mesaj(x, &n, sizeof n);
                    x = mesaj(x, p, size_t(n));
                }
            }
            v.push_back(x);
        }
        sqlite3_finalize(st);
        std::sort(v.begin(), v.end());
    }
    return o;
}

// The rows of `po` not in `pred` and those of `pred` not in `po` (inserted or changed, deleted or changed).
inline size_t razlika(const std::vector<std::uint64_t> &pred, const std::vector<std::uint64_t> &po)
{
    size_t n = 0, i = 0, j = 0;
    while (i < pred.size() || j < po.size()) {
        if (j == po.size() || (i < pred.size() && pred[i] < po[j])) {
            ++n;
            ++i;
        } else if (i == pred.size() || po[j] < pred[i]) {
            ++n;
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    return n;
}

// Both sides' files compared after a step: the rows each wrote, and the tables where they differ.
struct Primerjava {
    size_t nasih = 0, golih = 0;
    std::vector<std::string> razlicne; // "file.table: ours N rows written, bare M"
};

inline void primerjaj(const std::string &datoteka, const Odtis &pred, const Odtis &nasi, const Odtis &goli,
                      Primerjava &p)
{
    static const std::vector<std::uint64_t> prazna;
    auto v = [](const Odtis &o, const std::string &t) -> const std::vector<std::uint64_t> & {
        const auto it = o.find(t);
        return it == o.end() ? prazna : it->second;
    };
    std::vector<std::string> tabele;
    for (const Odtis *o : {&pred, &nasi, &goli})
        for (const auto &[t, r] : *o)
            tabele.push_back(t);
    std::sort(tabele.begin(), tabele.end());
    tabele.erase(std::unique(tabele.begin(), tabele.end()), tabele.end());
    for (const std::string &t : tabele) {
        const size_t n = razlika(v(pred, t), v(nasi, t)), g = razlika(v(pred, t), v(goli, t));
        p.nasih += n;
        p.golih += g;
        if (v(nasi, t) != v(goli, t))
            p.razlicne.push_back(datoteka + "." + t + ": ours " + std::to_string(n) + " rows written, bare " +
                                 std::to_string(g) + ", " + std::to_string(razlika(v(nasi, t), v(goli, t))) +
                                 " differ");
    }
}

// ---- small helpers the bare sides share ------------------------------------------------------------------

inline sqlite3_stmt *pripravi(sqlite3 *h, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(h)) + " in " + sql);
    return st;
}

inline void izvedi(sqlite3 *h, const char *sql)
{
    char *e = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &e) != SQLITE_OK) {
        const std::string s = e ? e : "?";
        sqlite3_free(e);
        throw std::runtime_error(s + " in " + sql);
    }
}

// A statement's step that must finish it (a write).
inline void koncaj(sqlite3 *h, sqlite3_stmt *st)
{
    if (sqlite3_step(st) != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(h));
    sqlite3_reset(st);
}

// A prepared statement finalized at the end of its scope.
class Stavek
{
public:
    Stavek(sqlite3 *h, const char *sql) : m_h(h), m_st(pripravi(h, sql)) {}
    ~Stavek() { sqlite3_finalize(m_st); }
    Stavek(const Stavek &) = delete;
    Stavek &operator=(const Stavek &) = delete;
    operator sqlite3_stmt *() const { return m_st; }
    bool vrstica() { return sqlite3_step(m_st) == SQLITE_ROW; }
    void koncaj() { golebaze::koncaj(m_h, m_st); }
    void ponastavi()
    {
        sqlite3_reset(m_st);
        sqlite3_clear_bindings(m_st);
    }
    Stavek &tekst(int i, const std::string &s)
    {
        sqlite3_bind_text(m_st, i, s.data(), int(s.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Stavek &realno(int i, double d)
    {
        sqlite3_bind_double(m_st, i, d);
        return *this;
    }
    Stavek &celo(int i, qint64 n)
    {
        sqlite3_bind_int64(m_st, i, n);
        return *this;
    }
    Stavek &nic(int i)
    {
        sqlite3_bind_null(m_st, i);
        return *this;
    }

private:
    sqlite3 *m_h;
    sqlite3_stmt *m_st;
};

} // namespace golebaze
