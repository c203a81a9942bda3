#pragma once
// "PRIPRAVA POKOJ. PODATKOV ZA DURS": the period, the payers and the file; opens the
// review of the premium rows and adds the period's rows to it.

#include "pension/PokojninskiObrazec.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace returns::pension
{

class Izpispokdavcna : public PokojninskiObrazec
{
    Q_OBJECT
public:
    explicit Izpispokdavcna(QWidget *parent = nullptr);

    // "Priprava podatkov".
    void Command1_Click();

    QLineEdit *Datumod = nullptr, *Datumdo = nullptr, *ime = nullptr;
    QCheckBox *Chkz = nullptr, *Chkp = nullptr;
    QPushButton *Command1 = nullptr, *Preklici = nullptr;
    QLabel *Label4 = nullptr;
};

} // namespace returns::pension
