#pragma once
// What a SQLite connection adds to the Access rewrite: the catalogue of its
// tables (declared types, cached) and the files of "IN 'file'" clauses,
// attached for one statement.

#include "AccessToSqlite.h"

#include <QHash>
#include <QSet>

struct sqlite3;

namespace db
{

class Connection;

class SqliteDialect : public SqlCatalog
{
public:
    explicit SqliteDialect(sqlite3 *handle) : m_db(handle) {}

    QList<CatalogColumn> columns(const QString &schema, const QString &table) override;

    // Rewrites a statement; a statement that changes the schema empties the catalogue.
    AccessTranslation translate(const QString &sql, const std::function<bool(const QString &)> &isTextColumn);
    // Forgets the tables read so far (the schema changed, a file came or went).
    void forgetCatalogue() { m_tables.clear(); }
    // Detaches external files a statement inside a transaction left attached,
    // once no transaction is open.
    void releaseLingering(Connection &cn);

    // Attaches the external files of a statement while it runs and detaches
    // them after; inside a transaction SQLite cannot detach, so they are let go
    // by the next statement that runs outside one.
    class Externals
    {
    public:
        Externals(SqliteDialect &dialect, Connection &cn, const AccessTranslation &tr);
        ~Externals();
        Externals(const Externals &) = delete;
        Externals &operator=(const Externals &) = delete;

    private:
        SqliteDialect &m_dialect;
        Connection &m_cn;
        QStringList m_attached;
    };

private:
    sqlite3 *m_db;
    QHash<QString, QList<CatalogColumn>> m_tables; // by "schema|table" in lower case
    QSet<QString> m_lingering;                     // external schemas still attached
};

// Attaches the ledger's database file (the company's `gk` connection string)
// to a payroll connection as schema GK, so that its statements reach the
// ledger's tables as GK.<table>. Nothing happens when the string names no
// file (blank, or a ledger on SQL Server), the file is missing, or GK is
// attached already.
void attachLedger(Connection &cn, const QString &ledgerConnectionString);

} // namespace db
