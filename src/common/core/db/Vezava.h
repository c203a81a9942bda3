#pragma once
// The stored form of a loose value bound into a SQLite statement: one rule for every path that binds
// one (the connection's statements and a recordset's writes, the calculation's prepared statements).
// The caller says how each form is handed to SQLite (in place, from an arena, copied to a buffer that
// outlives the step); which form a value takes is decided here alone.
// Null and the empty text follow the rule stated beside db::toStorage (Connection.h): an invalid or
// typed-Null QVariant binds as NULL, a null QString as ''. Dates are ISO text, yes/no 1/0, money a number.

#include <QByteArray>
#include <QDate>
#include <QMetaType>
#include <QString>
#include <QVariant>

namespace db
{

QVariant toStorage(const QVariant &v);

// Writes the ten characters yyyy-mm-dd of a date of the years 1 to 9999 to `out`, without a QString
// on the way.
inline void zapisiIsoDatum(char *out, int y, int m, int d)
{
    for (int k = 3; k >= 0; --k, y /= 10)
        out[k] = char('0' + y % 10);
    out[4] = '-';
    out[5] = char('0' + m / 10);
    out[6] = char('0' + m % 10);
    out[7] = '-';
    out[8] = char('0' + d / 10);
    out[9] = char('0' + d % 10);
}

// Hands `raw` to `cilj` in its stored form, through one of:
//   cilj.nic()                         SQL NULL
//   cilj.celo(qlonglong)               integer (yes/no as 1/0)
//   cilj.realno(double)                real (money too)
//   cilj.besedilo(const QString &, bool trajno)
//                                      text; a null QString is the empty text. `trajno`: the string
//                                      lives as long as `raw` (else it is a temporary of this call)
//   cilj.bajti(const QByteArray &)     text given as UTF-8 bytes, living as long as `raw`
//   cilj.datum(int y, int m, int d)    the ISO text yyyy-mm-dd of a valid date of the years 1 to 9999
template <class Cilj> inline void veziVrednost(const QVariant &raw, Cilj &&cilj)
{
    // No value, or a type without one (a Null cell as the ODBC driver reads it).
    if (raw.data_ptr().is_null) {
        cilj.nic();
        return;
    }
    // The usual types straight from the variant's storage.
    switch (raw.data_ptr().typeId()) {
    case QMetaType::QString:
        cilj.besedilo(*static_cast<const QString *>(raw.constData()), true);
        return;
    case QMetaType::Double:
        cilj.realno(*static_cast<const double *>(raw.constData()));
        return;
    case QMetaType::LongLong:
        cilj.celo(*static_cast<const qlonglong *>(raw.constData()));
        return;
    case QMetaType::Int:
        cilj.celo(*static_cast<const int *>(raw.constData()));
        return;
    case QMetaType::QByteArray:
        cilj.bajti(*static_cast<const QByteArray *>(raw.constData()));
        return;
    case QMetaType::QDate: {
        const QDate d = *static_cast<const QDate *>(raw.constData());
        int y = 0, m = 0, day = 0;
        if (d.isValid())
            d.getDate(&y, &m, &day); // one calendar conversion for all three parts
        if (d.isValid() && y >= 1 && y <= 9999) {
            cilj.datum(y, m, day);
            return;
        }
        break;
    }
    default:
        break;
    }
    const QVariant v = toStorage(raw);
    if (!v.isValid() || v.isNull()) {
        cilj.nic();
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        cilj.celo(v.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        cilj.realno(v.toDouble());
        return;
    default:
        cilj.besedilo(v.toString(), false);
    }
}

} // namespace db
