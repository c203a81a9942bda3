#pragma once
// Every library's windows in the registry, as the program registers them at start: for the tests
// that open windows from the main window's menu.

#include "Okna.h"
#include "Registracija.h"
#include "RegistracijaIzpisi.h"
#include "RegistracijaObrazci.h"
#include "RegistracijaPartnerji.h"
#include "RegistracijaPlace.h"
#include "RegistracijaPlacila.h"
#include "RegistracijaSeznami.h"
#include "RegistracijaSifranti.h"
#include "RegistracijaZaposleni.h"

namespace testpomoc
{

inline void registrirajVsaOkna()
{
    app::Okna::pocistiRegister();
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

} // namespace testpomoc
