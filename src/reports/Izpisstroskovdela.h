#pragma once
// "IZPIS STROŠKOV DELA ZAPOSLENIH": labour costs per employee over one run or a
// period, for ranges of employees and cost centres, handed over as "POR_stroskidela".

#include "SeznamDialog.h"

namespace reports
{

class Izpisstroskovdela : public SeznamDialog
{
    Q_OBJECT
public:
    explicit Izpisstroskovdela(QWidget *parent = nullptr);

protected:
    bool napolniPAR(QVariantList &par) override;
};

} // namespace reports
