#include "RegistracijaPartnerji.h"

#include "Okna.h"
#include "Sifrant.h"
#include "frmVStranke.h"
#include "sifStranke.h"

namespace partners
{

// Partners, correspondence, envelopes and the dialer.
void registrirajOkna()
{
    app::Okna::registriraj(QStringLiteral("sifStranke"), []() -> QWidget * { return ustvariSifStranke(); });
    app::Okna::registriraj(QStringLiteral("sifskupine"), []() -> QWidget * { return ustvariSifskupine(); });
    app::Okna::registriraj(QStringLiteral("frmVStranke"), []() -> QWidget * { return new frmVStranke; });
}

} // namespace partners
