#pragma once
// Small readers and writers the REK-1 builders share.

#include "Money.h"
#include "db/Recordset.h"
#include "text/zubs_text.h"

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
inline void pisiZnesek(db::Recordset &rs, const char *polje, Money m)
{
    rs.setValue(QString::fromLatin1(polje), m);
}
inline void pristej(db::Recordset &rs, const char *polje, Money m)
{
    rs.setValue(QString::fromLatin1(polje), rs.money(polje) + m);
}

} // namespace returns::rek1::pomoc
