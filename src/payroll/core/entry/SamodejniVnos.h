#pragma once
// Lines the data-entry window adds by itself for one employee and run date:
// seniority and stability percentages, stimulations, and the balancing of
// hours. They carry no audit field and are written at once; the caller holds
// the transaction when it walks many employees.

#include "Money.h"
#include "Promet.h"

#include <QDate>

namespace payroll
{

// Seniority (M), stability (S) and both (L) percentage lines; returns the lines added.
int minulodelo(db::Connection &rv, const ZaposleniVnosa &z, const QDate &datum);

// Stimulation lines from the employee's per-pay-type percentages (delproc) and
// the success percentages of the cost centres (nalogi on `zub`).
int stimulacije(db::Connection &rv, db::Connection &zub, const ZaposleniVnosa &z, const QDate &datum);

// Hours of the employee's pay lines of the run, supplements (kind D) left out.
Money steviloUr(db::Connection &rv, const QString &oznaka, const QDate &datum);

// Brings a balanced employee's hours of the run to `ure` with a line of pay type 39.
int izravnaj(db::Connection &rv, const ZaposleniVnosa &z, const QDate &datum, Money ure);

// Settles a negative yearly total of pay types 38 and 39 with a line of pay type 38.
int izravnajleto(db::Connection &rv, const ZaposleniVnosa &z, const QDate &datum);

} // namespace payroll
