#pragma once
// What the dialog of the lists for banks hands the report "POR_BANKE", built
// without a window.

#include <QDate>
#include <QString>
#include <QVariantList>

namespace payments
{

struct IzbiraSeznama {
    QDate od, do_;          // do_ invalid: the start date alone
    QString banka0, banka1; // `Idepa(0)`, `Idepa(1)`
    bool neto = true, dodatki = true;
    QVariant datumi; // the payout date of the range's first run; invalid: no run
};

// PAR 0 to 7. Typed bank codes reach the SQL fragments only with their apostrophes doubled.
QVariantList parametriSeznama(const IzbiraSeznama &iz);

} // namespace payments
