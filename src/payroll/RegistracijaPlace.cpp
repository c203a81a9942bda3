#include "RegistracijaPlace.h"

#include "Okna.h"
#include "entry/RegistracijaVnosa.h"

namespace payroll
{

void registrirajOkna()
{
    registrirajVnos();
}

} // namespace payroll
