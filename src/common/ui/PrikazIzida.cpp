#include "ui/PrikazIzida.h"

#include <QWidget>

namespace rv::sporocilo
{

void pokaziIzid(const rv::Izid &izid, QWidget *parent)
{
    for (const rv::Izid::Sporocilo &s : izid.sporocila)
        pokazi(s.besedilo, s.gumbi, s.naslov, parent);
}

void naPolje(const rv::Izid &izid, QWidget *okno)
{
    const QString ime = izid.polje();
    if (ime.isEmpty() || !okno)
        return;
    if (auto *w = okno->findChild<QWidget *>(ime))
        w->setFocus();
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
    return rv::Izid::Sporocilo{vrsta, z.besedilo, z.naslov, z.gumbi, QString()};
}

} // namespace rv::sporocilo
