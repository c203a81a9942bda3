#pragma once
// The payroll tax of a run counted into the brackets of its scale (davekna).

#include "Money.h"
#include "db/Recordset.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

namespace db
{
class Connection;
}

namespace returns
{

class LestvicaDavkaNaPlace;

// The bracket record of a counted scale: one row per bracket, ordered by upper limit, with its
// captions and limits; a bracket without rows keeps its counts empty. `sPlacilom` adds the tax
// still to pay (`pdavek`) of a recalculation. Lets window messages run once per bracket.
std::unique_ptr<db::Recordset> zapisRazredov(const LestvicaDavkaNaPlace &lestvica, bool jeEUR, bool sPlacilom,
                                             const std::function<void()> &naVrstico = {});
// The brackets of the scale (davekna) with nothing counted.
std::unique_ptr<db::Recordset> sestaviRazrede(db::Connection &cn, bool jeEUR,
                                              const std::function<void()> &naVrstico = {});

struct VhodDavka {
    QString pogoj; // PAR(1) without its first character
    QString tipObracuna = QStringLiteral("P");
    bool jeEUR = true;
    std::function<void()> naVrstico;
};

// The bracket record of the payroll-tax listing over the calculated tax rows of the run.
std::unique_ptr<db::Recordset> sestaviRS(db::Connection &cn, const VhodDavka &v);
// The bracket record of the recalculation print over the recalculation rows `v.pogoj` selects
// (tip 6, status P), with the tax still to pay.
std::unique_ptr<db::Recordset> sestaviRSporacuna(db::Connection &cn, const VhodDavka &v);

struct IzbiraDavka {
    QDate datumod;
    QString mdatumizpl; // the payout-date box's text
    QString zapOd, zapDo, strmOd, strmDo;
    int ureditev = -1; // 0 "Naziv", 1 "Številka", -1 none
    bool padajoce = false;
};

// PAR(0) to PAR(6) of the recalculation print "POR_pordavka": the I. date, the employee range
// and the payout date of the I. run (invalid: none, printed as the zero date's month).
QVariantList parPoracuna(const QDate &datumI, const QString &zapOd, const QString &zapDo,
                         const QDate &izplacilo);

// PAR(0) to PAR(6) of the listing "POR_obrdavka".
QVariantList parDavka(const IzbiraDavka &iz);

// " and  delavec='...'   " or the range; the same for cost centres with `stolpec` "nalog".
QString pogojObsega(const QString &stolpec, const QString &od, const QString &do_);

} // namespace returns
