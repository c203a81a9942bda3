#pragma once
// The attendance import: transfer files or the attendance tables, and the mass delete of a run.

#include "SkupinskiOkvir.h"

class avtompris : public SkupinskiOkvir
{
    Q_OBJECT
public:
    explicit avtompris(QWidget *parent = nullptr);
    void dodaj_Click() override;
    void brisiClick();
};
