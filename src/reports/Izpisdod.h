#pragma once
// "IZPIS SEZNAMOV DODATKOV": the lists of the allowances of one run, for one
// allowance or a range (codes as typed or picked, not looked up), handed over
// as "POR_dod" with the run's payout date.

#include "SeznamDialog.h"

namespace reports
{

class Izpisdod : public SeznamDialog
{
    Q_OBJECT
public:
    explicit Izpisdod(QWidget *parent = nullptr);

protected:
    bool napolniPAR(QVariantList &par) override;
};

} // namespace reports
