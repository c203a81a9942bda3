#pragma once
// A statement prepared once on the payroll connection and run many times with
// bound values: the calculation runs the same few statements for every
// employee. On SQLite the statement stays compiled on the connection's
// handle; on other back ends each run goes through the connection.

#include <QByteArray>
#include <QList>
#include <QVarLengthArray>
#include <QString>
#include <QVariant>
#include <QVector>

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
