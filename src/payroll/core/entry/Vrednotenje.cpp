#include "Vrednotenje.h"

#include <cmath>

namespace payroll
{

int dniIzUr(Money ure)
{
    // Hours over 8 as a floating value, then to a whole number with halves to even.
    const double d = ure.toDouble() / 8.0;
    return int(std::nearbyint(d));
}

Dodatek vrednotiDodatek(const QString &izracun, Money naDan, Money ure, bool imaRelacijo,
                        const std::optional<Relacija> &relacija, const Dodatek &trenutni)
{
    Dodatek d = trenutni;
    if (izracun == QLatin1String("1") || izracun == QLatin1String("2")) {
        const int dni = dniIzUr(ure);
        d.stdni = double(dni);
        d.nadan = QVariant::fromValue(naDan);
        d.vrednost = naDan.times(Money::fromInt(dni)).round(2);
        return d;
    }
    if (izracun == QLatin1String("3") || izracun == QLatin1String("4")) {
        if (!imaRelacijo)
            return d;
        const bool mesecno = izracun == QLatin1String("4");
        const Money nadan = relacija ? (mesecno ? relacija->znesekmes : relacija->znesekdan) : Money();
        const int dni = mesecno ? 1 : dniIzUr(ure);
        d.stdni = double(dni);
        d.nadan = QVariant::fromValue(nadan);
        d.vrednost = nadan.times(Money::fromInt(dni)).round(2);
        return d;
    }
    // By hand: count times amount, as the grid shows them.
    if (!d.stdni.isValid() || d.stdni.isNull())
        d.stdni = 1.0;
    if (!d.nadan.isValid() || d.nadan.isNull())
        d.nadan = QVariant::fromValue(Money());
    d.vrednost = Money::fromVariant(d.nadan).times(Money::fromVariant(d.stdni));
    return d;
}

Doba izracunajDobo(const QDate &prihod, const QDate &datumObracuna, int prejLet, int prejMes, int prejDni)
{
    Doba d;
    if (!prihod.isValid() || !datumObracuna.isValid())
        return d;
    int meseci = (datumObracuna.year() - prihod.year()) * 12 + (datumObracuna.month() - prihod.month()) - 1;
    // The earlier service's days may make up the first month before the entry date.
    if (prihod.day() == 1 || prejDni >= prihod.day() - 1)
        meseci += 1;
    d.meseciPodjetje = meseci;
    d.meseciDoba = 12 * prejLet + prejMes + meseci;
    d.letPodjetje = int(std::floor(d.meseciPodjetje / 12.0));
    d.letDoba = int(std::floor(d.meseciDoba / 12.0));
    return d;
}

} // namespace payroll
