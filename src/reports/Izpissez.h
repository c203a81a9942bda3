#pragma once
// "IZPIS SEZNAMA PREJEMKOV PO OSEBAH": earnings per person over one run or a
// period, for ranges of employees and cost centres, handed over as "POR_seznam".

#include "SeznamDialog.h"

namespace reports
{

class Izpissez : public SeznamDialog
{
    Q_OBJECT
public:
    explicit Izpissez(QWidget *parent = nullptr);

    QCheckBox *Check2 = nullptr; // "Samo aktivne"
    QCheckBox *Check3 = nullptr; // every pay type on a page of its own

protected:
    bool napolniPAR(QVariantList &par) override;
    QDate doBrezDatuma(const QDate &od) const override { return od; }
    void predPrikazom(reporting::frmOTISK::Vhod &v) override;
};

} // namespace reports
