#include "RegistracijaPlacila.h"

#include "BankeOkna.h"
#include "Izpisizpl.h"
#include "Okna.h"
#include "TemeljnicaOkna.h"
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
    app::Okna::registriraj(QStringLiteral("Izpisspiska"), [] { return new Izpisspiska; });
    app::Okna::registriraj(QStringLiteral("Izpisdiskspiska"), [] { return new Izpisdiskspiska; });
    app::Okna::registriraj(QStringLiteral("Izpisbankart"), [] { return new Izpisbankart; });
    app::Okna::registriraj(QStringLiteral("Izpis_tem"), [] { return new Izpis_tem; });
    app::Okna::registrirajZVhodom(QStringLiteral("FrmGKPREN"),
                                  [] { return app::Okna::zVhodom(new FrmGKPREN); });
}

} // namespace payments
