#include "Izid.h"

#include <QStringList>

namespace rv
{

Izid Izid::zavrnjen(Vrsta vrsta, const QString &besedilo, const QString &naslov, int gumbi,
                    const QString &polje)
{
    Izid i;
    i.stanje = Stanje::Zavrnjeno;
    return i.dodaj(vrsta, besedilo, naslov, gumbi, polje);
}

Izid Izid::neuspel(const QString &besedilo, const QString &naslov, int gumbi)
{
    Izid i;
    i.stanje = Stanje::Neuspelo;
    return i.dodaj(Vrsta::Sistem, besedilo, naslov, gumbi);
}

bool Izid::ima(Vrsta vrsta) const
{
    for (const Sporocilo &s : sporocila)
        if (s.vrsta == vrsta)
            return true;
    return false;
}

Izid &Izid::dodaj(Vrsta vrsta, const QString &besedilo, const QString &naslov, int gumbi,
                  const QString &polje)
{
    sporocila.append(Sporocilo{vrsta, besedilo, naslov, gumbi, polje});
    return *this;
}

QString Izid::polje() const
{
    for (const Sporocilo &s : sporocila)
        if (s.vrsta == Vrsta::Vnos && !s.polje.isEmpty())
            return s.polje;
    return QString();
}

QString Izid::besedilo() const
{
    return sporocila.isEmpty() ? QString() : sporocila.first().besedilo;
}

QString Izid::naslov() const
{
    return sporocila.isEmpty() ? QString() : sporocila.first().naslov;
}

QString Izid::besedila() const
{
    QStringList b;
    for (const Sporocilo &s : sporocila)
        b << s.besedilo;
    return b.join(QLatin1Char('\n'));
}

} // namespace rv
