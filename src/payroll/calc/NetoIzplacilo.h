#pragma once
// The net pay of a run, never stored: computed anew from the run's calculated
// rows for whoever pays it out. Net pay = gross lines - withheld contributions
// and taxes (paid and unpaid parts) - posted deductions; the supplements are
// paid beside it as material costs. Nothing is rounded: the rows were rounded
// when the run was calculated.

#include "Money.h"

#include <QDate>
#include <QList>
#include <QString>

namespace db
{
class Connection;
}

namespace payroll::calc
{

struct NetoDelavca {
    QString oznaka;
    Money bruto, dodatki, odtegljaji, prispevki, neplacano;
    Money neto() const { return bruto - prispevki - neplacano - odtegljaji; }
};

// Employees (razmerje "D", numbers in the range; empty bounds are open) with
// the sums of their calculated rows of the run, in number order. In a run of
// another kind the lines and rows copied from the advance run are left out:
// the advance paid them already.
QList<NetoDelavca> netoTeka(db::Connection &cn, const QDate &datumo, const QString &od = {},
                            const QString &do_ = {});

// What is paid, by the options "Neto", "Mat.stroški" and "Materialni stroški
// posebej": apart, the net pay and the material costs; together, one amount
// in which a negative net pay lowers the material costs. Only amounts above 0.
struct IzbiraIzplacila {
    bool neto = true, materialni = true, posebej = false;
};
QList<Money> zaIzplacilo(const NetoDelavca &d, const IzbiraIzplacila &izbira);

} // namespace payroll::calc
