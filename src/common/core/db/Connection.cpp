#include "Connection.h"

#include "AccessToSqlite.h"
#include "AccessToSqliteCatalog.h"
#include "AdoTypes.h"
#include "ConnectionInternal.h"
#include "DbError.h"
#include "FileCheck.h"
#include "Session.h"
#include "SqlServerFunctions.h"
#include "SqlServerStandIn.h"
#include "SqliteFunctions.h"
#include "zubs_sqlserver.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QUrl>
#include <atomic>
#include <cctype>
#include <sqlite3.h>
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

} // namespace

namespace conn
{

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

} // namespace conn

namespace
{

// Whether nothing but blanks and separators follows the first statement.
bool onlySeparators(const char *tail)
{
    for (; tail && *tail; ++tail)
        if (!std::isspace(static_cast<unsigned char>(*tail)) && *tail != ';')
            return false;
    return true;
}

} // namespace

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
        throw DbError(ErrSql, conn::sqliteError(m_sqlite));
    conn::StmtGuard g{st};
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
        throw DbError(ErrOpenFailed, QStringLiteral("Podatkovne baze \"%1\" ni mogoče pripeti: %2")
                                         .arg(path, conn::sqliteError(m_sqlite)));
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
        throw DbError(ErrSql, conn::sqliteError(m_sqlite) + QStringLiteral("\n") + sql);
    if (!st)
        return Lease();
    if (!onlySeparators(tail)) { // several statements run one by one
        sqlite3_finalize(st);
        return Lease();
    }
    const bool schema = conn::changesSchema(utf8);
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

} // namespace db
