#pragma once
// The percentages and points of employees per pay type ("PROCENTI ZAPOSLENIH -
// STIMULACIJE"), with the stimulation calculation and its report by units.

#include "Sifrant.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QAction;

namespace employees
{

class sifdelproc : public codelists::Sifrant
{
    Q_OBJECT
public:
    explicit sifdelproc(QWidget *parent = nullptr);

    QComboBox *Skp = nullptr;
    QLineEdit *dvig = nullptr;
    QPushButton *Command1 = nullptr;
    QAction *izpisIDU = nullptr;

    // The pay-type box left: the rows of that pay type, or all rows for a blank box.
    void filtriraj();
    // "Izračunaj": the stimulation calculation of the pay type in Skp.
    void Command1_Click();
    // "Izpis po enotah": the report of the stimulation percentages by unit.
    void izpisIDU_Click();
};

} // namespace employees
