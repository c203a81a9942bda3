#pragma once
// The transfer of hours booked on work orders into pay lines of a run.

#include "SkupinskiOkvir.h"

class avtodnvp : public SkupinskiOkvir
{
    Q_OBJECT
public:
    explicit avtodnvp(QWidget *parent = nullptr);
    void dodaj_Click() override;
};
