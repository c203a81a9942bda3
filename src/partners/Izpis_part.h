#pragma once
// "IZPIS POSLOVNIH PARTNERJEV": one partner, a range of numbers or a group, in
// one of four orders, handed to the report window as "POR_SIFPART".

#include "SeznamDialog.h"

namespace partners
{

class Izpis_part : public reports::SeznamDialog
{
    Q_OBJECT
public:
    explicit Izpis_part(QWidget *parent = nullptr);

    // The parameters of the choices on screen (PAR(0) .. PAR(2)).
    QVariantList parametri() const;

    reports::SeznamDialog::Par &partner() { return *par(QStringLiteral("Idepa")); }
    reports::SeznamDialog::Par &skupina() { return *par(QStringLiteral("skupina")); }

    // Opened for one partner (its code), as from the partner's notes.
    struct Vhod {
        QString partner;
    };
    void sprejmi(const Vhod &vhod);

protected:
    bool napolniPAR(QVariantList &par) override;
};

} // namespace partners
