#pragma once
// Exact products of amounts, rates and hours with one rounding at the end, so
// that a chain such as hours x rate x percent / 100 never rounds twice.

#include "Money.h"

namespace payroll::calc
{

// Rounds a count of 10^-(4 * factors) units, kept in 128 bits, to `decimals` (half to even).
Money zaokrozi128(__int128 vrednost, int faktorjev, int decimals);

// a x b x ... / delitelj, rounded once to `decimals`.
Money zmnozi(Money a, Money b, int decimals);
Money zmnozi(Money a, Money b, Money c, int decimals);
// base x rate / 100, rounded once to `decimals`.
Money odstotek(Money osnova, Money stopnja, int decimals);
// base x rate / 100 x num / den, rounded once.
Money odstotekDeleza(Money osnova, Money stopnja, Money stevec, Money imenovalec, int decimals);
// a / b rounded once to `decimals` (b not zero).
Money deli(Money a, Money b, int decimals);

} // namespace payroll::calc

namespace payroll::calc
{
// hours x rate x percent / 100, rounded once.
Money urnaVrednost(Money ur, Money urna, Money procent, int decimals);
} // namespace payroll::calc
