#include "RegistracijaPlace.h"

#include "Okna.h"
#include "calc/RegistracijaObracuna.h"

namespace payroll {

void registrirajOkna()
{
    registrirajObracun();
}

} // namespace payroll
