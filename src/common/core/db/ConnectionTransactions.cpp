// Transactions and their savepoints, reads held open, and the journal mode a run log leaves and
// restores.

#include "Connection.h"

#include "ConnectionInternal.h"
#include "DbError.h"

#include <QSqlError>
#include <algorithm>
#include <sqlite3.h>

namespace db
{

namespace conn
{

thread_local std::vector<Connection *> t_reading;

} // namespace conn

// ---- transactions ---------------------------------------------------------

namespace
{
// Runs a journal mode statement to its end (a change commits only there): the mode it
// gives, lower case ("delete", "wal", ...), and the last step's result.
QByteArray journalMode(sqlite3 *h, const char *sql, int *rc = nullptr)
{
    sqlite3_stmt *st = nullptr;
    QByteArray mode;
    int r = sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    while (r == SQLITE_OK || r == SQLITE_ROW) {
        r = sqlite3_step(st);
        if (r == SQLITE_ROW && mode.isEmpty())
            mode = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))).toLower();
    }
    sqlite3_finalize(st);
    if (rc)
        *rc = r;
    return mode;
}

// A failure other than another user holding the file.
bool diskFailure(sqlite3 *h, int rc)
{
    const int kind = sqlite3_extended_errcode(h) & 0xff;
    return rc != SQLITE_DONE && kind != SQLITE_BUSY && kind != SQLITE_LOCKED;
}
} // namespace

void Connection::leaveWal(bool report)
{
    // Leaving the log needs the file to itself: with another connection on it this fails at
    // once and changes nothing, and whoever is last to close (or next to open) tries again.
    endRead(); // the mode changes outside a transaction only
    if (!m_sqlite || m_transactionDepth > 0 || journalMode(m_sqlite, "PRAGMA main.journal_mode") != "wal")
        return;
    int rc = SQLITE_OK;
    journalMode(m_sqlite, "PRAGMA main.journal_mode = DELETE", &rc);
    // The log's commits are final already; a failure to copy them into the file (a full disk)
    // leaves them in the log for the next opening, and is told where the caller asks for it.
    if (report && diskFailure(m_sqlite, rc))
        conn::throwStepError(m_sqlite);
}

Connection::RunLog::RunLog(Connection &cn) : m_cn(cn)
{
    // Inside a transaction the mode cannot change; the commits are then the caller's anyway. A
    // server keeps its own log: the tests' stand-in for one leaves its file's journal as it is.
    if (cn.m_backend != Backend::Sqlite || cn.m_standIn || cn.m_transactionDepth > 0 || !cn.m_sqlite)
        return;
    cn.endRead();
    if (journalMode(cn.m_sqlite, "PRAGMA main.journal_mode") != "delete")
        return;
    int rc = SQLITE_OK;
    m_changed = journalMode(cn.m_sqlite, "PRAGMA main.journal_mode = WAL", &rc) == "wal" && rc == SQLITE_DONE;
    // Another user in the middle of a write keeps the journal, which serves as well; a disk
    // that refuses the change is told, as it would refuse the run's first commit.
    if (diskFailure(cn.m_sqlite, rc))
        conn::throwStepError(cn.m_sqlite);
}

Connection::RunLog::~RunLog()
{
    if (m_changed)
        m_cn.leaveWal(false);
}

void Connection::RunLog::finish()
{
    if (std::exchange(m_changed, false))
        m_cn.leaveWal(true);
}

sqlite3_stmt *Connection::savepointStatement(int depth, bool release)
{
    if (int(m_savepoints.size()) <= depth)
        m_savepoints.resize(size_t(depth) + 1);
    sqlite3_stmt *&st = release ? m_savepoints[size_t(depth)].release : m_savepoints[size_t(depth)].begin;
    if (!st) {
        const QByteArray sql =
            (release ? QStringLiteral("RELEASE SAVEPOINT rv_%1") : QStringLiteral("SAVEPOINT rv_%1"))
                .arg(depth)
                .toUtf8();
        if (sqlite3_prepare_v3(m_sqlite, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &st,
                               nullptr) != SQLITE_OK) {
            st = nullptr;
            throw DbError(ErrSql, conn::sqliteError(m_sqlite));
        }
    }
    return st;
}

void Connection::finalizeSavepoints()
{
    for (const Savepoint &s : m_savepoints) {
        sqlite3_finalize(s.begin);
        sqlite3_finalize(s.release);
        sqlite3_finalize(s.writeLock);
    }
    m_savepoints.clear();
}

namespace
{
// Runs a prepared transaction statement; the error text when it fails.
bool runSavepoint(sqlite3 *h, sqlite3_stmt *st, QString &error)
{
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE)
        error = conn::sqliteError(h);
    sqlite3_reset(st);
    return rc == SQLITE_DONE;
}
} // namespace

void Connection::startRead()
{
    if (m_reading || !m_readScope || m_backend != Backend::Sqlite || m_standIn || !m_sqlite ||
        m_transactionDepth > 0 || !sqlite3_get_autocommit(m_sqlite))
        return;
    // Deferred: the file is locked for reading by the first statement, not here.
    if (sqlite3_exec(m_sqlite, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        return;
    m_reading = true;
    m_readSince = conn::steadyMs();
    conn::t_reading.push_back(this);
}

void Connection::endRead()
{
    if (!m_reading)
        return;
    m_reading = false;
    conn::t_reading.erase(std::remove(conn::t_reading.begin(), conn::t_reading.end(), this),
                          conn::t_reading.end());
    if (!m_sqlite || sqlite3_get_autocommit(m_sqlite))
        return;
    // Only reads ran inside (every write ends the read first), so the end cannot fail for want
    // of a lock; were it to, the snapshot is let go all the same.
    if (sqlite3_exec(m_sqlite, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK &&
        !sqlite3_get_autocommit(m_sqlite))
        sqlite3_exec(m_sqlite, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Connection::koncajBranja()
{
    while (!conn::t_reading.empty())
        conn::t_reading.back()->endRead();
}

Connection::Branje::Branje(Connection &cn) : m_cn(cn)
{
    if (cn.m_readScope)
        return;
    m_lastna = true;
    cn.m_readScope = true;
    cn.startRead();
}

Connection::Branje::~Branje()
{
    if (!m_lastna)
        return;
    m_cn.endRead();
    m_cn.m_readScope = false;
}

void Connection::Branje::predah()
{
    if (!m_lastna)
        return;
    if (m_cn.m_reading && conn::steadyMs() - m_cn.m_readSince >= 100)
        m_cn.endRead();
    m_cn.startRead();
}

// The outermost level takes the main file's write lock at once (what BEGIN IMMEDIATE does),
// so that a second writer waits out the busy timeout there instead of failing at its first
// write after it has read. BEGIN IMMEDIATE itself would lock every attached file too, which
// another connection of the program may be writing at the time (the partner file the payroll
// file links): a delete of no row from a table of the main file locks that file alone.
// Prepared before the transaction begins, so that looking up the table takes no read lock inside it.
sqlite3_stmt *Connection::writeLockStatement()
{
    if (m_savepoints.empty())
        m_savepoints.resize(1);
    sqlite3_stmt *&st = m_savepoints[0].writeLock;
    if (st)
        return st;
    QByteArray table;
    sqlite3_stmt *q = nullptr;
    if (sqlite3_prepare_v2(m_sqlite,
                           "SELECT name FROM main.sqlite_master WHERE type = 'table' AND name NOT LIKE "
                           "'sqlite!_%' ESCAPE '!' AND sql NOT LIKE 'CREATE VIRTUAL%' LIMIT 1",
                           -1, &q, nullptr) == SQLITE_OK &&
        sqlite3_step(q) == SQLITE_ROW)
        table = reinterpret_cast<const char *>(sqlite3_column_text(q, 0));
    sqlite3_finalize(q);
    // A file without tables has nothing to write.
    if (table.isEmpty())
        return nullptr;
    const QByteArray sql = "DELETE FROM main.\"" + table.replace('"', "\"\"") + "\" WHERE 0";
    if (sqlite3_prepare_v3(m_sqlite, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &st,
                           nullptr) != SQLITE_OK)
        st = nullptr;
    return st;
}

void Connection::beginTrans()
{
    if (m_backend == Backend::None)
        conn::throwClosed();
    // A write commits on its own, not with a report's read around it.
    if (m_transactionDepth == 0)
        koncajBranja();
    // Nested calls share the outer transaction through savepoints.
    if (m_backend == Backend::Sqlite) {
        QString error;
        // A write-protected file keeps its transactions for reading, as before.
        sqlite3_stmt *writeLock = m_transactionDepth == 0 && sqlite3_db_readonly(m_sqlite, "main") != 1
                                      ? writeLockStatement()
                                      : nullptr;
        if (!runSavepoint(m_sqlite, savepointStatement(m_transactionDepth, false), error))
            throw DbError(ErrSql, error);
        if (writeLock && !runSavepoint(m_sqlite, writeLock, error)) {
            sqlite3_exec(m_sqlite, "ROLLBACK TO SAVEPOINT rv_0; RELEASE SAVEPOINT rv_0", nullptr, nullptr,
                         nullptr);
            // Looked up again by the next transaction, in case its table went away.
            sqlite3_finalize(m_savepoints[0].writeLock);
            m_savepoints[0].writeLock = nullptr;
            throw DbError(ErrSql, error);
        }
    } else if (m_transactionDepth == 0 && !database().transaction()) {
        throw DbError(ErrSql, database().lastError().text());
    }
    ++m_transactionDepth;
}

void Connection::commitTrans()
{
    if (m_transactionDepth == 0)
        return;
    // The depth drops only once the commit went through, so a failed one can still be rolled back.
    const int level = m_transactionDepth - 1;
    if (m_backend == Backend::Sqlite) {
        QString error;
        if (!runSavepoint(m_sqlite, savepointStatement(level, true), error))
            throw DbError(ErrSql, error);
    } else if (level == 0 && !database().commit()) {
        throw DbError(ErrSql, database().lastError().text());
    }
    m_transactionDepth = level;
}

void Connection::rollbackTrans()
{
    if (m_transactionDepth == 0)
        return;
    --m_transactionDepth;
    if (m_backend == Backend::Sqlite) {
        QString sp =
            QStringLiteral("ROLLBACK TO SAVEPOINT rv_%1; RELEASE SAVEPOINT rv_%1").arg(m_transactionDepth);
        sqlite3_exec(m_sqlite, sp.toUtf8().constData(), nullptr, nullptr, nullptr);
    } else if (m_transactionDepth == 0) {
        database().rollback();
    }
}

} // namespace db
