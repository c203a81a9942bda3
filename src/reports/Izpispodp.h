#pragma once
// "IZPIS PODPISNE LISTE": the signature list of one run for ranges of employees
// and cost centres in a chosen order, with the payment date proposed from the
// run and printed as typed; handed over as "POR_podpis".

#include "SeznamDialog.h"

namespace reports
{

class Izpispodp : public SeznamDialog
{
    Q_OBJECT
public:
    explicit Izpispodp(QWidget *parent = nullptr);

    QLineEdit *mdatumizpl = nullptr; // "Izplačilo dne:"

    // Proposes the payout date of the run in Datumod (nothing when Datumod holds no date).
    void poisciObracun();

protected:
    bool napolniPAR(QVariantList &par) override;
    bool eventFilter(QObject *o, QEvent *e) override;
};

} // namespace reports
