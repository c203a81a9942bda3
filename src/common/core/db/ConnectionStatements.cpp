// Running statements on a connection: binding values, reading rows and cells, scripts, and the ODBC
// link.

#include "Connection.h"

#include "AccessToSqlite.h"
#include "AccessToSqliteCatalog.h"
#include "AdoTypes.h"
#include "ConnectionInternal.h"
#include "DbError.h"
#include "Vezava.h"

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVarLengthArray>
#include <cmath>
#include <cstdio>
#include <sqlite3.h>
#include <utility>

namespace db
{

namespace
{

// Steps a statement through its rows to its end.
void stepToEnd(sqlite3 *h, sqlite3_stmt *st)
{
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        conn::throwStepError(h);
}

// Room for short bound texts in the database's own encoding, alive until the
// statement has run: SQLite then needs neither a copy nor a conversion.
struct BindArena {
    char bytes[512];
    size_t used = 0;
    // The text as ASCII bytes in the arena, or null when it is not plain ASCII or does not fit.
    const char *ascii(const QString &s)
    {
        const qsizetype n = s.size();
        if (size_t(n) > sizeof bytes - used)
            return nullptr;
        char *out = bytes + used;
        const QChar *in = s.constData();
        for (qsizetype k = 0; k < n; ++k) {
            const char16_t c = in[k].unicode();
            if (c >= 0x80)
                return nullptr;
            out[k] = char(c);
        }
        used += size_t(n);
        return out;
    }
    // An ISO date of ten characters, or null when it does not fit.
    const char *isoDate(int y, int m, int day)
    {
        if (sizeof bytes - used < 10)
            return nullptr;
        char *out = bytes + used;
        zapisiIsoDatum(out, y, m, day);
        used += 10;
        return out;
    }
};

// Binds a text in place: as UTF-8 from the arena when it is plain ASCII, else as it lies.
void bindText(sqlite3_stmt *st, int i, const QString &s, BindArena *arena)
{
    if (s.isNull()) { // the empty text (the rule in Vezava.h)
        sqlite3_bind_text(st, i, "", 0, SQLITE_STATIC);
        return;
    }
    if (arena)
        if (const char *a = arena->ascii(s)) {
            sqlite3_bind_text(st, i, a, int(s.size()), SQLITE_STATIC);
            return;
        }
    sqlite3_bind_text16(st, i, s.utf16(), int(s.size() * sizeof(char16_t)), SQLITE_STATIC);
}

// Binds one parameter in the stored form db::veziVrednost gives it. Texts are bound in place:
// the caller's list outlives the step, and so does the arena when one is given.
void bindValue(sqlite3_stmt *st, int i, const QVariant &raw, BindArena *arena = nullptr)
{
    struct Cilj {
        sqlite3_stmt *st;
        int i;
        BindArena *arena;
        void nic() { sqlite3_bind_null(st, i); }
        void celo(qlonglong v) { sqlite3_bind_int64(st, i, v); }
        void realno(double v) { sqlite3_bind_double(st, i, v); }
        void besedilo(const QString &s, bool trajno)
        {
            if (trajno) {
                bindText(st, i, s, arena);
                return;
            }
            sqlite3_bind_text16(st, i, s.utf16(), int(s.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
        }
        void bajti(const QByteArray &b) { besedilo(QString::fromUtf8(b), false); }
        void datum(int y, int m, int day)
        {
            // ISO text written straight, without a QString on the way.
            if (arena)
                if (const char *a = arena->isoDate(y, m, day)) {
                    sqlite3_bind_text(st, i, a, 10, SQLITE_STATIC);
                    return;
                }
            char buf[11];
            std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, day);
            sqlite3_bind_text(st, i, buf, 10, SQLITE_TRANSIENT);
        }
    };
    veziVrednost(raw, Cilj{st, i, arena});
}

// Binds a cell of a row read as bindValue binds the variant it stands for,
// without making that variant.
void bindCell(sqlite3_stmt *st, int i, const Cell &c, BindArena *arena)
{
    switch (c.kind) {
    case Cell::Null:
        sqlite3_bind_null(st, i);
        return;
    case Cell::Int:
    case Cell::Bool:
        sqlite3_bind_int64(st, i, c.i);
        return;
    case Cell::Real:
        sqlite3_bind_double(st, i, c.d);
        return;
    case Cell::Text:
        bindText(st, i, *c.s, arena);
        return;
    case Cell::Date: {
        bindValue(st, i, QVariant(QDate::fromJulianDay(c.i)), arena);
        return;
    }
    case Cell::Other:
        bindValue(st, i, *c.v, arena);
        return;
    }
}

// A result cell as the field type reads it, without a detour through a
// second variant for the common storage classes.
QVariant cellValue(sqlite3_stmt *st, int c, int type)
{
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_INTEGER: {
        const qlonglong i = sqlite3_column_int64(st, c);
        switch (type) {
        case ado::adInteger:
        case ado::adSmallInt:
        case ado::adBigInt:
        case 0:
            return QVariant(i);
        case ado::adDouble:
        case ado::adSingle:
        case ado::adNumeric:
        case ado::adCurrency:
            return QVariant(double(i));
        case ado::adBoolean:
            return QVariant(i != 0);
        default:
            return fromStorage(QVariant(i), type);
        }
    }
    case SQLITE_FLOAT: {
        const double d = sqlite3_column_double(st, c);
        switch (type) {
        case ado::adDouble:
        case ado::adSingle:
        case ado::adNumeric:
        case 0:
            return QVariant(d);
        case ado::adCurrency:
            // Binary noise of a stored REAL is cut at the fourth decimal.
            return QVariant(std::round(d * 10000.0) / 10000.0);
        default:
            return fromStorage(QVariant(d), type);
        }
    }
    case SQLITE_TEXT: {
        const char *t = reinterpret_cast<const char *>(sqlite3_column_text(st, c));
        QVariant v(QString::fromUtf8(t, sqlite3_column_bytes(st, c)));
        return type == 0 || ado::isTextType(type) ? v : fromStorage(v, type);
    }
    case SQLITE_BLOB: {
        const void *b = sqlite3_column_blob(st, c);
        return fromStorage(QVariant(QByteArray(static_cast<const char *>(b), sqlite3_column_bytes(st, c))),
                           type);
    }
    default:
        return QVariant();
    }
}

} // namespace

// ---- statements -----------------------------------------------------------

int Connection::execute(const QString &sql, const QVariantList &params)
{
    if (m_standIn)
        return executeSqlite(standInSql(sql), params);
    if (m_backend == Backend::Sqlite)
        return executeSqlite(sql, params);
    if (m_backend == Backend::Odbc)
        return executeOdbc(forSqlServer(sql), params);
    conn::throwClosed();
}

QueryResult Connection::query(const QString &sql, const QVariantList &params)
{
    if (m_standIn)
        return querySqlite(standInSql(sql), params);
    if (m_backend == Backend::Sqlite)
        return querySqlite(sql, params);
    if (m_backend == Backend::Odbc)
        return queryOdbc(forSqlServer(sql), params);
    conn::throwClosed();
}

QVariant Connection::scalar(const QString &sql, const QVariantList &params)
{
    QueryResult r = query(sql, params);
    if (r.rows.isEmpty() || r.rows.first().isEmpty())
        return QVariant();
    return r.rows.first().first();
}

qint64 Connection::lastInsertId() const
{
    return m_lastInsertId;
}

int Connection::executeSqlite(const QString &sql, const QVariantList &params)
{
    koncajBranja();
    Lease lease = leaseStatement(sql);
    if (!lease)
        return executeScript(sql, params);
    sqlite3_stmt *st = lease.get();
    const int n = sqlite3_bind_parameter_count(st);
    BindArena arena; // outlives the steps below and the reset that ends them
    for (int i = 1; i <= n; ++i)
        bindValue(st, i, i - 1 < params.size() ? params.at(i - 1) : QVariant(), &arena);
    return runLeased(lease);
}

// Runs a bound statement to its end and lets it go.
int Connection::runLeased(Lease &lease)
{
    stepToEnd(m_sqlite, lease.get());
    const int total = sqlite3_changes(m_sqlite);
    m_lastInsertId = sqlite3_last_insert_rowid(m_sqlite);
    const bool schema = lease.changesSchema();
    lease.release();
    if (schema)
        schemaChanged();
    return total;
}

namespace
{
// Binds every parameter of a statement from values where they lie; those beyond `count` are Null.
void bindRefs(sqlite3_stmt *st, const Connection::BindRef *values, int count, BindArena &arena)
{
    const int n = sqlite3_bind_parameter_count(st);
    for (int i = 1; i <= n; ++i) {
        if (i > count)
            sqlite3_bind_null(st, i);
        else if (const QVariant *v = values[i - 1].variant)
            bindValue(st, i, *v, &arena);
        else
            bindCell(st, i, values[i - 1].cell, &arena);
    }
}

// The values as a list, for the paths that bind variants.
QVariantList variantsOf(const Connection::BindRef *values, int count)
{
    QVariantList params;
    params.reserve(count);
    for (int k = 0; k < count; ++k)
        params << (values[k].variant ? *values[k].variant : values[k].cell.toVariant());
    return params;
}
} // namespace

int Connection::execute(Kept &kept, const BindRef *values, int count)
{
    if (m_backend != Backend::Sqlite || m_standIn) {
        return execute(kept.m_sql, variantsOf(values, count));
    }
    koncajBranja();
    if (m_dialect)
        m_dialect->releaseLingering(*this);
    if (kept.m_generation == m_statementGeneration && !kept.m_entry->inUse) {
        // The usual case, without a lease: the statement is kept and changes no schema.
        if (kept.m_entry != m_statements.begin())
            m_statements.splice(m_statements.begin(), m_statements, kept.m_entry);
        CachedStatement &e = *kept.m_entry;
        BindArena arena; // outlives the steps below and the reset that ends them
        struct Done {
            CachedStatement &e;
            ~Done()
            {
                sqlite3_reset(e.stmt);
                sqlite3_clear_bindings(e.stmt);
                e.inUse = false;
            }
        } done{e};
        e.inUse = true;
        bindRefs(e.stmt, values, count, arena);
        stepToEnd(m_sqlite, e.stmt);
        m_lastInsertId = sqlite3_last_insert_rowid(m_sqlite);
        return sqlite3_changes(m_sqlite);
    }
    Lease lease = leaseStatement(kept.m_sql);
    if (!lease) {
        return executeScript(kept.m_sql, variantsOf(values, count));
    }
    // A statement the cache took is first in it.
    if (lease.entry() && lease.entry() == &m_statements.front()) {
        kept.m_entry = m_statements.begin();
        kept.m_generation = m_statementGeneration;
    }
    BindArena arena; // outlives the steps below and the reset that ends them
    bindRefs(lease.get(), values, count, arena);
    return runLeased(lease);
}

int Connection::executeScript(const QString &sql, const QVariantList &params)
{
    koncajBranja();
    const AccessTranslation tr = translateSqlite(sql);
    SqliteDialect::Externals externals(*m_dialect, *this, tr);
    const QByteArray utf8 = tr.sql.toUtf8();
    const char *tail = utf8.constData();
    const char *end = tail + utf8.size();
    int total = 0;
    int paramIndex = 0;
    bool schema = false;
    // Caches built on the old schema go even when a later statement fails.
    struct Flush {
        Connection *cn;
        const bool &schema;
        ~Flush()
        {
            if (schema)
                cn->schemaChanged();
        }
    } flush{this, schema};
    // Several statements separated by ';' run in order, sharing the parameter list.
    while (tail < end) {
        sqlite3_stmt *st = nullptr;
        const char *start = tail;
        if (sqlite3_prepare_v2(m_sqlite, tail, int(end - tail), &st, &tail) != SQLITE_OK)
            throw DbError(ErrSql, conn::sqliteError(m_sqlite) + QStringLiteral("\n") + sql);
        if (!st)
            break;
        conn::StmtGuard g{st};
        int n = sqlite3_bind_parameter_count(st);
        for (int i = 1; i <= n; ++i)
            bindValue(st, i, paramIndex < params.size() ? params.at(paramIndex++) : QVariant());
        if (conn::changesSchema(QByteArray::fromRawData(start, qsizetype(tail - start))))
            schema = true;
        stepToEnd(m_sqlite, st);
        total += sqlite3_changes(m_sqlite);
        m_lastInsertId = sqlite3_last_insert_rowid(m_sqlite);
    }
    return total;
}

QList<ColumnInfo> Connection::describeColumns(sqlite3_stmt *st, const QHash<QString, QString> &columnTypes)
{
    QList<ColumnInfo> columns;
    const int cols = sqlite3_column_count(st);
    columns.reserve(cols);
    QHash<QString, int> nameCount;
    for (int c = 0; c < cols; ++c) {
        ColumnInfo ci;
        ci.name = QString::fromUtf8(sqlite3_column_name(st, c));
        const char *decl = sqlite3_column_decltype(st, c);
        ci.declType = decl ? QString::fromUtf8(decl) : QString();
        const char *tbl = sqlite3_column_table_name(st, c);
        const char *org = sqlite3_column_origin_name(st, c);
        const char *sch = sqlite3_column_database_name(st, c);
        if (tbl && org) {
            ci.baseTable = QString::fromUtf8(tbl);
            ci.baseColumn = QString::fromUtf8(org);
            ci.schema = sch ? QString::fromUtf8(sch) : QStringLiteral("main");
            int notNull = 0, pk = 0, autoinc = 0;
            const char *dt = nullptr, *coll = nullptr;
            if (sqlite3_table_column_metadata(m_sqlite, sch, tbl, org, &dt, &coll, &notNull, &pk, &autoinc) ==
                SQLITE_OK)
                ci.autoIncrement = autoinc != 0 || (pk && dt && QByteArray(dt).toUpper() == "INTEGER");
        }
        if (ci.declType.isEmpty()) // an expression: the type Jet gives it (an aggregate keeps its column's)
            ci.declType = columnTypes.value(ci.name.toLower());
        ci.type = ci.declType.isEmpty() ? 0 : adoTypeOfDecl(ci.declType, &ci.definedSize);
        nameCount[ci.name.toLower()]++;
        columns.append(ci);
    }
    // Two columns of one name (a join over "*") are told apart by their table.
    for (ColumnInfo &ci : columns)
        if (nameCount.value(ci.name.toLower()) > 1 && !ci.baseTable.isEmpty())
            ci.name = ci.baseTable + QLatin1Char('.') + ci.name;
    return columns;
}

Connection::Lease Connection::startQuery(const QString &sql, const QVariantList &params,
                                         QList<ColumnInfo> &columns, int &rc)
{
    Lease lease = leaseStatement(sql);
    if (!lease) {
        // Several statements: the first one answers, as it always did.
        const AccessTranslation tr = translateSqlite(sql);
        std::unique_ptr<SqliteDialect::Externals> externals;
        if (!tr.externals.isEmpty())
            externals = std::make_unique<SqliteDialect::Externals>(*m_dialect, *this, tr);
        const QByteArray utf8 = tr.sql.toUtf8();
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(m_sqlite, utf8.constData(), int(utf8.size()), &st, nullptr) != SQLITE_OK)
            throw DbError(ErrSql, conn::sqliteError(m_sqlite) + QStringLiteral("\n") + sql);
        if (!st) {
            rc = SQLITE_DONE;
            return Lease();
        }
        lease = Lease(st, nullptr, false, tr.columnTypes, std::move(externals));
    }
    sqlite3_stmt *st = lease.get();
    // A query that writes (an insert with a returned row) is a write like any other.
    if (!conn::t_reading.empty() && !sqlite3_stmt_readonly(st))
        koncajBranja();
    const int n = sqlite3_bind_parameter_count(st);
    for (int i = 1; i <= n; ++i)
        bindValue(st, i, i - 1 < params.size() ? params.at(i - 1) : QVariant());

    rc = sqlite3_step(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        conn::throwStepError(m_sqlite);
    // The first step re-prepares a statement whose tables changed; its columns are read after it.
    CachedStatement *entry = lease.entry();
    const int reprepares = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (entry && entry->reprepares == reprepares) {
        columns = entry->columns;
    } else {
        columns = describeColumns(st, lease.columnTypes());
        if (entry) {
            entry->columns = columns;
            entry->reprepares = reprepares;
        }
    }
    return lease;
}

namespace
{

// A few rows gain nothing from sharing their short texts; the tables start after them.
constexpr qsizetype kRowsBeforeInterning = 8;
template <typename T> using InternPool = ShortTexts<T>;

// The type an expression column takes from the first value it holds.
template <typename KindOf> void typeExpressionColumn(ColumnInfo &ci, qsizetype rows, KindOf kindOf)
{
    ci.type = ado::adVarWChar;
    ci.definedSize = 255;
    for (qsizetype r = 0; r < rows; ++r) {
        switch (kindOf(r)) {
        case -1:
            continue; // Null: the next row tells
        case QMetaType::LongLong:
            ci.type = ado::adInteger;
            ci.definedSize = 4;
            break;
        case QMetaType::Double:
            ci.type = ado::adDouble;
            ci.definedSize = 8;
            break;
        default:
            break;
        }
        break;
    }
}

} // namespace

QueryResult Connection::querySqlite(const QString &sql, const QVariantList &params)
{
    QueryResult r;
    int rc = SQLITE_DONE;
    Lease lease = startQuery(sql, params, r.columns, rc);
    if (!lease)
        return r;
    sqlite3_stmt *st = lease.get();
    const int cols = int(r.columns.size());
    QVarLengthArray<int, 32> types(cols);
    for (int c = 0; c < cols; ++c)
        types[c] = r.columns.at(c).type;
    std::vector<InternPool<QVariant>> interned;
    for (; rc == SQLITE_ROW; rc = sqlite3_step(st)) {
        QVector<QVariant> row(cols);
        QVariant *cell = row.data();
        for (int c = 0; c < cols; ++c) {
            if (sqlite3_column_type(st, c) == SQLITE_TEXT) {
                const char *t = reinterpret_cast<const char *>(sqlite3_column_text(st, c));
                const int bytes = sqlite3_column_bytes(st, c);
                if (bytes <= InternPool<QVariant>::kMaxBytes) {
                    if (interned.empty())
                        interned.resize(size_t(cols));
                    auto &pool = interned[size_t(c)];
                    const InternPool<QVariant>::Key key(t, bytes);
                    if (const QVariant *seen = pool.find(key)) {
                        cell[c] = *seen; // already converted for the field's type
                        continue;
                    }
                    QVariant v(QString::fromUtf8(t, bytes));
                    if (types[c] != 0 && !ado::isTextType(types[c]))
                        v = fromStorage(v, types[c]);
                    pool.add(key, v);
                    cell[c] = std::move(v);
                    continue;
                }
            }
            cell[c] = cellValue(st, c, types[c]);
        }
        r.rows.append(std::move(row));
    }
    if (rc != SQLITE_DONE)
        conn::throwStepError(m_sqlite);
    for (int c = 0; c < cols; ++c)
        if (types[c] == 0)
            typeExpressionColumn(r.columns[c], r.rows.size(), [&](qsizetype row) {
                const QVariant &v = r.rows[row][c];
                return !v.isValid() || v.isNull() ? -1 : v.typeId();
            });
    return r;
}

CellResult Connection::queryCells(const QString &sql, const QVariantList &params)
{
    if (m_standIn)
        return queryCellsSqlite(standInSql(sql), params);
    if (m_backend == Backend::Sqlite)
        return queryCellsSqlite(sql, params);
    // Other back ends read values first and keep them as cells.
    QueryResult q = query(sql, params);
    CellResult r;
    r.columns = std::move(q.columns);
    CellTable &t = r.table;
    t.columns = int(r.columns.size());
    for (const QVector<QVariant> &row : std::as_const(q.rows)) {
        Cell *cell = t.appendRow();
        for (int c = 0; c < t.columns; ++c)
            cell[c] = t.cellOf(row.value(c));
    }
    return r;
}

CellResult Connection::queryCellsSqlite(const QString &sql, const QVariantList &params)
{
    CellResult r;
    int rc = SQLITE_DONE;
    Lease lease = startQuery(sql, params, r.columns, rc);
    if (!lease)
        return r;
    sqlite3_stmt *st = lease.get();
    const int cols = int(r.columns.size());
    CellTable &t = r.table;
    t.columns = cols;
    QVarLengthArray<int, 32> types(cols);
    for (int c = 0; c < cols; ++c)
        types[c] = r.columns.at(c).type;
    std::vector<InternPool<Cell>> interned;
    // A text as the field's type reads it.
    auto textCell = [&t](const char *txt, int bytes, int type) {
        QString s = QString::fromUtf8(txt, bytes);
        return type == 0 || ado::isTextType(type) ? t.text(std::move(s))
                                                  : t.cellOf(fromStorage(QVariant(s), type));
    };
    for (; rc == SQLITE_ROW; rc = sqlite3_step(st)) {
        Cell *cell = t.appendRow();
        for (int c = 0; c < cols; ++c) {
            Cell &out = cell[c];
            const int type = types[c];
            // One call into the statement per cell; the value's own readers take no lock.
            // The statement belongs to this call alone until it returns, so that is safe.
            sqlite3_value *v = sqlite3_column_value(st, c);
            switch (sqlite3_value_type(v)) {
            case SQLITE_NULL:
                out = Cell();
                continue;
            case SQLITE_INTEGER:
                switch (type) {
                case ado::adInteger:
                case ado::adSmallInt:
                case ado::adBigInt:
                case 0:
                    out.kind = Cell::Int;
                    out.i = sqlite3_value_int64(v);
                    continue;
                case ado::adDouble:
                case ado::adSingle:
                case ado::adNumeric:
                case ado::adCurrency:
                    out.kind = Cell::Real;
                    out.d = double(sqlite3_value_int64(v));
                    continue;
                case ado::adBoolean:
                    out.kind = Cell::Bool;
                    out.i = sqlite3_value_int64(v) != 0 ? 1 : 0;
                    continue;
                default:
                    break;
                }
                break;
            case SQLITE_FLOAT:
                switch (type) {
                case ado::adDouble:
                case ado::adSingle:
                case ado::adNumeric:
                case 0:
                    out.kind = Cell::Real;
                    out.d = sqlite3_value_double(v);
                    continue;
                case ado::adCurrency:
                    // Binary noise of a stored REAL is cut at the fourth decimal.
                    out.kind = Cell::Real;
                    out.d = std::round(sqlite3_value_double(v) * 10000.0) / 10000.0;
                    continue;
                default:
                    break;
                }
                break;
            case SQLITE_TEXT: {
                const char *txt = reinterpret_cast<const char *>(sqlite3_value_text(v));
                const int bytes = sqlite3_value_bytes(v);
                if (bytes > InternPool<Cell>::kMaxBytes || t.rowCount <= kRowsBeforeInterning) {
                    out = textCell(txt, bytes, type);
                    continue;
                }
                if (interned.empty())
                    interned.resize(size_t(cols));
                auto &pool = interned[size_t(c)];
                const InternPool<Cell>::Key key(txt, bytes);
                if (const Cell *seen = pool.find(key)) {
                    out = *seen; // already converted for the field's type
                    continue;
                }
                out = textCell(txt, bytes, type);
                pool.add(key, out);
                continue;
            }
            default:
                break;
            }
            out = t.cellOf(cellValue(st, c, type));
        }
    }
    if (rc != SQLITE_DONE)
        conn::throwStepError(m_sqlite);
    for (int c = 0; c < cols; ++c)
        if (types[c] == 0)
            typeExpressionColumn(r.columns[c], t.rowCount, [&](qsizetype row) {
                const Cell &cell = t.row(row)[c];
                switch (cell.kind) {
                case Cell::Null:
                    return -1;
                case Cell::Int:
                    return int(QMetaType::LongLong);
                case Cell::Real:
                    return int(QMetaType::Double);
                case Cell::Other:
                    return cell.v->isNull() ? -1 : cell.v->typeId();
                default:
                    return 0;
                }
            });
    return r;
}

namespace
{
// Prepares a statement on the ODBC link, binds the parameters and runs it.
void execOdbc(QSqlQuery &q, const QString &sql, const QVariantList &params)
{
    if (!q.prepare(sql))
        throw DbError(ErrSql, q.lastError().text());
    for (const QVariant &p : params)
        q.addBindValue(toStorage(p));
    if (!q.exec())
        throw DbError(ErrSql, q.lastError().text());
}
} // namespace

int Connection::executeOdbc(const QString &sql, const QVariantList &params)
{
    QSqlQuery q(database());
    execOdbc(q, sql, params);
    QVariant id = q.lastInsertId();
    if (id.isValid())
        m_lastInsertId = id.toLongLong();
    return q.numRowsAffected();
}

QueryResult Connection::queryOdbc(const QString &sql, const QVariantList &params)
{
    QSqlQuery q(database());
    q.setForwardOnly(true);
    execOdbc(q, sql, params);
    QueryResult r;
    QSqlRecord rec = q.record();
    for (int c = 0; c < rec.count(); ++c) {
        ColumnInfo ci;
        QSqlField f = rec.field(c);
        ci.name = f.name();
        ci.baseTable = f.tableName();
        ci.baseColumn = f.name();
        ci.autoIncrement = f.isAutoValue();
        switch (f.metaType().id()) {
        case QMetaType::QString:
            ci.type = ado::adVarWChar;
            ci.definedSize = f.length() > 0 ? f.length() : 255;
            break;
        case QMetaType::QDate:
        case QMetaType::QDateTime:
            ci.type = ado::adDate;
            break;
        case QMetaType::Bool:
            ci.type = ado::adBoolean;
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
            ci.type = ado::adInteger;
            break;
        default:
            ci.type = ado::adDouble;
        }
        r.columns.append(ci);
    }
    while (q.next()) {
        QVector<QVariant> row(rec.count());
        for (int c = 0; c < rec.count(); ++c)
            row[c] = q.value(c);
        r.rows.append(std::move(row));
    }
    return r;
}

} // namespace db
