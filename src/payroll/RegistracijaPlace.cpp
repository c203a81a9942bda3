#include "RegistracijaPlace.h"

#include "Okna.h"

namespace payroll {

void registrirajOkna()
{
}

} // namespace payroll
