#pragma once
// A database connection opened from one of the company's connection strings.
// Strings that name the SQL Server providers go to ODBC; every other string
// names a database file, which is a SQLite file under its .MDB name. A file
// is never created by opening: a wrong path fails, naming the database.

#include "AccessToSqlite.h"
#include "PresenceLock.h"
#include "RowCells.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <list>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db
{

class Recordset;
class SqliteDialect;
class SqlServerStandIn;

// A variant's type id without a call into the library (the hot paths of writing ask it often).
inline int typeIdOf(const QVariant &v)
{
    return v.data_ptr().typeId();
}

// Rows and column descriptions of one executed query, before they become a recordset.
struct ColumnInfo {
    QString name;
    int type = 0; // ado::DataType
    int definedSize = 0;
    QString schema; // "main", "GK" or a link schema; empty when not a base column
    QString baseTable;
    QString baseColumn;
    bool autoIncrement = false;
    QString declType;
};

struct QueryResult {
    QList<ColumnInfo> columns;
    QList<QVector<QVariant>> rows;
};

// The same rows as compact cells, as a recordset keeps them.
struct CellResult {
    QList<ColumnInfo> columns;
    CellTable table;
};

class Connection
{
public:
    enum class Backend { None, Sqlite, Odbc };

    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // True for strings that hold "SQLOLEDB" or "SQLNCLI" in any case.
    static bool isSqlServerString(const QString &connectionString);
    // The file a file connection string names ("Data Source=..."), as written.
    static QString dataSourceOf(const QString &connectionString);
    // Builds the ODBC string for a SQL Server connection string; the driver
    // comes from `odbcDriver` unless the string already names a driver or DSN.
    static QString odbcConnectString(const QString &connectionString, const QString &odbcDriver);
    // The connection string with any password replaced, for messages and logs.
    static QString redacted(const QString &connectionString);

    // Opens; throws DbError naming the database on failure. A second open of an
    // open connection closes it first.
    void open(const QString &connectionString, bool inUseCheck = true);
    // Opens a SQLite file directly (tests, templates, tools); `create` allows a new file.
    // `inUseCheck` false: the caller already holds the file exclusively (compaction,
    // upgrade, archive) and works on it under that lock.
    void openFile(const QString &path, bool create = false, bool inUseCheck = true);
    void close();
    bool isOpen() const { return m_backend != Backend::None; }
    // A stand-in for SQL Server answers as the server's connection does.
    Backend backend() const { return m_standIn ? Backend::Odbc : m_backend; }
    bool isSqlServer() const { return m_backend == Backend::Odbc || m_standIn; }
    const QString &connectionString() const { return m_connectionString; }
    // Absolute file path (SQLite) or server and catalog (ODBC); the look-ups key their caches on it.
    QString dataSourceName() const { return m_dataSourceName; }
    // Whether statements pass the shape engine (the data-shaping connection string).
    bool isShaping() const { return m_shaping; }

    int commandTimeout() const { return m_commandTimeout; }
    void setCommandTimeout(int seconds) { m_commandTimeout = seconds; }
    static QString &defaultOdbcDriver();

    // Executes an Access-dialect statement with bound `?` values; returns rows affected.
    int execute(const QString &sql, const QVariantList &params = {});
    // Runs a query and returns its rows.
    QueryResult query(const QString &sql, const QVariantList &params = {});
    // Runs a query into compact cells; the values are those `query` gives.
    CellResult queryCells(const QString &sql, const QVariantList &params = {});
    // First column of the first row, or an invalid variant.
    QVariant scalar(const QString &sql, const QVariantList &params = {});
    qint64 lastInsertId() const;

    void beginTrans();
    void commitTrans();
    void rollbackTrans();
    bool inTransaction() const { return m_transactionDepth > 0; }

    // A report reads many small record sets one after another. While this scope lasts they are
    // read under one read transaction instead of one each: one snapshot, and no locking and
    // checking of the file for every statement. Writers still get in: `predah` lets the read go
    // once it has lasted a tenth of a second (another user's waiting commit then goes first),
    // and a write on this thread through any connection (a transaction, a statement that
    // changes data or the schema, a file attached or detached) first ends every read this
    // thread holds, so that it neither waits for a read of its own thread nor commits with it.
    // Nothing on SQL Server.
    class Branje
    {
    public:
        explicit Branje(Connection &cn);
        ~Branje();
        // Between records: takes the read up again after a write ended it, or lets it go for a
        // moment once it has lasted long enough.
        void predah();
        Branje(const Branje &) = delete;
        Branje &operator=(const Branje &) = delete;

    private:
        Connection &m_cn;
        bool m_lastna = false; // this scope, not an enclosing one, keeps the connection reading
    };
    // Whether a `Branje` scope's read transaction is open just now.
    bool bere() const { return m_reading; }
    // Ends every read of `Branje` scopes this thread holds; a write through a raw handle calls it first.
    static void koncajBranja();

    // For a run of many short transactions in a row (a payroll run commits once per
    // employee): the file is written through a write-ahead log while the scope lasts, so a
    // commit appends its pages once instead of copying them to a journal first. Every commit
    // is as durable as before (synced); other users' connections on this machine follow the
    // file's mode by themselves and read while the run writes. When the scope ends the file
    // goes back to its rollback journal; while another connection still has it open, the
    // last connection to leave or the next to come does that.
    class RunLog
    {
    public:
        // Throws what the database reports when the disk refuses the change.
        explicit RunLog(Connection &cn);
        ~RunLog();
        // Ends the run's log at once, throwing what the database reports when it cannot copy
        // the commits into the file (a full disk); the destructor tries without telling.
        void finish();
        RunLog(const RunLog &) = delete;
        RunLog &operator=(const RunLog &) = delete;

    private:
        Connection &m_cn;
        bool m_changed = false;
    };

    // Catalogue: tables and views of the main schema plus linked names.
    QStringList tableNames();
    QStringList linkNames();
    // Columns of an index, in order; the index name is the stored one or the short form.
    QStringList indexColumns(const QString &table, const QString &index);
    // Column names of a table, in order.
    QStringList columnNames(const QString &table);
    // Whether a column (schema.table.column) holds text, for the `+` concatenation rule.
    bool isTextColumn(const QString &identifier);

    QSqlDatabase database() const;
    sqlite3 *sqliteHandle() const { return m_standIn ? nullptr : m_sqlite; }
    QString filePath() const { return m_standIn ? QString() : m_filePath; }

    // The statement as the back end will run it (tests and messages).
    QString translate(const QString &accessSql);
    // The statement as it reaches SQL Server: every statement of a SQL Server connection passes
    // zubs::vSQLServer here, whoever sends it, so that no caller writes a dialect. A statement a
    // caller rewrote already comes out the same.
    QString forSqlServer(const QString &accessSql);

    // Tests: while set, a SQL Server connection string opens the stand-in's database file
    // instead of an ODBC link (see SqlServerStandIn.h); null ends it for later opens.
    static void setSqlServerStandIn(std::shared_ptr<SqlServerStandIn> standIn);
    static std::shared_ptr<SqlServerStandIn> sqlServerStandIn();

    // Attaches a further database file under a schema name (the ledger as GK).
    void attach(const QString &path, const QString &schema);
    // Detaches a schema attached with attach() and lets go of its file.
    void detach(const QString &schema);

    // How many prepared statements a connection keeps for reuse.
    static constexpr int kStatementCacheSize = 64;
    // How many translated statement texts a connection keeps.
    static constexpr int kTranslationCacheSize = 512;
    // Statements held for reuse right now (tests).
    int cachedStatementCount() const { return int(m_statements.size()); }

    // A value bound where it lies, without a list built for it: a loose value,
    // or (when `variant` is null) a cell of a row read.
    struct BindRef {
        const QVariant *variant = nullptr;
        Cell cell;
    };

private:
    // A prepared statement kept by the caller's text, with the description of
    // its result columns once a query has read them.
    struct CachedStatement {
        QString sql;
        sqlite3_stmt *stmt = nullptr;
        bool inUse = false;
        int reprepares = -1; // the statement's re-preparation count when `columns` were read
        QList<ColumnInfo> columns;
        QHash<QString, QString> columnTypes; // of the translation, for expression columns
    };

public:
    // A statement one writer runs again and again (a recordset's rows): its
    // Access text and, once it has run, where this connection keeps it, so the
    // next run finds it without hashing the text. Any statement the cache lets
    // go makes every such place stale; the text is then looked up again.
    class Kept
    {
    public:
        explicit Kept(QString sql = {}) : m_sql(std::move(sql)) {}
        const QString &sql() const { return m_sql; }

    private:
        friend class Connection;
        QString m_sql;
        std::list<CachedStatement>::iterator m_entry;
        quint64 m_generation = 0; // 0: not found yet
    };
    // Executes as execute() does, binding `count` values where they lie.
    int execute(Kept &statement, const BindRef *values, int count);

private:
    class Lease;
    Lease leaseStatement(const QString &sql);
    void releaseStatements();
    void schemaChanged();
    QList<ColumnInfo> describeColumns(sqlite3_stmt *st, const QHash<QString, QString> &columnTypes);

    void openSqlite(const QString &path, bool create, bool inUseCheck = true);
    void openOdbc(const QString &odbcString);
    void attachLinks();
    // The Access rewrite with the catalogue of this connection (column types, external files).
    AccessTranslation translateSqlite(const QString &sql);
    QueryResult querySqlite(const QString &sql, const QVariantList &params);
    // Prepares, binds and takes the first step of a query; `columns` describe its result.
    Lease startQuery(const QString &sql, const QVariantList &params, QList<ColumnInfo> &columns, int &rc);
    CellResult queryCellsSqlite(const QString &sql, const QVariantList &params);
    QueryResult queryOdbc(const QString &sql, const QVariantList &params);
    int executeSqlite(const QString &sql, const QVariantList &params);
    int executeScript(const QString &sql, const QVariantList &params);
    int executeOdbc(const QString &sql, const QVariantList &params);

    Backend m_backend = Backend::None;
    QString m_qtName;
    QString m_connectionString;
    QString m_dataSourceName;
    QString m_filePath;
    sqlite3 *m_sqlite = nullptr;
    bool m_shaping = false;
    int m_commandTimeout = 30;
    int m_transactionDepth = 0;
    // A `Branje` scope is on this connection, and its read transaction is open (since when).
    bool m_readScope = false;
    bool m_reading = false;
    qint64 m_readSince = 0;
    void startRead();
    void endRead();
    // The savepoint statements of each nesting depth, prepared once: a run commits once per
    // employee, and parsing them anew each time costs more than running them.
    struct Savepoint {
        sqlite3_stmt *begin = nullptr;
        sqlite3_stmt *release = nullptr;
        sqlite3_stmt *writeLock = nullptr; // outermost level only (see writeLockStatement)
    };
    std::vector<Savepoint> m_savepoints;
    sqlite3_stmt *savepointStatement(int depth, bool release);
    void finalizeSavepoints();
    // Back from a run's write-ahead log to the rollback journal, when this connection is alone;
    // `report` throws the database's error when that fails for another reason.
    void leaveWal(bool report);
    sqlite3_stmt *writeLockStatement();
    std::unique_ptr<PresenceLock> m_presence;
    std::map<QString, std::unique_ptr<PresenceLock>> m_attachedLocks; // by upper-cased schema
    QHash<QString, bool> m_textColumnCache;
    std::unique_ptr<SqliteDialect> m_dialect;
    QHash<QString, QStringList> m_indexCache;
    qint64 m_lastInsertId = 0;
    // Most recently used first; the index finds an entry by its text.
    std::list<CachedStatement> m_statements;
    QHash<QString, std::list<CachedStatement>::iterator> m_statementIndex;
    // Changes whenever the cache lets a statement go; unique among all connections.
    quint64 m_statementGeneration = 0;
    void statementsDropped();
    int runLeased(Lease &lease);
    QHash<QString, AccessTranslation> m_translations;
    std::shared_ptr<SqlServerStandIn> m_standIn;
    // The server forms of recent statements, for the ledger's connection string they were made with.
    QHash<QString, QString> m_serverForms;
    QString m_serverFormsLedger;
    // The statement a SQLite run takes for a SQL Server statement of the stand-in.
    QString standInSql(const QString &accessSql);
    // Whether any table of the file or of a file attached to it has a column of that name.
    bool anyTableHasColumn(const QString &name);
};

// Binds a loose value the way the databases store it: dates as ISO text,
// yes/no as 1/0, money as a number.
//
// Null, on every back end and every path a value takes into a statement
// (execute, query, a recordset's writes, a value or a cell bound in place):
// - an invalid QVariant() and a typed Null (QVariant(QMetaType(...)), isNull()
//   true, as a Null cell of the ODBC driver reads) bind as SQL NULL, whatever
//   the type;
// - a null QString() is the empty text, as an empty field, a trimmed blank or
//   a missing field of a file yields it: it binds as '' (Qt's SQL drivers would
//   bind it as Null, so the ODBC path hands them the empty text instead).
//   Whoever means Null passes QVariant().
QVariant toStorage(const QVariant &v);
// The field type code and size of a declared column type ("TEXT(50)", "CURRENCY", ...).
int adoTypeOfDecl(const QString &declType, int *definedSize);
// A stored value as the field type reads it (ISO text -> QDate, 0/1 -> bool, ...).
QVariant fromStorage(const QVariant &v, int adoType);

// One transaction of `cn` for the scope it lives in: begun when made, committed by potrdi(),
// rolled back when the scope is left any other way (an exception of any kind, an early return,
// a commit that failed). The only place outside this layer that begins a transaction.
class Transakcija
{
public:
    explicit Transakcija(Connection &cn) : m_cn(cn) { m_cn.beginTrans(); }
    Transakcija(const Transakcija &) = delete;
    Transakcija &operator=(const Transakcija &) = delete;
    ~Transakcija()
    {
        if (!m_potrjena) {
            try {
                m_cn.rollbackTrans();
            } catch (...) {
            }
        }
    }
    // Commits; when the commit fails it throws and the scope's end rolls back.
    void potrdi()
    {
        m_cn.commitTrans();
        m_potrjena = true;
    }

private:
    Connection &m_cn;
    bool m_potrjena = false;
};

// Runs `delo` as one transaction of `cn`: committed when it returns, rolled back (and the
// exception passed on) when it throws, whatever it throws; returns what `delo` returns.
template <class F> auto vTransakciji(Connection &cn, F &&delo) -> decltype(delo())
{
    Transakcija t(cn);
    if constexpr (std::is_void_v<decltype(delo())>) {
        delo();
        t.potrdi();
    } else {
        auto r = delo();
        t.potrdi();
        return r;
    }
}

// Runs `delo` as one transaction on each of two connections (two database files): `zunanja`
// begins first, `notranja` commits first and `zunanja` after it, only when `delo` returned.
// When `delo` throws (anything) or `notranja`'s commit fails, both are rolled back. Two files
// cannot commit as one: when `notranja` has committed and `zunanja`'s commit then fails,
// `zunanja` is rolled back, `notranja` stays committed, the error is passed on and
// `*notranjaPotrjena` (when given) is true, so the caller can say what was kept. The same
// connection twice is one transaction.
template <class F>
auto vDvehTransakcijah(Connection &zunanja, Connection &notranja, F &&delo, bool *notranjaPotrjena = nullptr)
    -> decltype(delo())
{
    if (notranjaPotrjena)
        *notranjaPotrjena = false;
    if (&zunanja == &notranja)
        return vTransakciji(zunanja, std::forward<F>(delo));
    Transakcija z(zunanja);
    Transakcija n(notranja);
    auto potrdi = [&] {
        n.potrdi();
        if (notranjaPotrjena)
            *notranjaPotrjena = true;
        z.potrdi();
    };
    if constexpr (std::is_void_v<decltype(delo())>) {
        delo();
        potrdi();
    } else {
        auto r = delo();
        potrdi();
        return r;
    }
}

} // namespace db
