#pragma once
// The supplementary pension data of employees: the insurance fields of the
// employee table edited row by row, with one premium method at most.

#include "UrejevalnikZapisov.h"

class QComboBox;
class QRadioButton;

class vpok : public UrejevalnikZapisov
{
    Q_OBJECT
public:
    // Opens the list of employees; throws db::DbError when it cannot be read.
    explicit vpok(QWidget *parent = nullptr);

    void Novaknjizba() override {}
    bool kontrola() override;
    // The shown-rows option: 0 active, 1 insured, 2 all.
    void prikazani(int izbira);

    QComboBox *pokzavarovan = nullptr;
    QRadioButton *Option1[3] = {nullptr, nullptr, nullptr};

protected:
    bool preveriPolje(QWidget *w) override;
    bool tiskLezece() const override { return true; }
};
