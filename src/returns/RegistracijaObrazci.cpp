#include "RegistracijaObrazci.h"

#include "Okna.h"
#include "pension/Izpism4.h"
#include "pension/Izpispokdruzba.h"
#include "pension/sifM4disk.h"
#include "pension/sifpokpregled.h"
#include "pension/sifpokskupni.h"

namespace returns
{

// Returns for the authorities and contract payments.
void registrirajOkna()
{
    app::Okna::registriraj(QStringLiteral("Izpism4"), [] { return new pension::Izpism4; });
    app::Okna::registriraj(QStringLiteral("sifpokskupni"), [] { return pension::ustvariSifpokskupni(); });
    app::Okna::registriraj(QStringLiteral("sifpokpregled"), [] { return new pension::sifpokpregled; });
    app::Okna::registriraj(QStringLiteral("Izpispokdruzba"), [] { return new pension::Izpispokdruzba; });
    app::Okna::registriraj(QStringLiteral("sifM4disk"), [] { return new pension::sifM4disk; });
}

} // namespace returns
