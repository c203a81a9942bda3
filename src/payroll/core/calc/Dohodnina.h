#pragma once
// The monthly income-tax advance by the scale and the monthly reliefs, shared
// by the calculation of a run and the net-to-gross calculator.

#include "Sifranti.h"

namespace payroll::calc
{

// Advance on a monthly base: each annual upper limit / 12 (not rounded) bounds
// its bracket, each bracket's rate applies to its part; one rounding at the end.
Money akontacijaPoLestvici(const QList<Razred> &davek, Money osnova, int decimals);

struct OlajsaveDelavca {
    QString splosna, osebna, posebna;
};

// The month's relief. `bruto` chooses the band of the graded general relief 09;
// `invalidnina` is the pay on kind-I pay types for a personal relief without an
// amount. `preprosto` (the net-to-gross calculator) takes one twelfth of each
// code's amount and nothing else.
Money mesecnaOlajsava(const Sifranti &s, const OlajsaveDelavca &o, Money bruto, Money invalidnina,
                      int decimals, bool preprosto = false);

// True when the general relief leaves no tax base (the annual 99999999 of row 99).
bool brezDavcneOsnove(const Sifranti &s, const OlajsaveDelavca &o);

} // namespace payroll::calc
