#pragma once
// The stimulation calculation: the percentages of one pay type recomputed from
// the points, work unit by work unit, with a raise and a cap of 40.

#include <QString>

namespace db
{
class Connection;
}

namespace employees
{

// The raise as typed ("10", "12,5"); false when it is no number.
bool beriDvig(const QString &besedilo, double *dvig);

// Rewrites `procent` of every active employee's row of pay type `vp` in
// `delproc` on the payroll connection, in one transaction, and returns the
// number of rows written. Within a unit (`usposobljenost`) the average of the
// points is rounded to 2 decimals, and a row gets (points / average) x
// (average + raise) rounded to a whole number, or the raise itself when the
// average is 0; halves go to the even neighbour; no percentage exceeds 40.
// A db::DbError leaves every row as it was.
int izracunajStimulacijo(db::Connection &cn, const QString &vp, double dvig);

// The percentage of one row (the rule above, for tests and the calculation alike).
double procentStimulacije(double tock, double povprecje, double dvig);

} // namespace employees
