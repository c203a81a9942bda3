#include "RegistracijaIzpisi.h"

#include "Izpislog.h"
#include "Okna.h"

namespace reporting
{

void registrirajOkna()
{
    app::Okna::registriraj(QStringLiteral("Izpislog"), [] { return new Izpislog; });
}

} // namespace reporting
