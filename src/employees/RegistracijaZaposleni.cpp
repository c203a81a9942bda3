#include "RegistracijaZaposleni.h"

#include "Okna.h"

namespace employees {

void registrirajOkna()
{
}

} // namespace employees
