#include "NetoBrutoIzracun.h"

#include "Prispevki.h"
#include "Zneski.h"

namespace payroll::calc
{

IzidNetoBruto izBruta(const Sifranti &s, Money bruto, const OlajsaveDelavca &o, const QString &skupina,
                      int decimals)
{
    IzidNetoBruto r;
    r.bruto = bruto;
    for (const ClanSkupine &c : s.skPrisp.value(skupina)) {
        auto p = s.prisp.constFind(c.sifra_p);
        if (p == s.prisp.constEnd() || p->ben == benPodaljsano)
            continue;
        if (p->tip == tipPrispevka::IzBruta || p->tip == tipPrispevka::ObcinskiIzBruta)
            r.prispevkiDelavca += odstotek(bruto, p->procent, decimals);
        else if (p->tip == tipPrispevka::NaBruto || p->tip == tipPrispevka::ObcinskiNaBruto)
            r.prispevkiDelodajalca += odstotek(bruto, p->procent, decimals);
        else if (p->tip == tipPrispevka::DavekNaPlace)
            r.prispevkiDelodajalca += odstotek(bruto, s.stopnjaDavkaNaPlace(bruto), decimals);
    }
    r.olajsava = mesecnaOlajsava(s, o, bruto, Money(), decimals, true);
    r.davcnaOsnova = std::max(Money(), bruto - r.prispevkiDelavca - r.olajsava);
    r.akontacija = akontacijaPoLestvici(s.davek, r.davcnaOsnova, decimals);
    r.neto = bruto - r.prispevkiDelavca - r.akontacija;
    r.strosek = bruto + r.prispevkiDelodajalca;
    return r;
}

IzidNetoBruto netoVBruto(const Sifranti &s, Money neto, const OlajsaveDelavca &o, const QString &skupina,
                         int decimals)
{
    int64_t enota = 1;
    for (int i = decimals; i < 4; ++i)
        enota *= 10;
    // The net grows with the gross; search the least gross (in whole units of the last decimal) that reaches
    // it.
    int64_t lo = std::max<int64_t>(0, neto.round(decimals).raw() / enota);
    int64_t hi = lo;
    int64_t korak = std::max<int64_t>(lo, 100);
    while (izBruta(s, Money::fromRaw(hi * enota), o, skupina, decimals).neto < neto) {
        hi += korak;
        korak *= 2;
        if (hi > int64_t(1) << 50)
            return {};
    }
    while (lo < hi) {
        const int64_t mid = lo + (hi - lo) / 2;
        if (izBruta(s, Money::fromRaw(mid * enota), o, skupina, decimals).neto < neto)
            lo = mid + 1;
        else
            hi = mid;
    }
    IzidNetoBruto r = izBruta(s, Money::fromRaw(lo * enota), o, skupina, decimals);
    r.najden = r.neto == neto;
    return r;
}

} // namespace payroll::calc
