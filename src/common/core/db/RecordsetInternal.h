#pragma once
// Pieces the recordset's reading and its write-back share; not for other callers.

#include "AdoTypes.h"
#include "Criteria.h"
#include "Recordset.h"

#include <QBitArray>
#include <QDate>
#include <QHash>
#include <cmath>
#include <vector>

namespace db::detail
{

class RowAdapter : public ado::RowSource
{
public:
    RowAdapter(const Recordset &rs, const Recordset::Row *row) : m_rs(rs), m_row(row) {}
    void setRow(const Recordset::Row *row) { m_row = row; }
    int fieldIndex(const QString &name) const override { return m_rs.fieldIndex(name); }
    QVariant fieldValue(int index) const override { return m_row->values.value(index); }
    int fieldType(int index) const override { return m_rs.field(index).type; }

private:
    const Recordset &m_rs;
    const Recordset::Row *m_row;
};

inline bool sameStored(const QVariant &a, const QVariant &b)
{
    // The usual pairs compare as they are; only mixed kinds go through their stored form.
    if (typeIdOf(a) == typeIdOf(b)) {
        switch (typeIdOf(a)) {
        case QMetaType::QString:
            return *static_cast<const QString *>(a.constData()) ==
                   *static_cast<const QString *>(b.constData());
        case QMetaType::Double:
            return *static_cast<const double *>(a.constData()) == *static_cast<const double *>(b.constData());
        case QMetaType::LongLong:
            return *static_cast<const qlonglong *>(a.constData()) ==
                   *static_cast<const qlonglong *>(b.constData());
        case QMetaType::Bool:
            return a.toBool() == b.toBool();
        case QMetaType::QDate:
            return a.toDate() == b.toDate();
        default:
            break;
        }
    }
    QVariant sa = toStorage(a), sb = toStorage(b);
    bool na = !sa.isValid() || sa.isNull(), nb = !sb.isValid() || sb.isNull();
    if (na || nb)
        return na == nb;
    if (typeIdOf(sa) == QMetaType::QString || typeIdOf(sb) == QMetaType::QString)
        return sa.toString() == sb.toString();
    return std::fabs(sa.toDouble() - sb.toDouble()) < 1e-9 && sa.toDouble() == sb.toDouble();
}

// How a recordset writes its rows back: per base table its fields, its key
// and the statement texts already built, keyed by the shape of the write.
struct WritePlan {
    struct Table {
        QString name; // bracketed, with its schema where not main
        QList<int> fields;
        QList<int> keyFields; // the primary key's fields; empty: the row is found by its read values
        QBitArray hasDefault; // per entry of `fields`: the database fills in a value left out
        QString rereadSql;    // the inserted row read back by rowid
        // The statements built so far, by the shape of the write; few per recordset.
        struct ShapeStatement {
            QByteArray shape;
            Connection::Kept statement;
        };
        std::vector<ShapeStatement> statements;
        size_t lastUsed = 0; // a recordset mostly writes one shape after another
    };
    std::vector<Table> tables;
};

inline QString quoteName(const QString &n)
{
    return QLatin1Char('[') + n + QLatin1Char(']');
}

inline QString qualified(const Field &f)
{
    if (f.schema.isEmpty() || f.schema.compare(QLatin1String("main"), Qt::CaseInsensitive) == 0)
        return quoteName(f.baseTable);
    return quoteName(f.schema) + QLatin1Char('.') + quoteName(f.baseTable);
}

// Whether a value typed into a field is already as the field's type reads it.
inline bool coercesAsIs(const QVariant &v, int type)
{
    // The usual case: a value already of the kind the field keeps (and not a typed Null).
    if (v.data_ptr().is_null)
        return false;
    switch (typeIdOf(v)) {
    case QMetaType::Double:
        return type != ado::adBoolean && !ado::isTextType(type);
    case QMetaType::QString:
        return ado::isTextType(type);
    case QMetaType::QDate:
        return ado::isDateType(type);
    default:
        return false;
    }
}

// A value typed into a field is kept as the field's type reads it.
inline QVariant coerce(const QVariant &v, int type)
{
    if (coercesAsIs(v, type))
        return v;
    if (!v.isValid() || v.isNull())
        return QVariant();
    if (ado::isDateType(type) && v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.isEmpty())
            return QVariant();
        QDate d = QDate::fromString(s, QStringLiteral("d.M.yyyy"));
        if (!d.isValid())
            d = QDate::fromString(s, Qt::ISODate);
        if (d.isValid())
            return QVariant(d);
        return fromStorage(v, type);
    }
    if (v.userType() == qMetaTypeId<Money>())
        return QVariant(v.value<Money>().toDouble());
    if (type == ado::adBoolean && v.typeId() != QMetaType::Bool) {
        if (v.typeId() == QMetaType::QString)
            return fromStorage(v, type);
        return QVariant(v.toDouble() != 0.0);
    }
    if (ado::isTextType(type) && v.typeId() != QMetaType::QString)
        return QVariant(v.toString());
    if (type == ado::adCurrency && v.typeId() == QMetaType::QString) {
        Money m;
        bool outOfRange = false;
        if (Money::parse(v.toString(), &m, &outOfRange))
            return QVariant(m.toDouble());
        if (outOfRange) // never stored as a text the field cannot read back
            Money::overflow();
        return v;
    }
    return v;
}

} // namespace db::detail
