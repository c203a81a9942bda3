#include "RegistracijaObrazci.h"

#include "Okna.h"

namespace returns
{

// Returns for the authorities and contract payments.
void registrirajOkna()
{
}

} // namespace returns
