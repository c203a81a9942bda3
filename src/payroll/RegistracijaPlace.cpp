#include "RegistracijaPlace.h"

#include "Okna.h"
#include "calc/RegistracijaObracuna.h"
#include "entry/RegistracijaVnosa.h"

namespace payroll
{

void registrirajOkna()
{
    registrirajVnos();
    registrirajObracun();
}

} // namespace payroll
