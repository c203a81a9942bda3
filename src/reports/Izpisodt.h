#pragma once
// "IZPIS SEZNAMOV ODTEGLJAJEV": deductions by payee over one run or a period,
// handed over as "POR_ODT". A missing last date takes the first.

#include "SeznamDialog.h"

namespace reports
{

class Izpisodt : public SeznamDialog
{
    Q_OBJECT
public:
    explicit Izpisodt(QWidget *parent = nullptr);

protected:
    bool napolniPAR(QVariantList &par) override;
    QDate doBrezDatuma(const QDate &od) const override { return od; }
};

} // namespace reports
