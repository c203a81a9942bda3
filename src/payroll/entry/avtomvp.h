#pragma once
// The group entry of payments: one pay line of a pay type for every active employee of a range.

#include "SkupinskiOkvir.h"

class avtomvp : public SkupinskiOkvir
{
    Q_OBJECT
public:
    explicit avtomvp(QWidget *parent = nullptr);
    void dodaj_Click() override;
};
