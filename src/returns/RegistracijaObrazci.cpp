#include "RegistracijaObrazci.h"

#include "Okna.h"
#include "annual/RegistracijaDohodnina.h"

namespace returns
{

// Returns for the authorities and contract payments.
void registrirajOkna()
{
    annual::registrirajOkna();
}

} // namespace returns
