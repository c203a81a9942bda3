#pragma once
// The deductions of all employees in one grid ("ODTEGLJAJI ZAPOSLENIH"), with
// the choice of the rows shown and the change of the instalment of many
// deductions at once.

#include "Sifrant.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace employees
{

class vodtegljaji : public codelists::Sifrant
{
    Q_OBJECT
public:
    explicit vodtegljaji(QWidget *parent = nullptr);

    QComboBox *Skp = nullptr;
    QPushButton *Command1 = nullptr;
    QRadioButton *Option1[3] = {};
    QComboBox *odt = nullptr;
    QComboBox *pre = nullptr;
    QLineEdit *noviznesek = nullptr;
    QPushButton *Command2 = nullptr;

    // Sets the rows shown: 0 active, 1 finished or stopped, 2 all; with the kind in Skp.
    void prikazi(int izbira);
    // "Spremeni": the new instalment on every active deduction of the kind and recipient.
    void Command2_Click();
};

} // namespace employees
