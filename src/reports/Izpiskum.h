#pragma once
// "IZPIS ZBIRNIH PODATKOV  ZAPOSLENIH": the yearly employee cards over one run or
// a period, for ranges of employees and cost centres, handed over as "POR_kum".

#include "SeznamDialog.h"

namespace reports
{

class Izpiskum : public SeznamDialog
{
    Q_OBJECT
public:
    explicit Izpiskum(QWidget *parent = nullptr);

protected:
    bool napolniPAR(QVariantList &par) override;
};

} // namespace reports
