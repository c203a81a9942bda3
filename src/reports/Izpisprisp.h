#pragma once
// "IZPIS RAZČLENITVE PRISPEVKOV": the breakdown of a run's contributions and
// taxes into the part of the chosen kinds of pay (refunds, disability benefits)
// and the rest, built here and handed over as "POR_obrprisp" with its totals.

#include "Money.h"
#include "SeznamDialog.h"

#include <memory>

namespace reports
{

class Izpisprisp : public SeznamDialog
{
    Q_OBJECT
public:
    explicit Izpisprisp(QWidget *parent = nullptr);
    ~Izpisprisp() override;

    QCheckBox *inval = nullptr; // "Invalidnine"
    QCheckBox *ref = nullptr;   // "Refundacije"

    // Builds the breakdown from the selection PAR(1) holds (after "V redu" has filled it).
    void sestaviRS();
    db::Recordset *rsPrisp() const { return m_rs.get(); }

protected:
    bool napolniPAR(QVariantList &par) override;
    void predPrikazom(reporting::frmOTISK::Vhod &v) override;

private:
    bool m_samozaposleni = false;
    std::unique_ptr<db::Recordset> m_rs;
    Money m_izplacanBrutoR, m_izBrutaR, m_dohodninaR;
    QString m_par1;
};

} // namespace reports
