#pragma once
// What the XML writer's files share. Not for other callers.

#include "db/DbError.h"

#include <QLatin1StringView>
#include <QString>
#include <QVariant>

namespace reporting::xmlpisec
{

// Inserted values are framed by these private-use characters until the line is
// finished, so that data are escaped and the template's own text is not.
constexpr char16_t ZacetekPodatka = 0xE000;
constexpr char16_t KonecPodatka = 0xE001;

// The same text: a template line is compared with the one its parts were found in for every record,
// and both are nearly always the same shared copy, told by its address alone.
inline bool istoBesedilo(const QString &a, const QString &b)
{
    return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}

// A recordset the template names is not open.
[[noreturn]] inline void niObjekta()
{
    throw db::DbError(91, QStringLiteral("Nabor zapisov ni odprt."));
}

// An amount in the amounts' own format, written into the end of `buf`.
QLatin1StringView znakiZneska(const QVariant &x, char (&buf)[32]);

} // namespace reporting::xmlpisec
