#include "Dohodnina.h"

#include "Zneski.h"

#include <algorithm>

namespace payroll::calc
{

Money akontacijaPoLestvici(const QList<Razred> &davek, Money osnova, int decimals)
{
    if (osnova <= Money() || davek.isEmpty())
        return Money();
    // Work in twelfths of a raw unit so that the monthly limits stay exact.
    const __int128 osnova12 = (__int128)osnova.raw() * 12;
    __int128 spodaj = 0;
    __int128 vsota = 0; // twelfths x rate raw: units of 10^-8 / 12
    for (int i = 0; i < davek.size(); ++i) {
        const bool zadnji = i == davek.size() - 1;
        const __int128 meja =
            zadnji ? osnova12 : std::max<__int128>(spodaj, (__int128)davek[i].zg_meja.raw());
        const __int128 zgoraj = std::min(osnova12, meja);
        if (zgoraj > spodaj)
            vsota += (zgoraj - spodaj) * davek[i].procent.raw();
        spodaj = std::max(spodaj, zgoraj);
        if (spodaj >= osnova12)
            break;
    }
    // vsota = tax x 12 x 100 x 10^8; one rounding to `decimals`, halves to even.
    __int128 d = 1200;
    for (int k = 0; k < 8 - decimals; ++k)
        d *= 10;
    __int128 q = vsota / d;
    const __int128 r = vsota % d;
    if (r * 2 > d || (r * 2 == d && (q % 2) != 0))
        ++q;
    __int128 f = 1;
    for (int k = decimals; k < 4; ++k)
        f *= 10;
    return Money::fromRaw(int64_t(q * f));
}

bool brezDavcneOsnove(const Sifranti &s, const OlajsaveDelavca &o)
{
    auto it = s.olajsave.find(o.splosna);
    return !o.splosna.isEmpty() && o.splosna != QLatin1String("09") && it != s.olajsave.end() &&
           it->znesek >= Money::fromInt(99999999);
}

namespace
{
bool tekBrezOlajsave(const QString &tip)
{
    const QString t = tip.trimmed().toUpper();
    return t == QLatin1String("R") || t == QLatin1String("D");
}
} // namespace

QString nacinDohodnine(const QString &tip)
{
    return tekBrezOlajsave(tip) ? QStringLiteral("P") : QStringLiteral("L");
}

bool poLestvici(const QString &tip, const QString &nacindoh)
{
    if (tekBrezOlajsave(tip))
        return false;
    const QString n = nacindoh.trimmed().toUpper();
    return n.isEmpty() || n == QLatin1String("L");
}

Money mesecnaOlajsava(const Sifranti &s, const OlajsaveDelavca &o, Money bruto, Money invalidnina,
                      int decimals, bool preprosto)
{
    const Money dvanajst = Money::fromInt(12);
    Money skupaj;
    auto dvanajstina = [&](const QString &sifra) -> Money {
        auto it = s.olajsave.find(sifra);
        return it == s.olajsave.end() ? Money() : deli(it->znesek, dvanajst, decimals);
    };
    // General relief.
    if (!o.splosna.isEmpty()) {
        if (o.splosna == QLatin1String("09") && !preprosto) {
            auto meje = s.olajsave.find(o.splosna);
            if (meje != s.olajsave.end()) {
                // Limits compared unrounded: bruto x 12 against the annual limits.
                const __int128 b12 = (__int128)bruto.raw() * 12;
                QString vrstica = b12 <= meje->znesek.raw()    ? QStringLiteral("02")
                                  : b12 <= meje->procent.raw() ? QStringLiteral("03")
                                                               : QStringLiteral("01");
                skupaj += dvanajstina(vrstica);
            }
        } else {
            skupaj += dvanajstina(o.splosna);
        }
    }
    // Personal relief: a row without an amount relieves a share of the invalidity pay.
    if (!o.osebna.isEmpty()) {
        auto it = s.olajsave.find(o.osebna);
        if (it != s.olajsave.end()) {
            if (it->znesek > Money() || preprosto)
                skupaj += dvanajstina(o.osebna);
            else
                skupaj += odstotek(invalidnina, it->procent, decimals);
        }
    }
    if (!o.posebna.isEmpty())
        skupaj += dvanajstina(o.posebna);
    return skupaj;
}

} // namespace payroll::calc
