#pragma once
// "IZPIS OBR-PL": the OBR-PL list of one run for a range of employees, handed
// over as "POR_obrpl"; the sort frame is hidden and keeps its first choice.

#include "SeznamDialog.h"

namespace reports
{

class Izpisobrpl : public SeznamDialog
{
    Q_OBJECT
public:
    explicit Izpisobrpl(QWidget *parent = nullptr);

protected:
    bool napolniPAR(QVariantList &par) override;
};

} // namespace reports
