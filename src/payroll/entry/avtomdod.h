#pragma once
// The group entry of supplements: one supplement line, valued per employee, for a range.

#include "SkupinskiOkvir.h"

class avtomdod : public SkupinskiOkvir
{
    Q_OBJECT
public:
    explicit avtomdod(QWidget *parent = nullptr);
    void dodaj_Click() override;

protected:
    void poKodi() override;
};
