#pragma once
// A statement prepared once on the payroll connection and run many times with
// bound values: the calculation runs the same few statements for every
// employee. On SQLite the statement stays compiled on the connection's
// handle; on other back ends each run goes through the connection. Kept apart
// from the connection's own statement cache on purpose: that path finds a
// statement by its text and converts every value through the schema's column
// types, which costs the calculation of a run about 1.7 times the work.

#include "Money.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

struct sqlite3_stmt;

namespace db
{
class Connection;
}

namespace payroll::calc
{

// One value for a statement, kept by its own type: an employee's statements bind
// some hundred values each, and a variant list around them costs more than the binding.
// A QByteArray is UTF-8 text (values that recur in every run, converted once);
// monostate is Null; a QVariant is bound as the connection binds it.
using Vrednost = std::variant<std::monostate, qlonglong, double, Money, QString, QByteArray, QVariant>;

class Stavek;

// A row of a query's result, read where it lies. The values are those Stavek::beri gives.
class Celice
{
public:
    QVariant vrednost(int i) const;
    bool jeNull(int i) const;
    qlonglong celo(int i) const { return vrednost(i).toLongLong(); }
    // As znesek() and besedilo() of Sifranti.h read vrednost(i).
    Money znesek(int i) const;
    QString besedilo(int i) const;

private:
    friend class Stavek;
    sqlite3_stmt *m_st = nullptr;
    Stavek *m_stavek = nullptr;
    const QVector<QVariant> *m_vrstica = nullptr;
};

class Stavek
{
public:
    // `sql` is plain SQL that both back ends read alike (values only as `?`).
    Stavek(db::Connection &cn, const QString &sql);
    ~Stavek();
    Stavek(const Stavek &) = delete;
    Stavek &operator=(const Stavek &) = delete;

    // Values: as Connection binds them; a QByteArray is UTF-8 text (bound without
    // converting it, for values that recur in every run).
    // Runs with the values; returns the rows changed. Throws db::DbError.
    int izvedi(const QVariantList &vrednosti = {});
    // Runs a query; stored dates come back as text, numbers as numbers.
    QList<QVector<QVariant>> beri(const QVariantList &vrednosti = {});

    // Values that stay the same over many runs (an employee's time stamp, the run's
    // kind): they are the statement's first parameters, bound once on SQLite, and the
    // values of each run follow them. Texts are kept as UTF-8 until the next call.
    template <class... A> void stalne(const A &...a)
    {
        m_stalne.clear();
        (m_stalne.push_back(stalna(a)), ...);
        m_stalneVezane = false;
    }

    // The same with the values as they are (qlonglong, int, double, Money, QString,
    // QByteArray, QVariant, Vrednost): nothing is wrapped or copied on SQLite.
    template <class... A> int izvedi(const A &...a)
    {
        if (!naSqlite())
            return izvediDrugje({varianta(a)...});
        zacni();
        int k = int(m_stalne.size());
        (vezi(++k, a), ...);
        return koncaj();
    }
    // `skupnih` values first, then `n` more (see VnosVrstic).
    int izvediVrednosti(const Vrednost *skupne, int skupnih, const Vrednost *vrednosti, int n);
    // Runs a query and hands each row to `naVrstico(const Celice &)`.
    template <class F, class... A> void beri(F &&naVrstico, const A &...a)
    {
        if (!naSqlite()) {
            for (const QVector<QVariant> &r : beriDrugje({varianta(a)...})) {
                Celice c;
                c.m_vrstica = &r;
                naVrstico(std::as_const(c));
            }
            return;
        }
        zacni();
        int k = int(m_stalne.size());
        (vezi(++k, a), ...);
        vezaneBesede();
        Celice c;
        c.m_st = m_st;
        c.m_stavek = this;
        while (korak())
            naVrstico(std::as_const(c));
    }

private:
    bool naSqlite() const;
    void pripravi();
    // Before the values of a run: the statement reset, the texts of the last run forgotten.
    void zacni();
    void vezi(int k, std::monostate);
    void vezi(int k, qlonglong v);
    void vezi(int k, int v) { vezi(k, qlonglong(v)); }
    void vezi(int k, double v);
    void vezi(int k, Money v);
    void vezi(int k, const QString &v);
    void vezi(int k, const QByteArray &v);
    void vezi(int k, const QVariant &v);
    void vezi(int k, const Vrednost &v);
    // Binds the texts converted for this run (their buffer no longer moves).
    void vezaneBesede();
    // Steps once; false when done (reset), throws on an error (reset).
    bool korak();
    // Why the step that returned `rc` failed, as the database says it.
    QString razlog(int rc) const;
    // Binds the texts, steps to the end and returns the rows changed.
    int koncaj();

    static Vrednost stalna(qlonglong v) { return v; }
    static Vrednost stalna(double v) { return v; }
    static Vrednost stalna(Money v) { return v; }
    static Vrednost stalna(const QByteArray &v) { return v; }
    static Vrednost stalna(const QString &v) { return v.toUtf8(); }
    static QVariant varianta(std::monostate) { return QVariant(); }
    static QVariant varianta(qlonglong v) { return QVariant(v); }
    static QVariant varianta(int v) { return QVariant(v); }
    static QVariant varianta(double v) { return QVariant(v); }
    static QVariant varianta(Money v) { return v.toVariant(); }
    static QVariant varianta(const QString &v) { return QVariant(v); }
    // Other back ends bind through the connection, where bytes would be a binary value.
    static QVariant varianta(const QByteArray &v) { return QVariant(QString::fromUtf8(v)); }
    static QVariant varianta(const QVariant &v);
    static QVariant varianta(const Vrednost &v);
    QVariantList sStalnimi(const QVariantList &vrednosti) const;
    int izvediDrugje(const QVariantList &vrednosti);
    QList<QVector<QVariant>> beriDrugje(const QVariantList &vrednosti);

    db::Connection &m_cn;
    QString m_sql;
    sqlite3_stmt *m_st = nullptr;
    // Texts converted to UTF-8 for the current run, bound once all are in.
    std::string m_besedila;
    struct Besedilo {
        int k;
        size_t od, dolzina;
    };
    std::vector<Besedilo> m_cakajo;
    std::vector<Vrednost> m_stalne;
    bool m_stalneVezane = false;

    // The texts read last in each column: codes recur from row to row and from
    // employee to employee, and a text found here is shared, not decoded again.
    friend class Celice;
    struct Znano {
        std::string utf8;
        QString besedilo; // trimmed
    };
    std::vector<std::vector<Znano>> m_znano;
    QString besediloStolpca(int i, const char *utf8, int n);
};

} // namespace payroll::calc

namespace payroll::calc
{

// An INSERT of one row run for many rows at once: on SQLite as one statement
// of up to 64 rows (fewer runs of the statement machinery per employee),
// elsewhere row by row. The first `skupnih` values are the same in every row
// (an employee's number, the run): on SQLite they are bound once for all rows.
// With `skupneVGlavi` the shared values are instead the `skupnih` bare `?` of
// `glava`, and `konec` follows the rows: an UPDATE ... FROM (VALUES ...) AS v
// of many rows, which only SQLite reads (elsewhere the caller runs its own
// statement row by row).
class VnosVrstic
{
public:
    // `glava` "INSERT INTO t (a, b) VALUES ", `vrstica` "(?, ?)".
    VnosVrstic(db::Connection &cn, const QString &glava, const QString &vrstica, int skupnih = 0,
               const QString &konec = QString(), bool skupneVGlavi = false);
    ~VnosVrstic();
    // The values the rows share, before the rows are added.
    template <class... A> void skupne(const A &...a)
    {
        m_skupne.clear();
        (m_skupne.emplace_back(a), ...);
    }
    // A row's values other than the shared ones, as Stavek::izvedi takes them (int as qlonglong).
    template <class... A> void dodaj(const A &...a)
    {
        (m_vrednosti.emplace_back(a), ...);
        ++m_vrstic;
    }
    // Writes the rows collected and forgets them, also when it fails. Throws db::DbError.
    void izvedi();
    void pocisti();

private:
    Stavek &zaVrstic(int n);
    db::Connection &m_cn;
    QString m_glava, m_vrstica, m_konec;
    bool m_skupneVGlavi = false;
    std::vector<Vrednost> m_skupne, m_vrednosti;
    int m_skupnih = 0, m_vrstic = 0, m_polj = 0;
    std::map<int, std::unique_ptr<Stavek>> m_stavki;
};

} // namespace payroll::calc
