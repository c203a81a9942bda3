#include "Connection.h"

#include "AccessToSqlite.h"
#include "AccessToSqliteCatalog.h"
#include "AdoTypes.h"
#include "DbError.h"
#include "FileCheck.h"
#include "Money.h"
#include "Session.h"
#include "SqlServerFunctions.h"
#include "SqlServerStandIn.h"
#include "SqliteFunctions.h"
#include "Vezava.h"
#include "zubs_sqlserver.h"

#include <QAtomicInt>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <QVarLengthArray>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <sqlite3.h>
#include <string>
#include <utility>

namespace db
{

namespace
{
QAtomicInt g_connectionSerial;

// Items of an ADO connection string, keys upper-cased and trimmed.
QHash<QString, QString> parseItems(const QString &cs)
{
    QHash<QString, QString> items;
    const QStringList parts = cs.split(QLatin1Char(';'));
    for (const QString &p : parts) {
        int eq = p.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        QString key = p.left(eq).trimmed().toUpper();
        QString value = p.mid(eq + 1).trimmed();
        if (value.size() >= 2 && ((value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"'))) ||
                                  (value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\'')))))
            value = value.mid(1, value.size() - 2);
        items.insert(key, value);
    }
    return items;
}

QString hostPath(QString p)
{
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.size() >= 2 && p[1] == QLatin1Char(':') && p[0].isLetter())
        p = p.mid(2);
    return p;
}

// Finds an existing file whatever the letter case of each path component.
QString resolveCaseInsensitive(const QString &path)
{
    QFileInfo fi(path);
    if (fi.exists())
        return fi.absoluteFilePath();
    QString abs = QDir::cleanPath(fi.absoluteFilePath());
    const QStringList comps = abs.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString cur = QStringLiteral("/");
    for (const QString &c : comps) {
        QDir d(cur);
        QString cand = d.filePath(c);
        if (!QFileInfo::exists(cand)) {
            const QStringList entries =
                d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            bool found = false;
            for (const QString &e : entries) {
                if (e.compare(c, Qt::CaseInsensitive) == 0) {
                    cand = d.filePath(e);
                    found = true;
                    break;
                }
            }
            if (!found)
                return QString();
        }
        cur = cand;
    }
    return cur;
}

QString sqliteError(sqlite3 *h)
{
    return QString::fromUtf8(sqlite3_errmsg(h));
}

// A statement that failed while it stepped, with the number its error code maps to.
[[noreturn]] void throwStepError(sqlite3 *h)
{
    throw DbError(errorNumberOf(sqlite3_extended_errcode(h), ErrSql), sqliteError(h));
}

// Steps a statement through its rows to its end.
void stepToEnd(sqlite3 *h, sqlite3_stmt *st)
{
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        throwStepError(h);
}

[[noreturn]] void throwClosed()
{
    throw DbError(ErrClosed, QStringLiteral("Povezava s podatkovno bazo ni odprta."));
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

// Statements that change what tables and columns exist; caches built on the
// old schema go when one of them runs.
bool changesSchema(const QByteArray &sql)
{
    qsizetype i = 0;
    while (i < sql.size() && (std::isspace(static_cast<unsigned char>(sql[i])) || sql[i] == '('))
        ++i;
    qsizetype j = i;
    while (j < sql.size() && std::isalpha(static_cast<unsigned char>(sql[j])))
        ++j;
    const QByteArray word = sql.mid(i, j - i).toUpper();
    return word == "CREATE" || word == "DROP" || word == "ALTER" || word == "ATTACH" || word == "DETACH" ||
           word == "VACUUM" || word == "REINDEX";
}

// Whether nothing but blanks and separators follows the first statement.
bool onlySeparators(const char *tail)
{
    for (; tail && *tail; ++tail)
        if (!std::isspace(static_cast<unsigned char>(*tail)) && *tail != ';')
            return false;
    return true;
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

struct StmtGuard {
    sqlite3_stmt *st = nullptr;
    ~StmtGuard()
    {
        if (st)
            sqlite3_finalize(st);
    }
};
} // namespace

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

QString &Connection::defaultOdbcDriver()
{
    static QString driver = QStringLiteral("FreeTDS");
    return driver;
}

namespace
{
// Generations of statement caches, never repeated, so a place kept for one
// connection's statement can never pass for another connection's.
std::atomic<quint64> statementGenerations{0};

qint64 steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The connections whose `Branje` read is open on this thread.
thread_local std::vector<Connection *> t_reading;
} // namespace

Connection::Connection() : m_statementGeneration(++statementGenerations) {}

void Connection::statementsDropped()
{
    m_statementGeneration = ++statementGenerations;
}

Connection::~Connection()
{
    close();
}

bool Connection::isSqlServerString(const QString &cs)
{
    const QString u = cs.toUpper();
    return u.contains(QLatin1String("SQLOLEDB")) || u.contains(QLatin1String("SQLNCLI"));
}

QString Connection::dataSourceOf(const QString &cs)
{
    auto items = parseItems(cs);
    if (items.contains(QStringLiteral("DATA SOURCE")))
        return items.value(QStringLiteral("DATA SOURCE"));
    if (items.contains(QStringLiteral("DBQ")))
        return items.value(QStringLiteral("DBQ"));
    // A bare path (no items) names the file itself.
    if (!cs.contains(QLatin1Char('=')))
        return cs.trimmed();
    // Fall back to the text after the last '=' before ".MDB", through ".MDB".
    const QString u = cs.toUpper();
    int mdb = u.indexOf(QLatin1String(".MDB"));
    if (mdb < 0)
        return QString();
    int eq = u.lastIndexOf(QLatin1Char('='), mdb);
    return cs.mid(eq + 1, mdb + 4 - eq - 1).trimmed();
}

QString Connection::odbcConnectString(const QString &cs, const QString &odbcDriver)
{
    auto items = parseItems(cs);
    if (items.contains(QStringLiteral("DRIVER")) || items.contains(QStringLiteral("DSN"))) {
        // Already an ODBC string; drop the OLE DB provider item.
        QStringList keep;
        for (const QString &p : cs.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!p.trimmed().toUpper().startsWith(QLatin1String("PROVIDER")))
                keep << p.trimmed();
        return keep.join(QLatin1Char(';'));
    }
    QStringList out;
    out << QStringLiteral("DRIVER={%1}").arg(odbcDriver);
    auto take = [&](std::initializer_list<const char *> keys, const char *odbcKey) {
        for (const char *k : keys) {
            QString key = QString::fromLatin1(k);
            if (items.contains(key)) {
                out << QStringLiteral("%1=%2").arg(QString::fromLatin1(odbcKey), items.value(key));
                return;
            }
        }
    };
    take({"DATA SOURCE", "SERVER", "ADDRESS"}, "SERVER");
    take({"INITIAL CATALOG", "DATABASE"}, "DATABASE");
    take({"USER ID", "UID"}, "UID");
    take({"PASSWORD", "PWD"}, "PWD");
    take({"PORT"}, "PORT");
    take({"TDS_VERSION"}, "TDS_Version");
    return out.join(QLatin1Char(';'));
}

QString Connection::redacted(const QString &cs)
{
    QStringList parts = cs.split(QLatin1Char(';'));
    for (QString &p : parts) {
        int eq = p.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        QString key = p.left(eq).trimmed().toUpper();
        if (key == QLatin1String("PASSWORD") || key == QLatin1String("PWD"))
            p = p.left(eq + 1) + QStringLiteral("***");
    }
    return parts.join(QLatin1Char(';'));
}

void Connection::open(const QString &connectionString, bool inUseCheck)
{
    close();
    const QString u = connectionString.toUpper();
    m_shaping = u.contains(QLatin1String("DATA PROVIDER")) || u.contains(QLatin1String("DATASHAPE"));
    if (isSqlServerString(connectionString)) {
        m_connectionString = connectionString;
        if (auto standIn = sqlServerStandIn()) {
            openSqlite(standIn->file(connectionString), false, inUseCheck);
            m_standIn = std::move(standIn);
            m_standIn->opened(*this);
            // Where the two engines answer otherwise, the server's answers.
            QString err;
            if (!registerServerFunctions(m_sqlite, &err))
                throw DbError(ErrOpenFailed, err);
        } else {
            openOdbc(odbcConnectString(connectionString, defaultOdbcDriver()));
        }
        auto items = parseItems(connectionString);
        m_dataSourceName =
            items.value(QStringLiteral("DATA SOURCE"), items.value(QStringLiteral("SERVER"))) +
            QLatin1Char('.') +
            items.value(QStringLiteral("INITIAL CATALOG"), items.value(QStringLiteral("DATABASE")));
        return;
    }
    QString file = dataSourceOf(connectionString);
    if (file.trimmed().isEmpty())
        throw DbError(
            ErrOpenFailed,
            QStringLiteral("Podatkovna baza ni določena v povezavi \"%1\".").arg(redacted(connectionString)));
    QString resolved = resolveCaseInsensitive(hostPath(file));
    if (resolved.isEmpty() || !QFileInfo(resolved).isFile())
        throw DbError(ErrOpenFailed, QStringLiteral("Podatkovne baze \"%1\" ni mogoče najti.").arg(file));
    openSqlite(resolved, false, inUseCheck);
    m_connectionString = connectionString;
}

void Connection::openFile(const QString &path, bool create, bool inUseCheck)
{
    close();
    QString resolved = create ? QFileInfo(path).absoluteFilePath() : resolveCaseInsensitive(hostPath(path));
    if (resolved.isEmpty() || (!create && !QFileInfo(resolved).isFile()))
        throw DbError(ErrOpenFailed, QStringLiteral("Podatkovne baze \"%1\" ni mogoče najti.").arg(path));
    openSqlite(resolved, create, inUseCheck);
    m_connectionString = QStringLiteral("Data Source=") + resolved;
}

void Connection::openSqlite(const QString &path, bool create, bool inUseCheck)
{
    m_qtName = QStringLiteral("rvdb_%1").arg(g_connectionSerial.fetchAndAddRelaxed(1));
    QSqlDatabase qdb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_qtName);
    // Every failure below leaves the object closed, as before the call.
    auto fail = [&](int number, const QString &description) {
        m_presence.reset();
        if (qdb.isOpen())
            qdb.close();
        qdb = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_qtName);
        m_qtName.clear();
        m_sqlite = nullptr;
        throw DbError(number, description);
    };
    // Read-write without create: a wrong path must fail instead of yielding an empty database.
    if (!create) {
        if (const QString poskodba = poskodbaDatotekeBaze(path); !poskodba.isEmpty())
            fail(ErrOpenFailed, poskodba);
        qdb.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
        qdb.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) +
                            QStringLiteral("?mode=rw"));
    } else {
        qdb.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        qdb.setDatabaseName(path);
    }
    if (!qdb.open())
        fail(
            ErrOpenFailed,
            QStringLiteral("Podatkovne baze \"%1\" ni mogoče odpreti: %2").arg(path, qdb.lastError().text()));
    QVariant h = qdb.driver()->handle();
    m_sqlite = *static_cast<sqlite3 *const *>(h.data());
    QString ferr;
    if (!registerAccessFunctions(m_sqlite, &ferr))
        fail(ErrOpenFailed, ferr);
    // A file that is not a database is reported at open, not at the first read.
    char *errmsg = nullptr;
    if (sqlite3_exec(m_sqlite, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &errmsg) !=
        SQLITE_OK) {
        const QString e = QString::fromUtf8(errmsg ? errmsg : "");
        sqlite3_free(errmsg);
        fail(ErrOpenFailed, QStringLiteral("Podatkovne baze \"%1\" ni mogoče odpreti: %2").arg(path, e));
    }
    leaveWal(false); // a run's log left behind by a connection that was not the last
    m_presence = std::make_unique<PresenceLock>();
    // Someone who has the file to himself (compaction, upgrade, archive) keeps others out.
    if (inUseCheck && !m_presence->acquire(path, PresenceLock::Mode::Shared))
        fail(m_presence->failureNumber(), m_presence->failureText(path));
    m_backend = Backend::Sqlite;
    m_filePath = path;
    m_dataSourceName = path;
    attachLinks();
}

void Connection::attachLinks()
{
    // Linked tables live in other files; attaching them lets unqualified names resolve.
    QList<QPair<QString, QString>> links;
    {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(m_sqlite, "SELECT name, target FROM rv_links", -1, &st, nullptr) !=
            SQLITE_OK) {
            if (st)
                sqlite3_finalize(st);
            return;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            QString n = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
            QString t = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
            links.append({n, t});
        }
        sqlite3_finalize(st);
    }
    QSet<QString> attached;
    for (const auto &l : links) {
        QString target = l.second.trimmed();
        if (target.startsWith(QLatin1String(";DATABASE="), Qt::CaseInsensitive))
            target = target.mid(10);
        target = hostPath(target);
        QString full = QFileInfo(target).isAbsolute() ? target : QFileInfo(m_filePath).dir().filePath(target);
        QString resolved = resolveCaseInsensitive(full);
        if (resolved.isEmpty())
            continue;
        QString schema = QFileInfo(resolved).completeBaseName().toUpper();
        if (attached.contains(schema))
            continue;
        try {
            attach(resolved, schema);
            attached.insert(schema);
        } catch (const DbError &) {
            // A missing link target shows up when its table is used.
        }
    }
}

void Connection::attach(const QString &path, const QString &schema)
{
    if (m_backend != Backend::Sqlite)
        return;
    endRead(); // a file is attached outside a transaction only
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(m_sqlite, "ATTACH DATABASE ? AS ?", -1, &st, nullptr) != SQLITE_OK)
        throw DbError(ErrSql, sqliteError(m_sqlite));
    StmtGuard g{st};
    auto lock = std::make_unique<PresenceLock>();
    if (!lock->acquire(path, PresenceLock::Mode::Shared))
        throw DbError(lock->failureNumber(), lock->failureText(path));
    preveriDatotekoBaze(path);
    QByteArray uri =
        (QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw")).toUtf8();
    QByteArray s = schema.toUtf8();
    sqlite3_bind_text(st, 1, uri.constData(), uri.size(), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, s.constData(), s.size(), SQLITE_TRANSIENT);
    if (sqlite3_step(st) != SQLITE_DONE)
        throw DbError(
            ErrOpenFailed,
            QStringLiteral("Podatkovne baze \"%1\" ni mogoče pripeti: %2").arg(path, sqliteError(m_sqlite)));
    m_attachedLocks[schema.toUpper()] = std::move(lock);
    schemaChanged();
}

void Connection::detach(const QString &schema)
{
    if (m_backend != Backend::Sqlite)
        return;
    endRead();
    releaseStatements(); // a statement on the schema would keep its file
    const QByteArray sql = QStringLiteral("DETACH DATABASE \"%1\"")
                               .arg(QString(schema).replace(QLatin1Char('"'), QStringLiteral("\"\"")))
                               .toUtf8();
    char *err = nullptr;
    const int rc = sqlite3_exec(m_sqlite, sql.constData(), nullptr, nullptr, &err);
    QString e = QString::fromUtf8(err ? err : "");
    sqlite3_free(err);
    if (rc != SQLITE_OK)
        throw DbError(ErrSql, e);
    m_attachedLocks.erase(schema.toUpper());
    schemaChanged();
}

void Connection::openOdbc(const QString &odbcString)
{
    m_qtName = QStringLiteral("rvdb_%1").arg(g_connectionSerial.fetchAndAddRelaxed(1));
    QSqlDatabase qdb = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_qtName);
    qdb.setDatabaseName(odbcString);
    if (!qdb.open()) {
        QString err = qdb.lastError().text();
        qdb = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_qtName);
        m_qtName.clear();
        throw DbError(
            ErrOpenFailed,
            QStringLiteral("Povezave \"%1\" ni mogoče odpreti: %2").arg(redacted(m_connectionString), err));
    }
    m_backend = Backend::Odbc;
}

void Connection::close()
{
    if (m_backend == Backend::None)
        return;
    endRead();
    m_readScope = false;
    // Prepared statements would keep the file open past its close.
    releaseStatements();
    finalizeSavepoints();
    leaveWal(false);
    m_presence.reset();
    m_attachedLocks.clear();
    {
        QSqlDatabase qdb = QSqlDatabase::database(m_qtName, false);
        if (qdb.isOpen())
            qdb.close();
    }
    QSqlDatabase::removeDatabase(m_qtName);
    m_qtName.clear();
    m_sqlite = nullptr;
    m_backend = Backend::None;
    m_transactionDepth = 0;
    m_textColumnCache.clear();
    m_translations.clear();
    m_dialect.reset();
    m_indexCache.clear();
    m_filePath.clear();
    m_standIn.reset();
    m_serverForms.clear();
}

QSqlDatabase Connection::database() const
{
    return QSqlDatabase::database(m_qtName, false);
}

QString Connection::translate(const QString &accessSql)
{
    if (m_backend == Backend::Odbc)
        return forSqlServer(accessSql);
    if (m_standIn)
        return translateSqlite(standInSql(accessSql)).sql;
    if (m_backend != Backend::Sqlite)
        return accessSql;
    return translateSqlite(accessSql).sql;
}

namespace
{
std::shared_ptr<SqlServerStandIn> &standInSlot()
{
    static std::shared_ptr<SqlServerStandIn> s;
    return s;
}
} // namespace

void Connection::setSqlServerStandIn(std::shared_ptr<SqlServerStandIn> standIn)
{
    standInSlot() = std::move(standIn);
}

std::shared_ptr<SqlServerStandIn> Connection::sqlServerStandIn()
{
    return standInSlot();
}

QString Connection::forSqlServer(const QString &accessSql)
{
    // The ledger's catalog comes from the company's settings, as for every caller before.
    const QString ledger = rv::Session::hasCurrent() ? rv::Session::current().iniGK : QString();
    if (ledger != m_serverFormsLedger) {
        m_serverForms.clear();
        m_serverFormsLedger = ledger;
    }
    auto it = m_serverForms.constFind(accessSql);
    if (it != m_serverForms.constEnd())
        return it.value();
    QString sql = accessSql;
    zubs::vSQLServer(sql, ledger);
    if (m_serverForms.size() >= kTranslationCacheSize)
        m_serverForms.clear();
    m_serverForms.insert(accessSql, sql);
    return sql;
}

namespace
{
// The columns of a table of the file or of a file attached to it, as declared there: the server's
// table has the same types, and its identity column is the file's autonumber key.
QList<SqlServerStandIn::Column> declaredColumns(sqlite3 *db, const QString &table)
{
    QList<SqlServerStandIn::Column> out;
    if (!db)
        return out;
    QStringList schemas;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA database_list", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            schemas << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    const QByteArray name = table.toUtf8();
    for (const QString &schema : schemas) {
        const QByteArray sql =
            QStringLiteral(
                "SELECT m.sql, p.name, p.type, p.pk FROM \"%1\".sqlite_master m, "
                "pragma_table_info(m.name, ?1) p WHERE m.type IN ('table', 'view') AND m.name = ?2 "
                "COLLATE NOCASE ORDER BY p.cid")
                .arg(QString(schema).replace(u'"', QStringLiteral("\"\"")))
                .toUtf8();
        const QByteArray s = schema.toUtf8();
        st = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, s.constData(), int(s.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            while (sqlite3_step(st) == SQLITE_ROW) {
                auto text = [&](int c) {
                    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)));
                };
                const QString type = text(2).trimmed().toUpper();
                out << SqlServerStandIn::Column{text(1), type,
                                                sqlite3_column_int(st, 3) == 1 && type == u"INTEGER" &&
                                                    text(0).contains(u"AUTOINCREMENT", Qt::CaseInsensitive)};
            }
        }
        sqlite3_finalize(st);
        if (!out.isEmpty())
            break;
    }
    return out;
}
} // namespace

QString Connection::standInSql(const QString &accessSql)
{
    SqlServerStandIn::Schema schema;
    schema.isColumn = [this](const QString &name) { return anyTableHasColumn(name); };
    schema.columns = [this](const QString &table) { return declaredColumns(m_sqlite, table); };
    return m_standIn->forSqlite(forSqlServer(accessSql), m_connectionString, accessSql, schema);
}

AccessTranslation Connection::translateSqlite(const QString &sql)
{
    // The same texts come again and again (loops over employees, look-ups).
    auto it = m_translations.constFind(sql);
    if (it != m_translations.constEnd())
        return it.value();
    if (!m_dialect)
        m_dialect = std::make_unique<SqliteDialect>(m_sqlite);
    AccessTranslation tr = m_dialect->translate(sql, [this](const QString &id) { return isTextColumn(id); });
    if (m_translations.size() >= kTranslationCacheSize)
        m_translations.clear();
    m_translations.insert(sql, tr);
    return tr;
}

Connection::Lease Connection::leaseStatement(const QString &sql)
{
    // Files left attached inside a transaction go first: detaching empties the caches.
    if (m_dialect)
        m_dialect->releaseLingering(*this);
    auto found = m_statementIndex.constFind(sql);
    if (found != m_statementIndex.constEnd() && !found.value()->inUse) {
        auto e = found.value();
        if (e != m_statements.begin())
            m_statements.splice(m_statements.begin(), m_statements, e);
        return Lease(e->stmt, &*e, false);
    }
    const bool busy = found != m_statementIndex.constEnd();
    // A copy: attaching an external file below empties the translation cache.
    const AccessTranslation tr = translateSqlite(sql);
    std::unique_ptr<SqliteDialect::Externals> externals;
    if (!tr.externals.isEmpty())
        externals = std::make_unique<SqliteDialect::Externals>(*m_dialect, *this, tr);
    const QByteArray utf8 = tr.sql.toUtf8();
    sqlite3_stmt *st = nullptr;
    const char *tail = nullptr;
    // The length counts the terminating zero, which spares SQLite a copy of the text.
    if (sqlite3_prepare_v2(m_sqlite, utf8.constData(), int(utf8.size()) + 1, &st, &tail) != SQLITE_OK)
        throw DbError(ErrSql, sqliteError(m_sqlite) + QStringLiteral("\n") + sql);
    if (!st)
        return Lease();
    if (!onlySeparators(tail)) { // several statements run one by one
        sqlite3_finalize(st);
        return Lease();
    }
    const bool schema = changesSchema(utf8);
    // A statement busy in an enclosing call, one that changes the schema or one
    // on files attached for it alone is not kept.
    if (schema || busy || externals)
        return Lease(st, nullptr, schema, tr.columnTypes, std::move(externals));
    if (int(m_statements.size()) >= kStatementCacheSize) {
        auto victim = m_statements.end();
        for (auto it = m_statements.end(); it != m_statements.begin();) {
            --it;
            if (!it->inUse) {
                victim = it;
                break;
            }
        }
        if (victim == m_statements.end())
            return Lease(st, nullptr, false, tr.columnTypes);
        sqlite3_finalize(victim->stmt);
        m_statementIndex.remove(victim->sql);
        m_statements.erase(victim);
        statementsDropped();
    }
    m_statements.push_front(CachedStatement{sql, st, false, -1, {}, tr.columnTypes});
    m_statementIndex.insert(sql, m_statements.begin());
    return Lease(st, &m_statements.front(), false);
}

void Connection::releaseStatements()
{
    statementsDropped();
    for (auto it = m_statements.begin(); it != m_statements.end();) {
        if (it->inUse) {
            ++it;
            continue;
        }
        sqlite3_finalize(it->stmt);
        m_statementIndex.remove(it->sql);
        it = m_statements.erase(it);
    }
}

void Connection::schemaChanged()
{
    releaseStatements();
    m_translations.clear();
    m_textColumnCache.clear();
    m_indexCache.clear();
    if (m_dialect)
        m_dialect->forgetCatalogue();
}

bool Connection::isTextColumn(const QString &identifier)
{
    if (m_backend != Backend::Sqlite)
        return false;
    QString key = identifier.toLower();
    auto it = m_textColumnCache.constFind(key);
    if (it != m_textColumnCache.constEnd())
        return it.value();
    // The identifier may be "col", "table.col" or "schema.table.col"; any text column of that name counts.
    QStringList parts = identifier.split(QLatin1Char('.'));
    QString col = parts.last();
    col.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    QString table = parts.size() >= 2 ? parts[parts.size() - 2] : QString();
    table.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    bool isText = false;
    // A table alias (FROM sifzaposleni AS z) names no table: any table with the column counts.
    const QStringList all = tableNames();
    QStringList tables = all;
    if (!table.isEmpty() && all.contains(table, Qt::CaseInsensitive))
        tables = QStringList{table};
    for (const QString &t : tables) {
        sqlite3_stmt *st = nullptr;
        QByteArray q =
            QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE").toUtf8();
        if (sqlite3_prepare_v2(m_sqlite, q.constData(), -1, &st, nullptr) != SQLITE_OK) {
            if (st)
                sqlite3_finalize(st);
            continue;
        }
        QByteArray tb = t.toUtf8(), cb = col.toUtf8();
        sqlite3_bind_text(st, 1, tb.constData(), tb.size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, cb.constData(), cb.size(), SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW) {
            QString decl = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
            int size = 0;
            if (ado::isTextType(adoTypeOfDecl(decl, &size)))
                isText = true;
        }
        sqlite3_finalize(st);
        if (isText)
            break;
    }
    m_textColumnCache.insert(key, isText);
    return isText;
}

// ---- statements -----------------------------------------------------------

int Connection::execute(const QString &sql, const QVariantList &params)
{
    if (m_standIn)
        return executeSqlite(standInSql(sql), params);
    if (m_backend == Backend::Sqlite)
        return executeSqlite(sql, params);
    if (m_backend == Backend::Odbc)
        return executeOdbc(forSqlServer(sql), params);
    throwClosed();
}

QueryResult Connection::query(const QString &sql, const QVariantList &params)
{
    if (m_standIn)
        return querySqlite(standInSql(sql), params);
    if (m_backend == Backend::Sqlite)
        return querySqlite(sql, params);
    if (m_backend == Backend::Odbc)
        return queryOdbc(forSqlServer(sql), params);
    throwClosed();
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
            throw DbError(ErrSql, sqliteError(m_sqlite) + QStringLiteral("\n") + sql);
        if (!st)
            break;
        StmtGuard g{st};
        int n = sqlite3_bind_parameter_count(st);
        for (int i = 1; i <= n; ++i)
            bindValue(st, i, paramIndex < params.size() ? params.at(paramIndex++) : QVariant());
        if (changesSchema(QByteArray::fromRawData(start, qsizetype(tail - start))))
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
            throw DbError(ErrSql, sqliteError(m_sqlite) + QStringLiteral("\n") + sql);
        if (!st) {
            rc = SQLITE_DONE;
            return Lease();
        }
        lease = Lease(st, nullptr, false, tr.columnTypes, std::move(externals));
    }
    sqlite3_stmt *st = lease.get();
    // A query that writes (an insert with a returned row) is a write like any other.
    if (!t_reading.empty() && !sqlite3_stmt_readonly(st))
        koncajBranja();
    const int n = sqlite3_bind_parameter_count(st);
    for (int i = 1; i <= n; ++i)
        bindValue(st, i, i - 1 < params.size() ? params.at(i - 1) : QVariant());

    rc = sqlite3_step(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        throwStepError(m_sqlite);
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
        throwStepError(m_sqlite);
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
        throwStepError(m_sqlite);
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
        throwStepError(m_sqlite);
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
        throwStepError(cn.m_sqlite);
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
            throw DbError(ErrSql, sqliteError(m_sqlite));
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
        error = sqliteError(h);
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
    m_readSince = steadyMs();
    t_reading.push_back(this);
}

void Connection::endRead()
{
    if (!m_reading)
        return;
    m_reading = false;
    t_reading.erase(std::remove(t_reading.begin(), t_reading.end(), this), t_reading.end());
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
    while (!t_reading.empty())
        t_reading.back()->endRead();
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
    if (m_cn.m_reading && steadyMs() - m_cn.m_readSince >= 100)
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
        throwClosed();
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
