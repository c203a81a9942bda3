#pragma once
// What the files of the connection share: the statement lent to one execution and the helpers around
// SQLite's handle that opening, statements and transactions all use. Not for other callers.

#include "AccessToSqliteCatalog.h"
#include "Connection.h"
#include "DbError.h"
#include "SqliteFunctions.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <chrono>
#include <memory>
#include <sqlite3.h>
#include <utility>
#include <vector>

namespace db
{

namespace conn
{

inline QString sqliteError(sqlite3 *h)
{
    return QString::fromUtf8(sqlite3_errmsg(h));
}

// A statement that failed while it stepped, with the number its error code maps to.
[[noreturn]] inline void throwStepError(sqlite3 *h)
{
    throw DbError(errorNumberOf(sqlite3_extended_errcode(h), ErrSql), sqliteError(h));
}

[[noreturn]] inline void throwClosed()
{
    throw DbError(ErrClosed, QStringLiteral("Povezava s podatkovno bazo ni odprta."));
}

// Statements that change what tables and columns exist; caches built on the
// old schema go when one of them runs.
bool changesSchema(const QByteArray &sql);

struct StmtGuard {
    sqlite3_stmt *st = nullptr;
    ~StmtGuard()
    {
        if (st)
            sqlite3_finalize(st);
    }
};

inline qint64 steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The connections whose `Branje` read is open on this thread.
extern thread_local std::vector<Connection *> t_reading;

} // namespace conn

// A statement lent to one execution: reset and kept afterwards when it came
// from the cache, finalized when it was prepared for this call alone. Files
// attached for the statement are detached after it is finalized.
class Connection::Lease
{
public:
    Lease() = default;
    Lease(sqlite3_stmt *st, CachedStatement *entry, bool schema, QHash<QString, QString> columnTypes = {},
          std::unique_ptr<SqliteDialect::Externals> externals = {})
        : m_st(st), m_entry(entry), m_schema(schema), m_columnTypes(std::move(columnTypes)),
          m_externals(std::move(externals))
    {
        if (m_entry)
            m_entry->inUse = true;
    }
    Lease(Lease &&o) noexcept
        : m_st(std::exchange(o.m_st, nullptr)), m_entry(std::exchange(o.m_entry, nullptr)),
          m_schema(o.m_schema), m_columnTypes(std::move(o.m_columnTypes)),
          m_externals(std::move(o.m_externals))
    {
    }
    Lease(const Lease &) = delete;
    Lease &operator=(const Lease &) = delete;
    Lease &operator=(Lease &&o) noexcept
    {
        if (this != &o) {
            release();
            m_st = std::exchange(o.m_st, nullptr);
            m_entry = std::exchange(o.m_entry, nullptr);
            m_schema = o.m_schema;
            m_columnTypes = std::move(o.m_columnTypes);
            m_externals = std::move(o.m_externals);
        }
        return *this;
    }
    ~Lease() { release(); }
    void release()
    {
        if (m_st) {
            if (m_entry) {
                sqlite3_reset(m_st);
                sqlite3_clear_bindings(m_st);
                m_entry->inUse = false;
            } else {
                sqlite3_finalize(m_st);
            }
            m_st = nullptr;
            m_entry = nullptr;
        }
        m_externals.reset();
    }
    explicit operator bool() const { return m_st != nullptr; }
    sqlite3_stmt *get() const { return m_st; }
    CachedStatement *entry() const { return m_entry; }
    bool changesSchema() const { return m_schema; }
    // Types the translation gives expression columns.
    const QHash<QString, QString> &columnTypes() const
    {
        return m_entry ? m_entry->columnTypes : m_columnTypes;
    }

private:
    sqlite3_stmt *m_st = nullptr;
    CachedStatement *m_entry = nullptr;
    bool m_schema = false;
    QHash<QString, QString> m_columnTypes;
    std::unique_ptr<SqliteDialect::Externals> m_externals;
};

} // namespace db
