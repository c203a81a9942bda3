#pragma once
// A SQL Server for tests, where no server can run. While a stand-in is set on the connection class
// (Connection::setSqlServerStandIn), a SQL Server connection string opens the database file of its
// catalog: the connection answers as an ODBC one (isSqlServer(), no SQLite handle) and sends every
// statement through the SQL Server rewrite as it would to the server. The stand-in then refuses a
// statement the server would refuse (one table of rules, each with its reason), and turns the rest
// back from the Transact-SQL forms of the rewrite into the dialect the SQLite path runs.

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace db
{

class Connection;

class SqlServerStandIn
{
public:
    struct Database {
        QString catalog; // as the connection string names it
        QString file;    // the SQLite file that stands for it
    };
    // `ledgerCatalog`: the database the payroll statements name as GK.
    SqlServerStandIn(QList<Database> databases, QString ledgerCatalog);

    // A connection string of the server's kind for a catalog (shaping: through the shape provider).
    static QString connectionString(const QString &catalog, bool shaping = false);

    // The file of the catalog a connection string names; throws DbError for one it does not serve.
    QString file(const QString &connectionString) const;
    // A connection has opened the file of its catalog: the ledger is reached as GK from the others.
    void opened(Connection &cn);

    // The statement as the server receives it, checked against the rules and turned into the form
    // the SQLite path runs. Throws DbError naming the rule and its reason when the server would
    // refuse it. `connectionString` is the sending connection's.
    // `original` is the statement as its caller wrote it, kept with a refusal.
    // `isColumn` answers whether a name is a column of a table of the database (a select
    // alias of that name in WHERE is then the column).
    QString forSqlite(const QString &serverSql, const QString &connectionString, const QString &original = {},
                      const std::function<bool(const QString &)> &isColumn = {});

    // A column of a table as the database file declares it: the server's table has the same type.
    struct Column {
        QString name;
        QString type;  // as declared, upper case: DATETIME, CURRENCY, YESNO, TEXT(30), ...
        bool identity; // the table's autonumber key, an IDENTITY column on the server
    };
    // What the stand-in knows of the database beneath a statement: whether a name is a column of some
    // table, and the columns of a table (none for a name it does not know).
    struct Schema {
        std::function<bool(const QString &)> isColumn;
        std::function<QList<Column>(const QString &table)> columns;
    };
    QString forSqlite(const QString &serverSql, const QString &connectionString, const QString &original,
                      const Schema &schema);

    struct Rule {
        const char *name;
        const char *reason;
    };
    // The rules, in the order they are tried.
    static std::vector<Rule> rules();

    // Distinct statements received (as the server receives them), in order of first arrival.
    const QStringList &statements() const { return m_order; }
    // Statements refused, each with the rule that refused it; and each as its caller wrote it.
    const QStringList &refused() const { return m_refused; }
    const QStringList &refusedOriginals() const { return m_refusedOriginals; }

private:
    QList<Database> m_databases;
    QString m_ledger;
    QSet<QString> m_seen;
    QStringList m_order;
    QStringList m_refused;
    QStringList m_refusedOriginals;
    QHash<QString, QString> m_forms; // "catalog\n" + statement -> SQLite form
};

} // namespace db
