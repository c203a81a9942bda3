#include "RegistracijaObrazci.h"

#include "Okna.h"
#include "contracts/RegistracijaPogodbe.h"

namespace returns
{

// Returns for the authorities and contract payments.
void registrirajOkna()
{
    registrirajPogodbe();
}

} // namespace returns
