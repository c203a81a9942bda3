#include "ui/PrikazIzida.h"

namespace rv::sporocilo
{

void pokaziIzid(const rv::Izid &izid, QWidget *parent)
{
    for (const rv::Izid::Sporocilo &s : izid.sporocila)
        pokazi(s.besedilo, s.gumbi, s.naslov, parent);
}

Zahteva zahteva(const rv::Izid::Sporocilo &s)
{
    Zahteva z;
    z.besedilo = s.besedilo;
    z.gumbi = s.gumbi;
    z.naslov = s.naslov;
    return z;
}

rv::Izid::Sporocilo izZahteve(const Zahteva &z, rv::Izid::Vrsta vrsta)
{
    return rv::Izid::Sporocilo{vrsta, z.besedilo, z.naslov, z.gumbi};
}

} // namespace rv::sporocilo
