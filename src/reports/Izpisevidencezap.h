#pragma once
// "IZPIS EVIDENCE O  ZAPOSLENIH": the register of employees for ranges of
// employees and cost centres, without a date, handed over as "POR_evidencazap".

#include "SeznamDialog.h"

namespace reports
{

class Izpisevidencezap : public SeznamDialog
{
    Q_OBJECT
public:
    explicit Izpisevidencezap(QWidget *parent = nullptr);

protected:
    bool napolniPAR(QVariantList &par) override;
};

} // namespace reports
