#include "RegistracijaSifranti.h"

#include "Okna.h"
#include "Seznami.h"
#include "Sifrant.h"

namespace codelists
{

void registrirajOkna()
{
    for (const QString &ime : imenaSeznamov())
        app::Okna::registriraj(ime, [ime]() -> QWidget * { return ustvariSeznam(ime); });
}

} // namespace codelists
