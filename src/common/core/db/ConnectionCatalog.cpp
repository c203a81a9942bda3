#include "Connection.h"

#include "AdoTypes.h"
#include "DbError.h"
#include "Money.h"

#include <QDate>
#include <QDateTime>
#include <QSqlIndex>
#include <QSqlRecord>
#include <cmath>
#include <sqlite3.h>

// What a database holds (tables, links, columns, indexes) and how stored
// values become field values and back.

namespace db
{

// ---- catalogue ------------------------------------------------------------

bool Connection::anyTableHasColumn(const QString &name)
{
    if (!m_sqlite)
        return false;
    QStringList schemas;
    {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(m_sqlite, "PRAGMA database_list", -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                schemas << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
        sqlite3_finalize(st);
    }
    const QByteArray column = name.toUtf8();
    for (const QString &schema : schemas) {
        const QString q =
            QStringLiteral("SELECT 1 FROM \"%1\".sqlite_master m, pragma_table_info(m.name, ?1) p "
                           "WHERE m.type IN ('table', 'view') AND p.name = ?2 COLLATE NOCASE LIMIT 1")
                .arg(QString(schema).replace(u'"', QStringLiteral("\"\"")));
        const QByteArray sql = q.toUtf8(), s = schema.toUtf8();
        sqlite3_stmt *st = nullptr;
        bool found = false;
        if (sqlite3_prepare_v2(m_sqlite, sql.constData(), -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, s.constData(), s.size(), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, column.constData(), column.size(), SQLITE_TRANSIENT);
            found = sqlite3_step(st) == SQLITE_ROW;
        }
        sqlite3_finalize(st);
        if (found)
            return true;
    }
    return false;
}

QStringList Connection::tableNames()
{
    QStringList out;
    if (m_backend == Backend::Sqlite) {
        QueryResult r =
            querySqlite(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table','view') "
                                       "AND name NOT LIKE 'sqlite_%' ORDER BY name"),
                        {});
        for (const auto &row : r.rows)
            out << row[0].toString();
        for (const QString &l : linkNames())
            if (!out.contains(l, Qt::CaseInsensitive))
                out << l;
    } else if (m_backend == Backend::Odbc) {
        QSqlDatabase d = database();
        out << d.tables(QSql::Tables) << d.tables(QSql::Views) << d.tables(QSql::SystemTables);
    }
    return out;
}

QStringList Connection::linkNames()
{
    QStringList out;
    if (m_backend != Backend::Sqlite)
        return out;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(m_sqlite, "SELECT name FROM main.rv_links", -1, &st, nullptr) != SQLITE_OK) {
        if (st)
            sqlite3_finalize(st);
        return out;
    }
    while (sqlite3_step(st) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return out;
}

QStringList Connection::columnNames(const QString &table)
{
    QStringList out;
    if (m_backend == Backend::Sqlite) {
        QueryResult r = querySqlite(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
        for (const auto &row : r.rows)
            out << row[0].toString();
    } else if (m_backend == Backend::Odbc) {
        QSqlRecord rec = database().record(table);
        for (int i = 0; i < rec.count(); ++i)
            out << rec.fieldName(i);
    }
    return out;
}

QStringList Connection::indexColumns(const QString &table, const QString &index)
{
    const QString key = table.toLower() + QLatin1Char('|') + index.toLower();
    auto it = m_indexCache.constFind(key);
    if (it != m_indexCache.constEnd())
        return it.value();
    QStringList cols;
    if (m_backend == Backend::Sqlite) {
        // Index X of table T is stored as T__X, since an index may not share its table's name.
        const QString stored = table + QStringLiteral("__") + index;
        QueryResult list = querySqlite(QStringLiteral("SELECT name FROM pragma_index_list(?)"), {table});
        QString found;
        for (const auto &row : list.rows) {
            const QString n = row[0].toString();
            if (n.compare(stored, Qt::CaseInsensitive) == 0 || n.compare(index, Qt::CaseInsensitive) == 0) {
                found = n;
                break;
            }
        }
        if (found.isEmpty() && index.compare(QLatin1String("PrimaryKey"), Qt::CaseInsensitive) == 0) {
            QueryResult pk = querySqlite(
                QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk"), {table});
            for (const auto &row : pk.rows)
                cols << row[0].toString();
        } else if (!found.isEmpty()) {
            QueryResult info =
                querySqlite(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"), {found});
            for (const auto &row : info.rows)
                cols << row[0].toString();
        }
    } else if (m_backend == Backend::Odbc) {
        QSqlIndex pk = database().primaryIndex(table);
        for (int i = 0; i < pk.count(); ++i)
            cols << pk.fieldName(i);
    }
    if (cols.isEmpty())
        throw DbError(ErrUnknownField,
                      QStringLiteral("Indeks \"%1\" tabele \"%2\" ne obstaja.").arg(index, table));
    m_indexCache.insert(key, cols);
    return cols;
}

// ---- value conversion -----------------------------------------------------

int adoTypeOfDecl(const QString &declType, int *definedSize)
{
    QString d = declType.trimmed().toUpper();
    int size = 0;
    int paren = d.indexOf(QLatin1Char('('));
    if (paren >= 0) {
        size = d.mid(paren + 1, d.indexOf(QLatin1Char(')'), paren) - paren - 1)
                   .split(QLatin1Char(','))[0]
                   .trimmed()
                   .toInt();
        d = d.left(paren).trimmed();
    }
    int t;
    if (d == QLatin1String("DATETIME") || d == QLatin1String("DATE") || d == QLatin1String("TIMESTAMP")) {
        t = ado::adDate;
        size = 8;
    } else if (d == QLatin1String("YESNO") || d == QLatin1String("BOOLEAN") || d == QLatin1String("BIT") ||
               d == QLatin1String("LOGICAL")) {
        t = ado::adBoolean;
        size = 2;
    } else if (d == QLatin1String("CURRENCY") || d == QLatin1String("MONEY")) {
        t = ado::adCurrency;
        size = 8;
    } else if (d == QLatin1String("MEMO") || d == QLatin1String("LONGTEXT") || d == QLatin1String("NTEXT")) {
        t = ado::adLongVarWChar;
        size = 1073741823;
    } else if (d.contains(QLatin1String("CHAR")) || d.startsWith(QLatin1String("TEXT")) ||
               d == QLatin1String("STRING") || d == QLatin1String("CLOB")) {
        t = ado::adVarWChar;
        if (size <= 0)
            size = 255;
    } else if (d == QLatin1String("LONG") || d == QLatin1String("INTEGER") || d == QLatin1String("INT") ||
               d == QLatin1String("COUNTER") || d == QLatin1String("AUTOINCREMENT")) {
        t = ado::adInteger;
        size = 4;
    } else if (d == QLatin1String("SHORT") || d == QLatin1String("SMALLINT") || d == QLatin1String("BYTE") ||
               d == QLatin1String("TINYINT")) {
        t = ado::adSmallInt;
        size = 2;
    } else if (d == QLatin1String("BIGINT")) {
        t = ado::adBigInt;
        size = 8;
    } else if (d == QLatin1String("DOUBLE") || d == QLatin1String("REAL") || d == QLatin1String("FLOAT") ||
               d == QLatin1String("SINGLE")) {
        t = ado::adDouble;
        size = 8;
    } else if (d == QLatin1String("NUMERIC") || d == QLatin1String("DECIMAL")) {
        t = ado::adNumeric;
        size = 19;
    } else if (d.isEmpty()) {
        t = 0;
    } else {
        t = ado::adVarWChar;
        size = 255;
    }
    if (definedSize)
        *definedSize = size;
    return t;
}

QVariant fromStorage(const QVariant &v, int adoType)
{
    if (!v.isValid() || v.isNull())
        return QVariant();
    switch (adoType) {
    case ado::adDate: {
        if (v.typeId() != QMetaType::QString)
            return v;
        const QString s = v.toString();
        if (s.size() == 10) {
            QDate d = QDate::fromString(s, Qt::ISODate);
            return d.isValid() ? QVariant(d) : v;
        }
        QDateTime dt = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!dt.isValid())
            dt = QDateTime::fromString(s.left(19), Qt::ISODate);
        if (dt.isValid()) {
            if (dt.time() == QTime(0, 0))
                return QVariant(dt.date());
            return QVariant(dt);
        }
        return v;
    }
    case ado::adBoolean:
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString().trimmed().toUpper();
            return QVariant(!(s.isEmpty() || s == QLatin1String("0") || s == QLatin1String("FALSE") ||
                              s == QLatin1String("NE")));
        }
        return QVariant(v.toLongLong() != 0);
    case ado::adCurrency: {
        if (v.typeId() == QMetaType::LongLong)
            return QVariant(double(v.toLongLong()));
        bool ok = false;
        double d = v.toDouble(&ok);
        if (!ok)
            return v;
        // Binary noise of a stored REAL is cut at the fourth decimal.
        return QVariant(std::round(d * 10000.0) / 10000.0);
    }
    case ado::adDouble:
    case ado::adSingle:
    case ado::adNumeric:
        if (v.typeId() == QMetaType::LongLong)
            return QVariant(double(v.toLongLong()));
        return v;
    case ado::adInteger:
    case ado::adSmallInt:
    case ado::adBigInt:
        if (v.typeId() == QMetaType::Double) {
            double d = v.toDouble();
            if (d == std::floor(d))
                return QVariant(qlonglong(d));
        }
        return v;
    default:
        if (ado::isTextType(adoType) && v.typeId() != QMetaType::QString &&
            v.typeId() != QMetaType::QByteArray)
            return QVariant(v.toString());
        return v;
    }
}

QVariant toStorage(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QVariant();
    switch (v.typeId()) {
    case QMetaType::QDate:
        return QVariant(v.toDate().toString(QStringLiteral("yyyy-MM-dd")));
    case QMetaType::QDateTime: {
        QDateTime dt = v.toDateTime();
        if (dt.time() == QTime(0, 0))
            return QVariant(dt.date().toString(QStringLiteral("yyyy-MM-dd")));
        return QVariant(dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    case QMetaType::Bool:
        return QVariant(qlonglong(v.toBool() ? 1 : 0));
    case QMetaType::QString:
        // Qt's SQL drivers would bind a null QString as Null; here it is the empty text.
        if (static_cast<const QString *>(v.constData())->isNull())
            return QVariant(QStringLiteral(""));
        return v;
    default:
        if (v.userType() == qMetaTypeId<Money>())
            return QVariant(v.value<Money>().toDouble());
        return v;
    }
}

} // namespace db
