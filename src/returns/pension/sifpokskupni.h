#pragma once
// "SKUPNI PODATKI POKOJNINSKEGA ZAVAROVANJA": the company's supplementary-pension
// parameters (table odpk, one value per two-digit code) in the code-list form.

#include "SifrantNastavitve.h"

namespace codelists
{
class Sifrant;
}

namespace returns::pension
{

codelists::Nastavitve nastavitveSifpokskupni();
codelists::Sifrant *ustvariSifpokskupni();

} // namespace returns::pension
