#pragma once
// The selection of calculated pay lines that the statistical forms share: the
// run date, an employee or a range, and a cost centre, as bound conditions for
// the builders' own statements and as the PAR(1) text the definitions receive.

#include <QDate>
#include <QString>
#include <QVariantList>

namespace returns::stat
{

// The window's selection of calculated pay lines and its two boxes.
struct IzborZap {
    QDate datumo;                // run date; all runs when invalid
    QString zap0, zap1;          // one employee number, or a range when both are given
    QString strm;                // cost centre of the lines (the print command only)
    bool brezRefundacij = false; // "Brez refundacij"
    bool podenote = false;       // "Podenote": one more row per cost centre
};

// A condition with its bound values, for a WHERE clause of prometvp or prometp.
struct PogojZap {
    QString sql;
    QVariantList vrednosti;
};

bool izpolnjenoPolje(const QString &s); // the text compares above " "
PogojZap pogojZap(const IzborZap &izbor);
// The same condition limited to one cost centre of the lines.
PogojZap pogojNaloga(const PogojZap &pogoj, const QString &nalog);

// PAR(1) as the definitions receive it: "& status='O' " and the run date, the employees and
// the cost centre, each typed code with its apostrophes doubled.
QString parIzbora(const IzborZap &izbor);
// The employees' part of PAR(1) (" and  delavec='…'   " or the range), empty without employees.
QString parZaposlenih(const QString &zap0, const QString &zap1);
// " and  nalog='…'   ", empty without a cost centre.
QString parNaloga(const QString &strm);

// "JANUAR" … "DECEMBER".
QString imeMeseca(int mesec);
// A number as plain text with a decimal comma and no grouping ("150,5", "174").
QString navadnoStevilo(double v);
// Rounding of a double to `decimals` places with halves to the even neighbour.
double zaokrozi(double v, int decimals);

} // namespace returns::stat
