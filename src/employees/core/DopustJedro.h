#pragma once
// The query of the two lists of leave used in a year: one row per active
// employee with his entitlement, the leave his pay lines of leave pay types
// used in the calendar year, and what remains.

#include <QString>

namespace employees
{

// The year box's text as a year; false for anything but a whole number.
bool beriLeto(const QString &besedilo, int *leto);

// The list query of `sifdopust` (poDnevih false: hours and days) or
// `sifdopustdnevi` (poDnevih true: days). `dopustVDnevih`: the company keeps
// the entitlement in days; `sqlServer`: the flags compare with 1.
QString poizvedbaDopusta(bool poDnevih, bool dopustVDnevih, bool sqlServer, int leto);

} // namespace employees
