#pragma once
// "IZPIS REKAPITULACIJE": the recapitulation of one run or a period for ranges
// of employees and cost centres, handed over as "POR_rekap".

#include "SeznamDialog.h"

namespace reports
{

class Izpisrekap : public SeznamDialog
{
    Q_OBJECT
public:
    explicit Izpisrekap(QWidget *parent = nullptr);

protected:
    bool napolniPAR(QVariantList &par) override;
};

} // namespace reports
