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

// One row per bracket of the scale, ordered by upper limit, with the captions and limits filled
// and the counts empty. Lets window messages run once per bracket.
std::unique_ptr<db::Recordset> sestaviRazrede(db::Connection &cn, bool jeEUR,
                                              const std::function<void()> &naVrstico = {});

// Counts rows into the first bracket whose upper limit is not below their base; a base above
// the top limit counts in the last bracket, so the totals hold every row. The sums go into the
// bracket record once, by zapisi(); a bracket without rows keeps its counts empty.
class StetjeRazredov
{
public:
    explicit StetjeRazredov(db::Recordset &razredi);
    void pristej(const QVariant &osnova, const QVariant &vrednost);
    void zapisi();

private:
    struct Vsota {
        qint64 stevilo = 0;
        Money znesek, davek;
    };
    db::Recordset &m_rs;
    std::vector<Money> m_meje;
    std::vector<Vsota> m_vsote;
};

struct VhodDavka {
    QString pogoj; // PAR(1) without its first character
    QString tipObracuna = QStringLiteral("P");
    bool jeEUR = true;
    std::function<void()> naVrstico;
};

// The bracket record of the payroll-tax listing over the calculated tax rows of the run.
std::unique_ptr<db::Recordset> sestaviRS(db::Connection &cn, const VhodDavka &v);

struct IzbiraDavka {
    QDate datumod;
    QString mdatumizpl; // the payout-date box's text
    QString zapOd, zapDo, strmOd, strmDo;
    int ureditev = -1; // 0 "Naziv", 1 "Številka", -1 none
    bool padajoce = false;
};

// PAR(0) to PAR(6) of the listing "POR_obrdavka".
QVariantList parDavka(const IzbiraDavka &iz);

// " and  delavec='...'   " or the range; the same for cost centres with `stolpec` "nalog".
QString pogojObsega(const QString &stolpec, const QString &od, const QString &do_);

} // namespace returns
