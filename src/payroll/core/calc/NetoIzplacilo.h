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
    QString oznaka, bankanak, banka, oznakaaop;
    // Read only when asked (IzborNeta::podatki): whom and where the pay goes.
    QString priimek, ime, ulica, posta, kraj, tekRacun;
    bool nerezident = false;
    Money bruto, dodatki, odtegljaji, prispevki, neplacano;
    Money neto() const { return bruto - prispevki - neplacano - odtegljaji; }
};

// A range of codes compared as text: both bounds open when empty.
struct Obseg {
    QString od, do_;
    // The rule of the preparation window's "Od"/"Do" pairs: "Od" alone is one
    // code, both a range, an empty "Od" every code whatever "Do" holds.
    static Obseg izPolj(const QString &od, const QString &do_);
};

// Which employees and rows count. Employees are those of razmerje "D" inside
// every filter given; rows those calculated in the run `datumo`, or, when it
// is not set, in any run from `od` to `do_`.
struct IzborNeta {
    QDate datumo, od, do_;
    Obseg oznaka, bankanak;
    QString banka; // equality when filled in
    // The bank files' switches: without "Neto" the lines, deductions and
    // withheld rows count 0, without "Dodatki" the supplements.
    bool neto = true, dodatki = true;
    // Also the names, addresses and accounts, read in the same pass.
    bool podatki = false;
};

// Employees with the sums of their calculated rows, in number order. A line
// or withheld row copied from an advance (marked "A") counts only in a run of
// kind A itself: the advance paid it already.
QList<NetoDelavca> netoTeka(db::Connection &cn, const IzborNeta &izbor);
// One run, employees from `od` to `do_` (empty bounds open).
QList<NetoDelavca> netoTeka(db::Connection &cn, const QDate &datumo, const QString &od = {},
                            const QString &do_ = {});

// The employees of one transfer bank (`bankanak`) with their sums added up.
struct NetoBanke {
    QString bankanak;
    Money bruto, dodatki, odtegljaji, prispevki, neplacano;
    QList<NetoDelavca> delavci;
    Money neto() const { return bruto - prispevki - neplacano - odtegljaji; }
};
// Groups by `bankanak` in text order; the employees without a bank (blank
// code) form a group of their own, first, which bank payers skip.
QList<NetoBanke> poBankah(const QList<NetoDelavca> &delavci);

// What is paid, by the options "Neto", "Mat.stroški" and "Materialni stroški
// posebej": apart, the net pay and the material costs; together, one amount
// in which a negative net pay lowers the material costs. Only amounts above 0.
struct IzbiraIzplacila {
    bool neto = true, materialni = true, posebej = false;
};
QList<Money> zaIzplacilo(const NetoDelavca &d, const IzbiraIzplacila &izbira);

} // namespace payroll::calc
