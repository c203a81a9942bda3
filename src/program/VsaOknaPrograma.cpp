#include "VsaOknaPrograma.h"

#include "Registracija.h"
#include "RegistracijaIzpisi.h"
#include "RegistracijaObrazci.h"
#include "RegistracijaPartnerji.h"
#include "RegistracijaPlace.h"
#include "RegistracijaPlacila.h"
#include "RegistracijaSeznami.h"
#include "RegistracijaSifranti.h"
#include "RegistracijaZaposleni.h"

namespace program
{

void registrirajVsaOkna()
{
    app::registrirajOkna();
    codelists::registrirajOkna();
    employees::registrirajOkna();
    payroll::registrirajOkna();
    reporting::registrirajOkna();
    payments::registrirajOkna();
    returns::registrirajOkna();
    reports::registrirajOkna();
    partners::registrirajOkna();
}

} // namespace program
