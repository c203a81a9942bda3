#pragma once
// Other labour costs: payments to employees kept in the table drugistroski,
// each with its kind, calculation and payment dates, gross and net amount.

#include "UrejevalnikZapisov.h"

class LookupCombo;
class QLabel;

class vdrugistroski : public UrejevalnikZapisov
{
    Q_OBJECT
public:
    // Opens the list; throws db::DbError when it cannot be read.
    explicit vdrugistroski(QWidget *parent = nullptr);

    void Novaknjizba() override;
    bool kontrola() override;

    LookupCombo *Zap = nullptr;
    QLabel *NazivP = nullptr;
    // The employee list of the picker and the look-up of an employee number.
    db::Recordset izborZaposlenih, iskZaposleni;

protected:
    bool preveriPolje(QWidget *w) override;
    void poPremiku() override;
    // While a row is being changed no other row can be chosen: save or cancel first.
    bool zapustiVrstico() override;
    bool tiskSFiltrom() const override { return false; }
    void brisi() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void izborZaposlenega();
    bool najdiZaposlenega(const QString &stevilka);
    bool m_brisanje = false;
};
