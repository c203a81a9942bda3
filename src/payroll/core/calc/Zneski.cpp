#include "Zneski.h"

namespace payroll::calc
{

namespace
{
__int128 potenca10(int n)
{
    __int128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// Integer division of n by d rounded half to even (d > 0).
__int128 deliPol(__int128 n, __int128 d)
{
    __int128 q = n / d;
    __int128 r = n % d;
    __int128 ar = r < 0 ? -r : r;
    if (ar * 2 > d || (ar * 2 == d && (q % 2) != 0))
        q += (n < 0) ? -1 : 1;
    return q;
}
} // namespace

Money zaokrozi128(__int128 vrednost, int faktorjev, int decimals)
{
    // vrednost is in units of 10^-(4 * faktorjev); the result first in units of 10^-decimals.
    const int odvec = 4 * faktorjev - decimals;
    __int128 q = odvec >= 0 ? deliPol(vrednost, potenca10(odvec)) : vrednost * potenca10(-odvec);
    return Money::fromRaw(int64_t(q * potenca10(4 - decimals)));
}

Money zmnozi(Money a, Money b, int decimals)
{
    return zaokrozi128((__int128)a.raw() * b.raw(), 2, decimals);
}

Money zmnozi(Money a, Money b, Money c, int decimals)
{
    return zaokrozi128((__int128)a.raw() * b.raw() * c.raw(), 3, decimals);
}

Money odstotek(Money osnova, Money stopnja, int decimals)
{
    // One more factor of 10^4 carries the division by 100 exactly.
    return zaokrozi128((__int128)osnova.raw() * stopnja.raw() * 100, 3, decimals);
}

Money odstotekDeleza(Money osnova, Money stopnja, Money stevec, Money imenovalec, int decimals)
{
    if (imenovalec.isZero())
        return Money();
    // a s c / (100 d) in units of 10^-decimals: A S C / (D 10^(10 - decimals)), one rounding.
    __int128 n = (__int128)osnova.raw() * stopnja.raw() * stevec.raw();
    __int128 d = (__int128)imenovalec.raw() * potenca10(10 - decimals);
    if (d < 0) {
        n = -n;
        d = -d;
    }
    return Money::fromRaw(int64_t(deliPol(n, d) * potenca10(4 - decimals)));
}

Money deli(Money a, Money b, int decimals)
{
    if (b.isZero())
        return Money();
    __int128 n = (__int128)a.raw() * potenca10(decimals);
    __int128 d = b.raw();
    if (d < 0) {
        n = -n;
        d = -d;
    }
    return Money::fromRaw(int64_t(deliPol(n, d) * potenca10(4 - decimals)));
}

} // namespace payroll::calc

namespace payroll::calc
{
Money urnaVrednost(Money ur, Money urna, Money procent, int decimals)
{
    // U R P / (10^12 x 100) in units of 10^-16 is U R P x 100.
    return zaokrozi128((__int128)ur.raw() * urna.raw() * procent.raw() * 100, 4, decimals);
}
} // namespace payroll::calc
