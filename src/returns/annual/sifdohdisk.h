#pragma once
// "PODATKI ZA DOHODNINO": the rows of `dohodnina` of one period in an editable
// grid. The income dialog fills the period; the list is read at the first
// activation and keeps that period while the window stays open.

#include "Sifrant.h"

class QGroupBox;
class QLineEdit;

namespace returns::annual
{

class sifdohdisk : public codelists::Sifrant
{
    Q_OBJECT
public:
    explicit sifdohdisk(QWidget *parent = nullptr);

    static codelists::Nastavitve nastavitve();
    // Reads the rows of the period in Datumod and Datumdo.
    void odpri();

    QGroupBox *Frame7 = nullptr;
    QLineEdit *Datumod = nullptr;
    QLineEdit *Datumdo = nullptr;
};

} // namespace returns::annual
