#pragma once
// The breakdown of a run's contributions and taxes into the part of the pay
// lines of the chosen kinds (the f side: refunds, disability benefits) and the
// rest (the r side), with the income-tax advance and the summary rows, as an
// in-memory recordset for the report "POR_obrprisp". No widget: the dialog
// passes its condition and boxes and shows what is thrown.

#include "Money.h"

#include <QLatin1String>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace db
{
class Connection;
class Recordset;
} // namespace db

namespace reports
{

struct MoznostiRazclenitve {
    // PAR(1) as the dialog builds it ("& true " and the run and employee conditions).
    QString par1;
    bool ref = false;           // "Refundacije": kind F on the f side
    bool inval = true;          // "Invalidnine": kind I on the f side
    bool samozaposleni = false; // at least one self-employed person: rows G to J
    int zaokrZnesek = 2;
    // The payroll data are on SQL Server: the statements are rewritten for it.
    bool sqlRV = false;
    QString iniGK;
    // Lets pending window events run; called before each pay line.
    std::function<void()> dogodki;
    // Each statement with the selection as it goes to the database, after any rewrite.
    std::function<void(const QString &sql)> poslano;
};

// The running totals of one build.
struct SkupnoRazclenitve {
    Money brutoR, brutoF, izplacanBrutoR;
    Money izBrutaR, izBrutaF, naBrutoR, naBrutoF, davekNaPlaceR, davekNaPlaceF;
    Money dohodninaR, dohodninaF;
    std::optional<Money> stopnjeB, stopnjeE; // no value when no row of the kinds
    Money konto2030R, konto2030F, konto2031R, konto2031F, konto2032R, konto2032F;
    Money izobrazevanjeR, izobrazevanjeF;
};

// The self-employed's accounts (and the education sum) by contribution code: the pair of totals
// a code's r and f parts add to.
struct KontoPrispevka {
    QLatin1String sifra;
    Money SkupnoRazclenitve::*r;
    Money SkupnoRazclenitve::*f;
};
std::span<const KontoPrispevka> kontiPrispevkov();

// An amount split by two bases: the f part is the amount divided by the ratio
// (r + f) / f held to four decimals, rounded to `decimale`; the r part the rest.
// A zero r base puts the whole amount on the f side (tested first), a zero f
// base on the r side.
struct DeljenZnesek {
    Money r, f;
};
DeljenZnesek razdeliZnesek(Money znesek, Money osnovaR, Money osnovaF, int decimale);

class RazclenitevPrispevkov
{
public:
    // Look-ups read through `cnRV`, the pay lines and sums through `cnRVshape` (may be one object).
    RazclenitevPrispevkov(db::Connection &cnRV, db::Connection &cnRVshape);

    // The breakdown: contribution rows in the order their codes were first reached, then
    // the tax row "99" and the summary rows A to F (G to J with self-employed persons);
    // no row at all when no line reaches a contribution. Rows unsorted: the dialog sorts
    // by `sifra`. Throws db::DbError.
    std::unique_ptr<db::Recordset> sestaviRS(const MoznostiRazclenitve &m);
    const SkupnoRazclenitve &skupno() const { return m_skupno; }

    // Whether an employee has the employment relation "Z".
    static bool imaSamozaposlene(db::Connection &cnRVshape, bool sqlRV, const QString &iniGK);

private:
    db::Connection &m_cnRV;
    db::Connection &m_cnShape;
    SkupnoRazclenitve m_skupno;
};

} // namespace reports
