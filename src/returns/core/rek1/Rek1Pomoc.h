#pragma once
// Small readers and writers the REK-1 builders share.

#include "Money.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "text/zubs_text.h"

#include <QHash>

namespace returns::rek1::pomoc
{

// Filled: compares greater than a single blank.
inline bool izpolnjen(const QString &s)
{
    return s.compare(QStringLiteral(" ")) > 0;
}
inline bool jePA(const QString &k)
{
    return k == QLatin1String("P") || k == QLatin1String("A");
}
inline Money znesek(const QVariant &v)
{
    return zubs::vZnesek(v);
}
inline QString niz(const QVariant &v)
{
    return zubs::vNiz(v);
}
inline bool logicno(const QVariant &v)
{
    return !zubs::isNullValue(v) && zubs::vLogicno(v);
}
// A row of a compact read: its values as the rows of Connection::query hold them.
struct Celice {
    const db::Cell *c;
    QVariant value(int i) const { return c[i].toVariant(); }
    // niz(value(i)) without the variant: a text cell is its own text.
    QString niz(int i) const { return c[i].kind == db::Cell::Text ? *c[i].s : zubs::vNiz(c[i].toVariant()); }
};
// Runs a query and hands each row to f(const Celice &). The grouped reads of a return
// run to tens of thousands of rows; kept as cells they take no list per row.
template <class F> void zaVsakoVrstico(db::Connection &cn, const QString &sql, const QVariantList &p, F &&f)
{
    const db::CellResult r = cn.queryCells(sql, p);
    r.table.forEachRow([&](const db::Cell *c) { f(Celice{c}); });
}

// The position of a box in a REK-1 record, looked up once per name: a return of
// 10,000 recipients writes some 60 boxes per recipient. Keyed by the address of
// the name, so names are always literals or entries of static tables.
inline int indeks(const db::Recordset &rs, const char *polje)
{
    static thread_local QHash<const char *, int> kratki, dolgi;
    QHash<const char *, int> &c = rs.fieldCount() > 155 ? dolgi : kratki;
    const auto it = c.constFind(polje);
    if (it != c.constEnd())
        return *it;
    const int i = rs.fieldIndex(polje);
    c.insert(polje, i);
    return i;
}
inline void pisiZnesek(db::Recordset &rs, const char *polje, Money m)
{
    rs.setValue(indeks(rs, polje), m.toVariant());
}
inline void pisiLogicno(db::Recordset &rs, const char *polje, bool b)
{
    rs.setValue(indeks(rs, polje), b);
}
inline Money beriZnesek(const db::Recordset &rs, const char *polje)
{
    return zubs::vZnesek(rs.value(indeks(rs, polje)));
}
inline void pristej(db::Recordset &rs, const char *polje, Money m)
{
    const int i = indeks(rs, polje);
    rs.setValue(i, (zubs::vZnesek(rs.value(i)) + m).toVariant());
}

// A row of a REK-1 record built in memory before it joins the record: the
// individual part writes its 10,000 rows this way, without an edit of the
// recordset per row.
struct Vrstica {
    const db::Recordset &rs; // field positions and sizes
    QVector<QVariant> v;
};
inline void pisiZnesek(Vrstica &r, const char *polje, Money m)
{
    r.v[indeks(r.rs, polje)] = m.toVariant();
}
inline void pisiLogicno(Vrstica &r, const char *polje, bool b)
{
    r.v[indeks(r.rs, polje)] = b;
}
inline Money beriZnesek(const Vrstica &r, const char *polje)
{
    return zubs::vZnesek(r.v.at(indeks(r.rs, polje)));
}
inline void pristej(Vrstica &r, const char *polje, Money m)
{
    QVariant &v = r.v[indeks(r.rs, polje)];
    v = (zubs::vZnesek(v) + m).toVariant();
}

} // namespace returns::rek1::pomoc
