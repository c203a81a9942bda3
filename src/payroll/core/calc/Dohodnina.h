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

// The income-tax method (`datumobr.nacindoh`) a run of the kind is added with: "L", by the scale with
// the month's relief, for the month's pay (P), its advance (A) and a cumulative run (K); "P", the
// year's average rate without a relief, for a holiday allowance (R) and another payment (D), which a
// month pays beside its pay: a month has one relief.
QString nacinDohodnine(const QString &tip);

// Whether a run is taxed by the scale, with the month's relief. A run of kind R or D never is,
// whatever method it holds: the list of runs stored L for every run it added, with nobody choosing
// it, and such a run would take a second relief and leave its pay untaxed. Another kind is taxed by
// the scale when its method is L or not given.
bool poLestvici(const QString &tip, const QString &nacindoh);

} // namespace payroll::calc
