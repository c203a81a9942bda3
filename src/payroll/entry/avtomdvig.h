#pragma once
// The raise of the hourly rates of the employed, active employees of a range.

#include "SkupinskiOkvir.h"

class avtomdvig : public SkupinskiOkvir
{
    Q_OBJECT
public:
    explicit avtomdvig(QWidget *parent = nullptr);
    void dodaj_Click() override;
};
