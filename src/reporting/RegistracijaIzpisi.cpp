#include "RegistracijaIzpisi.h"

#include "Okna.h"

namespace reporting {

void registrirajOkna()
{
}

} // namespace reporting
