#pragma once
// Rules of valuation that the data entry applies without a window: the days of
// meal and travel supplements, and the months of service behind the seniority
// and stability percentages.

#include "Money.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace payroll
{

// Hours divided by 8 and rounded to whole days, halves to the even number.
int dniIzUr(Money ure);

// Amounts of a commuting route.
struct Relacija {
    Money znesekdan, znesekmes;
};

// The days, amount per day and value of a supplement line.
struct Dodatek {
    QVariant stdni;
    QVariant nadan;
    Money vrednost;
};

// Values a supplement line by its kind's valuation code. `ure` are the hours
// counted for the code (meal hours for "1", travel hours otherwise);
// `imaRelacijo` tells whether the employee has a route, `relacija` the route
// when it was found. For codes "3" and "4" without a route the line keeps
// `trenutni`; other codes take the line's own days (1 when empty) and amount
// per day (0 when empty), not rounded.
Dodatek vrednotiDodatek(const QString &izracun, Money naDan, Money ure, bool imaRelacijo,
                        const std::optional<Relacija> &relacija, const Dodatek &trenutni);

// Months and whole years in the company and of service, to the run date.
struct Doba {
    int meseciPodjetje = 0, meseciDoba = 0, letPodjetje = 0, letDoba = 0;
};
Doba izracunajDobo(const QDate &prihod, const QDate &datumObracuna, int prejLet, int prejMes, int prejDni);

} // namespace payroll
