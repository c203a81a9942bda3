#pragma once
// Small readers and writers the REK-1 builders share.

#include "Money.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "text/zubs_text.h"

#include <QHash>
#include <cmath>
#include <vector>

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
    // znesek(value(i)) without the variant where the cell holds a number of the amounts' range.
    Money znesek(int i) const
    {
        if (c[i].kind == db::Cell::Real && std::isfinite(c[i].d) &&
            std::fabs((long double)c[i].d) <= 922337203685477.5807L)
            return Money::fromDouble(c[i].d);
        return zubs::vZnesek(c[i].toVariant());
    }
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
// recordset per row. Its amounts are summed as amounts, each box's value read
// from the row once and written back as the record keeps it when the row is done.
struct Vrstica {
    Vrstica(const db::Recordset &r, QVector<QVariant> vrednosti)
        : rs(r), v(std::move(vrednosti)), zneski(size_t(v.size())), stanje(size_t(v.size()), Nebran)
    {
    }
    const db::Recordset &rs; // field positions and sizes
    QVector<QVariant> v;
    // Box i's amount while stanje[i] is not Nebran; Spremenjen: not yet in `v`.
    enum Stanje : unsigned char { Nebran, Bran, Spremenjen };
    std::vector<Money> zneski;
    std::vector<Stanje> stanje;

    Money &znesek(int i)
    {
        if (stanje[size_t(i)] == Nebran) {
            zneski[size_t(i)] = zubs::vZnesek(v.at(i));
            stanje[size_t(i)] = Bran;
        }
        return zneski[size_t(i)];
    }
    // A value other than an amount: an amount of the box kept so far gives way.
    QVariant &polje(int i)
    {
        stanje[size_t(i)] = Nebran;
        return v[i];
    }
    // The amounts into `v`; the row's values, ready to join the record.
    QVector<QVariant> &koncaj()
    {
        for (size_t i = 0; i < stanje.size(); ++i) {
            if (stanje[i] == Spremenjen)
                v[qsizetype(i)] = zneski[i].toVariant();
            stanje[i] = Nebran;
        }
        return v;
    }
};
inline void pisiZnesek(Vrstica &r, const char *polje, Money m)
{
    const int i = indeks(r.rs, polje);
    r.zneski[size_t(i)] = m;
    r.stanje[size_t(i)] = Vrstica::Spremenjen;
}
inline void pisiLogicno(Vrstica &r, const char *polje, bool b)
{
    r.polje(indeks(r.rs, polje)) = b;
}
inline Money beriZnesek(Vrstica &r, const char *polje)
{
    return r.znesek(indeks(r.rs, polje));
}
inline void pristej(Vrstica &r, const char *polje, Money m)
{
    const int i = indeks(r.rs, polje);
    r.znesek(i) += m;
    r.stanje[size_t(i)] = Vrstica::Spremenjen;
}

} // namespace returns::rek1::pomoc
