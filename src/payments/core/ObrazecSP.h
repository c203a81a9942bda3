#pragma once
// The payslip form of a self-employed person's employees: one record per
// employee whose fields are the numbered boxes of the form, built in memory
// for the report "POR_spizpl".

#include <QDate>
#include <QLatin1String>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <span>

namespace db
{
class Connection;
class Recordset;
} // namespace db

namespace payments
{

struct IzbiraIzplacilnih;

// The 139 fields of the form, in their order.
const QStringList &poljaObrazcaSP();

// PAR 0 to 8 of the form for the run (kind `tip`, description `opis`, Null when
// not set, payout date `datumi`); the typed codes are quoted.
QVariantList parametriObrazcaSP(const IzbiraIzplacilnih &iz, const QVariant &opis, const QVariant &datumi);

// The records of the active employees that PAR(4) selects, for the run of
// PAR(1) of kind `tipObracuna`; section 3 rounded to `zaokrObrazec` decimals.
std::unique_ptr<db::Recordset> sestaviRSsp(db::Connection &cn, const QVariantList &par,
                                           const QString &tipObracuna, int zaokrObrazec);

// A box of the form's sections 2, 4 and 5 by the contribution code it shows: the row's number
// and whether its rate enters the section's total rate.
struct VrsticaPrispevka {
    QLatin1String sifra;
    int vrstica;
    bool vStopnjo;
};
// The code-to-row table of section 2 (the employee's contributions), 4 (the employer's) or 5 (the
// extended insurance periods); empty for any other section.
std::span<const VrsticaPrispevka> vrsticePrispevkovSP(int oddelek);

} // namespace payments
