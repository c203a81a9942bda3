#pragma once
// A statement prepared once on the payroll connection and run many times with
// bound values: the calculation runs the same few statements for every
// employee. On SQLite the statement stays compiled on the connection's
// handle; on other back ends each run goes through the connection. Kept apart
// from the connection's own statement cache on purpose: that path finds a
// statement by its text and converts every value through the schema's column
// types, which costs the calculation of a run about 1.7 times the work.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVarLengthArray>
#include <QVariant>
#include <QVector>
#include <map>
#include <memory>

struct sqlite3_stmt;

namespace db
{
class Connection;
}

namespace payroll::calc
{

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

private:
    void pripravi();
    void vezi(const QVariantList &vrednosti);

    db::Connection &m_cn;
    QString m_sql;
    sqlite3_stmt *m_st = nullptr;
    QVarLengthArray<QByteArray, 16> m_besedila; // the texts bound for the current run
};

} // namespace payroll::calc

namespace payroll::calc
{

// An INSERT of one row run for many rows at once: on SQLite as one statement
// of up to 64 rows (fewer runs of the statement machinery per employee),
// elsewhere row by row.
class VnosVrstic
{
public:
    // `glava` "INSERT INTO t (a, b) VALUES ", `vrstica` "(?, ?)".
    VnosVrstic(db::Connection &cn, const QString &glava, const QString &vrstica);
    ~VnosVrstic();
    void dodaj(const QVariantList &vrednosti);
    // Writes the rows collected and forgets them, also when it fails. Throws db::DbError.
    void izvedi();
    void pocisti();

private:
    Stavek &zaVrstic(int n);
    db::Connection &m_cn;
    QString m_glava, m_vrstica;
    QVariantList m_vrednosti;
    int m_vrstic = 0, m_polj = 0;
    std::map<int, std::unique_ptr<Stavek>> m_stavki;
};

} // namespace payroll::calc
