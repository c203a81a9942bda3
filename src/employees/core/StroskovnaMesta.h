#pragma once
// The preparation of a period's posted payroll split over cost centres: the
// four tables strmprometvp, strmprometd, strmprometp and strmprometo filled by
// the fixed shares of strmdel, in proportion to the paid value per cost centre,
// or by shares first rebuilt from the period's pay lines. No widgets: the window
// of employees by cost centre shows the hourglass and the messages.
//
// Each preparation runs in one transaction on the connection it is given: when a
// statement fails the four tables and strmdel keep what they held before, and
// the db::DbError reaches the caller.

#include "Money.h"

#include <QDate>
#include <QString>

namespace db
{
class Connection;
class Recordset;
} // namespace db

namespace strm
{

// The period and the database a preparation works on.
struct Priprava {
    db::Connection *cn = nullptr; // the shaping connection: every statement but the pay-type look-up
    QDate od, do_;                // both days belong to the period
    bool sqlServer = false;       // statements with the period pass the SQL Server rewrite
};

// Copies the source's current row column by column into the target's row
// (just added, not yet saved), by name, Null included; the target's own KLJUC
// and UPSIZE_TS are never written. A target column the source lacks is an error.
void kopiraj(db::Recordset &vir, db::Recordset &cilj);

// A source amount's part on one share: amount times percent in four decimals,
// then divided by 100 and rounded to `decimalk` with a half to the even digit.
Money delez(Money znesek, Money procent, int decimalk);
// A source amount times a quotient, in double precision, rounded to 2 decimals (half even).
Money sorazmerno(Money znesek, double kolicnik);

// Fixed shares of strmdel over all four tables.
void sestaviRS(const Priprava &p);
// Contributions and supplements in proportion to each employee's paid value per cost centre.
void sestaviRSProporcionalno(const Priprava &p);
// Rebuilds strmdel from the period's calculated pay lines, then spreads the payroll over it.
void sestaviRSgledenapromet(const Priprava &p);

} // namespace strm
