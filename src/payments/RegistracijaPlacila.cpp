#include "RegistracijaPlacila.h"

#include "Izpisizpl.h"
#include "Okna.h"
#include "izpis_virmanov.h"
#include "pripra.h"

namespace payments
{

// Payslips, payment orders, bank files and the ledger voucher.
void registrirajOkna()
{
    app::Okna::registriraj(QStringLiteral("izpis_virmanov"), [] { return new izpis_virmanov; });
    app::Okna::registriraj(QStringLiteral("pripra"), [] { return new pripra; });
    app::Okna::registriraj(QStringLiteral("Izpisizpl"), [] { return new Izpisizpl; });
}

} // namespace payments
