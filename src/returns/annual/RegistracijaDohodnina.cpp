#include "annual/RegistracijaDohodnina.h"

#include "Okna.h"
#include "annual/Izpisdoh.h"
#include "annual/sifdohdisk.h"
#include "annual/sifdohvdcdisk.h"
#include "annual/sifpopdoh.h"

namespace returns::annual
{

void registrirajOkna()
{
    app::Okna::registriraj(QStringLiteral("Izpisdoh"), [] { return new Izpisdoh; });
    app::Okna::registriraj(QStringLiteral("sifpopdoh"), [] { return new sifpopdoh; });
    app::Okna::registriraj(QStringLiteral("sifdohdisk"), [] { return new sifdohdisk; });
    app::Okna::registriraj(QStringLiteral("sifdohvdcdisk"), [] { return new sifdohvdcdisk; });
}

} // namespace returns::annual
