#pragma once
// Length of service between two dates, both counted, added to service
// already served elsewhere.

#include <QDate>

namespace zub
{

// In: years, months and days already served (zeros for the span alone).
// Out: the total as years, months (0..11) and days. The service passed in is
// taken off the start in the order years, months, days before counting, with
// calendar steps (31.1. plus a month is the end of February), so the total is
// not always the plain sum. A span ending before it starts gives negative
// years with months and days counted forward from there.
// Throws db::DbError 94 for an invalid date and 6 when a result does not fit
// a 16-bit whole number.
void izracunajDobo(const QDate &od, const QDate &do_, int &leta, int &meseci, int &dnevi);

} // namespace zub
