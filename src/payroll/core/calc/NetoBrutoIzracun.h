#pragma once
// The gross pay that leaves a given net pay, by the rules of a salary run:
// contributions of the employee's group, one twelfth of each relief entered,
// the advance by the monthly scale. Nothing is written.

#include "Dohodnina.h"

namespace payroll::calc
{

struct IzidNetoBruto {
    Money bruto, prispevkiDelavca, olajsava, davcnaOsnova, akontacija, neto, prispevkiDelodajalca, strosek;
    bool najden = false;
};

// The whole computation for one gross amount.
IzidNetoBruto izBruta(const Sifranti &s, Money bruto, const OlajsaveDelavca &o, const QString &skupina,
                      int decimals);
// The least gross (in units of the company's decimals) whose net is the given net;
// `najden` is false when no gross gives it exactly (the least gross above it is returned).
IzidNetoBruto netoVBruto(const Sifranti &s, Money neto, const OlajsaveDelavca &o, const QString &skupina,
                         int decimals);

} // namespace payroll::calc
