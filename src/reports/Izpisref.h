#pragma once
// "IZPIS PLAČIL PO ZAPOSLENIH": the payments per employee and pay type with the
// employer's contributions ("POR_ref"), or the refunded wage compensation for
// ZZZS ("POR_zbirref"), for a run or a span of runs; the rows are built here.

#include "SeznamDialog.h"

#include <memory>

class QRadioButton;

namespace reports
{

class Izpisref : public SeznamDialog
{
    Q_OBJECT
public:
    explicit Izpisref(QWidget *parent = nullptr);
    ~Izpisref() override;

    QRadioButton *Option1 = nullptr; // "Samo refund."
    QRadioButton *Option2 = nullptr; // "Vsa plačila"
    QCheckBox *CheckZZZS = nullptr;  // "Izpis za ZZZS"
    // Check1 of the base: "Vsaka vrsta plačila na svojo stran".

    // The payments rows and the refund rows from the dialog's PAR(1) and run row.
    void sestaviRS();
    void sestaviRSZZZS();
    db::Recordset *rsRef() const { return m_rs.get(); }

protected:
    bool napolniPAR(QVariantList &par) override;
    void predPrikazom(reporting::frmOTISK::Vhod &v) override;

private:
    struct MoznostiPlacil moznosti() const;

    std::unique_ptr<db::Recordset> m_rs;
    // PAR(1), and PAR(1) before the pay-type condition (for the rows without a pay type).
    QString m_par1, m_par1Prometp;
    QVariant m_mp, m_pppm; // of the run row of the from date
};

} // namespace reports
