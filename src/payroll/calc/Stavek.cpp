#include "Stavek.h"

#include "db/Connection.h"
#include "db/DbError.h"

#include <sqlite3.h>

namespace payroll::calc
{

Stavek::Stavek(db::Connection &cn, const QString &sql) : m_cn(cn), m_sql(sql) {}

Stavek::~Stavek()
{
    if (m_st)
        sqlite3_finalize(m_st);
}

void Stavek::pripravi()
{
    if (m_st)
        return;
    const QByteArray utf8 = m_sql.toUtf8();
    if (sqlite3_prepare_v3(m_cn.sqliteHandle(), utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT,
                           &m_st, nullptr) != SQLITE_OK)
        throw db::DbError(db::ErrSql, QString::fromUtf8(sqlite3_errmsg(m_cn.sqliteHandle())) +
                                          QStringLiteral("\n") + m_sql);
}

void Stavek::vezi(const QVariantList &vrednosti)
{
    // Every parameter is bound again below, so the old bindings need no clearing.
    sqlite3_reset(m_st);
    m_besedila.clear();
    for (int i = 0; i < vrednosti.size(); ++i) {
        const QVariant &izvirna = vrednosti.at(i);
        const int k = i + 1;
        // Text and numbers as they come; dates, yes/no and amounts as the databases store them.
        const int tip = izvirna.typeId();
        const bool kotJe = tip == QMetaType::QString || tip == QMetaType::QByteArray ||
                           tip == QMetaType::Double || tip == QMetaType::LongLong || tip == QMetaType::Int;
        const QVariant pretvorjena = kotJe ? QVariant() : db::toStorage(izvirna);
        const QVariant &v = kotJe ? izvirna : pretvorjena;
        if (!v.isValid() || v.isNull()) {
            sqlite3_bind_null(m_st, k);
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Bool:
            sqlite3_bind_int64(m_st, k, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            sqlite3_bind_double(m_st, k, v.toDouble());
            break;
        default: {
            // UTF-8 is the databases' own encoding: SQLite need not translate the text
            // again, and a text the caller gave as UTF-8 bytes is not converted at all.
            // Kept until the next run, so SQLite reads it where it lies.
            if (v.typeId() == QMetaType::QByteArray)
                m_besedila.append(*static_cast<const QByteArray *>(v.constData()));
            else if (v.typeId() == QMetaType::QString)
                m_besedila.append(static_cast<const QString *>(v.constData())->toUtf8());
            else
                m_besedila.append(v.toString().toUtf8());
            const QByteArray &utf8 = m_besedila.last();
            sqlite3_bind_text(m_st, k, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
        }
        }
    }
}

namespace
{
// Other back ends bind through the connection, where bytes would be a binary value.
QVariantList kotBesedilo(const QVariantList &vrednosti)
{
    QVariantList out = vrednosti;
    for (QVariant &v : out)
        if (v.typeId() == QMetaType::QByteArray)
            v = QString::fromUtf8(v.toByteArray());
    return out;
}
} // namespace

int Stavek::izvedi(const QVariantList &vrednosti)
{
    if (m_cn.backend() != db::Connection::Backend::Sqlite)
        return m_cn.execute(m_sql, kotBesedilo(vrednosti));
    pripravi();
    vezi(vrednosti);
    int rc;
    while ((rc = sqlite3_step(m_st)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        const QString opis = QString::fromUtf8(sqlite3_errmsg(m_cn.sqliteHandle()));
        sqlite3_reset(m_st);
        throw db::DbError(db::ErrSql, opis);
    }
    const int n = sqlite3_changes(m_cn.sqliteHandle());
    sqlite3_reset(m_st);
    return n;
}

QList<QVector<QVariant>> Stavek::beri(const QVariantList &vrednosti)
{
    if (m_cn.backend() != db::Connection::Backend::Sqlite)
        return m_cn.query(m_sql, kotBesedilo(vrednosti)).rows;
    pripravi();
    vezi(vrednosti);
    QList<QVector<QVariant>> vrstice;
    const int n = sqlite3_column_count(m_st);
    int rc;
    while ((rc = sqlite3_step(m_st)) == SQLITE_ROW) {
        QVector<QVariant> r(n);
        for (int i = 0; i < n; ++i) {
            switch (sqlite3_column_type(m_st, i)) {
            case SQLITE_INTEGER:
                r[i] = QVariant(qlonglong(sqlite3_column_int64(m_st, i)));
                break;
            case SQLITE_FLOAT:
                r[i] = QVariant(sqlite3_column_double(m_st, i));
                break;
            case SQLITE_NULL:
                break;
            default:
                r[i] = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_st, i)),
                                         sqlite3_column_bytes(m_st, i));
            }
        }
        vrstice.append(std::move(r));
    }
    if (rc != SQLITE_DONE) {
        const QString opis = QString::fromUtf8(sqlite3_errmsg(m_cn.sqliteHandle()));
        sqlite3_reset(m_st);
        throw db::DbError(db::ErrSql, opis);
    }
    sqlite3_reset(m_st);
    return vrstice;
}

} // namespace payroll::calc

namespace payroll::calc
{

VnosVrstic::VnosVrstic(db::Connection &cn, const QString &glava, const QString &vrstica)
    : m_cn(cn), m_glava(glava), m_vrstica(vrstica), m_polj(int(vrstica.count(QLatin1Char('?'))))
{
}

VnosVrstic::~VnosVrstic() = default;

void VnosVrstic::dodaj(const QVariantList &vrednosti)
{
    m_vrednosti.append(vrednosti);
    ++m_vrstic;
}

void VnosVrstic::pocisti()
{
    m_vrednosti.clear();
    m_vrstic = 0;
}

Stavek &VnosVrstic::zaVrstic(int n)
{
    std::unique_ptr<Stavek> &st = m_stavki[n];
    if (!st) {
        QStringList vrstice;
        for (int i = 0; i < n; ++i)
            vrstice << m_vrstica;
        st = std::make_unique<Stavek>(m_cn, m_glava + vrstice.join(QStringLiteral(", ")));
    }
    return *st;
}

void VnosVrstic::izvedi()
{
    const QVariantList vrednosti = m_vrednosti;
    const int vrstic = m_vrstic;
    pocisti();
    const int naEnkrat = m_cn.backend() == db::Connection::Backend::Sqlite ? 64 : 1;
    for (int od = 0; od < vrstic; od += naEnkrat) {
        const int n = std::min(naEnkrat, vrstic - od);
        zaVrstic(n).izvedi(vrednosti.mid(od * m_polj, n * m_polj));
    }
}

} // namespace payroll::calc
