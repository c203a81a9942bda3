#include "AccessToSqliteCatalog.h"

#include "Connection.h"
#include "DbError.h"
#include "Paths.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace db
{

namespace
{

bool changesSchema(const QString &sql)
{
    const QString head = sql.trimmed().left(8).toUpper();
    return head.startsWith(QLatin1String("CREATE")) || head.startsWith(QLatin1String("ALTER")) ||
           head.startsWith(QLatin1String("DROP"));
}

} // namespace

QList<CatalogColumn> SqliteDialect::columns(const QString &schema, const QString &table)
{
    const QString key = schema.toLower() + QLatin1Char('|') + table.toLower();
    const auto it = m_tables.constFind(key);
    if (it != m_tables.constEnd())
        return it.value();
    QList<CatalogColumn> cols;
    sqlite3_stmt *st = nullptr;
    const char *q = schema.isEmpty() ? "SELECT name, type FROM pragma_table_info(?1) ORDER BY cid"
                                     : "SELECT name, type FROM pragma_table_info(?1, ?2) ORDER BY cid";
    if (sqlite3_prepare_v2(m_db, q, -1, &st, nullptr) == SQLITE_OK) {
        const QByteArray t = table.toUtf8(), sc = schema.toUtf8();
        sqlite3_bind_text(st, 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        if (!schema.isEmpty())
            sqlite3_bind_text(st, 2, sc.constData(), int(sc.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW) {
            auto col = [&](int c) {
                return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)),
                                         sqlite3_column_bytes(st, c));
            };
            cols.append(CatalogColumn{col(0), col(1)});
        }
    }
    sqlite3_finalize(st);
    m_tables.insert(key, cols);
    return cols;
}

AccessTranslation SqliteDialect::translate(const QString &sql,
                                           const std::function<bool(const QString &)> &isTextColumn)
{
    if (changesSchema(sql))
        m_tables.clear();
    return translateAccess(sql, this, isTextColumn);
}

void SqliteDialect::releaseLingering(Connection &cn)
{
    if (m_lingering.isEmpty() || !sqlite3_get_autocommit(m_db))
        return;
    const QSet<QString> schemas = m_lingering;
    for (const QString &schema : schemas) {
        try {
            cn.detach(schema);
            m_lingering.remove(schema);
        } catch (const DbError &) {
        }
    }
}

SqliteDialect::Externals::Externals(SqliteDialect &dialect, Connection &cn, const AccessTranslation &tr)
    : m_dialect(dialect), m_cn(cn)
{
    if (tr.externals.isEmpty() && m_dialect.m_lingering.isEmpty())
        return;
    for (const auto &x : tr.externals)
        if (m_dialect.m_lingering.remove(x.schema))
            m_attached << x.schema; // still attached from a statement inside a transaction
    m_dialect.releaseLingering(cn);
    for (const auto &x : tr.externals) {
        if (m_attached.contains(x.schema))
            continue;
        const QString path = paths::host(x.file);
        if (!QFileInfo(path).isFile())
            throw DbError(ErrOpenFailed,
                          QStringLiteral("Podatkovne baze \"%1\" ni mogoče najti.").arg(x.file));
        cn.attach(QFileInfo(path).absoluteFilePath(), x.schema);
        m_attached << x.schema;
    }
}

SqliteDialect::Externals::~Externals()
{
    for (const QString &schema : std::as_const(m_attached)) {
        bool detached = false;
        if (sqlite3_get_autocommit(m_dialect.m_db)) {
            try {
                m_cn.detach(schema);
                detached = true;
            } catch (const DbError &) {
            }
        }
        if (!detached)
            m_dialect.m_lingering.insert(schema);
    }
}

void attachLedger(Connection &cn, const QString &ledgerConnectionString)
{
    if (cn.backend() != Connection::Backend::Sqlite || ledgerConnectionString.trimmed().isEmpty() ||
        Connection::isSqlServerString(ledgerConnectionString))
        return;
    const QString file = Connection::dataSourceOf(ledgerConnectionString);
    if (file.trimmed().isEmpty())
        return;
    const QFileInfo info(paths::host(file));
    if (!info.isFile() || info.absoluteFilePath() == QFileInfo(cn.filePath()).absoluteFilePath())
        return;
    if (cn.scalar(
              QStringLiteral("SELECT count(*) FROM pragma_database_list WHERE name = 'GK' COLLATE NOCASE"))
            .toInt() > 0)
        return;
    cn.attach(info.absoluteFilePath(), QStringLiteral("GK"));
}

} // namespace db
