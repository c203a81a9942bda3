#include "annual/RegistracijaDohodnina.h"

#include "Okna.h"
#include "annual/Izpisdoh.h"

namespace returns::annual
{

void registrirajOkna()
{
    app::Okna::registriraj(QStringLiteral("Izpisdoh"), [] { return new Izpisdoh; });
}

} // namespace returns::annual
