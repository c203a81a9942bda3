#include "RegistracijaSifranti.h"

#include "Okna.h"

namespace codelists {

void registrirajOkna()
{
}

} // namespace codelists
