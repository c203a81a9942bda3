#pragma once
// Which pay lines, contribution rows and premiums a REK-1 return covers: the
// run kind, the run date or a cumulative range, the employees, the excluded
// self-employed person and the cost centres. The same choice gives the report
// parameters the definitions read (texts, typed codes quoted) and the bound
// conditions the builders put into their own statements.

#include <QDate>
#include <QString>
#include <QVariantList>

namespace returns::rek1
{

struct Izbor {
    QString tip;            // the run kind of the chosen run
    QDate datum;            // the run date
    QDate kumOd;            // start of a cumulative range; invalid: the one date
    QString zapOd, zapDo;   // employee numbers, filled from the first
    QString zasebnik;       // the self-employed person left out; empty: none
    QString strmOd, strmDo; // cost centres, filled from the first
    bool premije = true;    // false for a holiday-allowance run: no premiums on the return
    bool sTipom = true;     // the old return selects by date alone

    // The condition over the pay-line and contribution tables, columns behind
    // `predpona` ("" or "p."), values appended to `param`.
    QString pogoj(const QString &predpona, QVariantList &param) const;
    // The same over the premiums (`odpp`, date column `datum`, no run kind).
    QString pogojPremij(const QString &predpona, QVariantList &param) const;

    // PAR(1) and PAR(9) as the report definitions read them.
    QString par1() const;
    QString par9() const;

private:
    QString deli(const QString &predpona, const QString &stolpecDatuma, QVariantList &param) const;
    QString deliBesedilo(const QString &stolpecDatuma) const;
};

// The month name in capitals, one blank, the year with its leading blank ("JANUAR  2024").
QString besediloObdobja(const QDate &datum);

} // namespace returns::rek1
