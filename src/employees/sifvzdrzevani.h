#pragma once
// The dependent family members of one employee ("VZDRŽEVANI DRUŽINSKI ČLANI"),
// chosen in the employee box or handed over by the employee windows.

#include "Sifrant.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace employees
{

class sifvzdrzevani : public codelists::Sifrant
{
    Q_OBJECT
public:
    explicit sifvzdrzevani(QWidget *parent = nullptr);

    QComboBox *Zap = nullptr; // Zap(0)
    QLabel *NazivP = nullptr; // NazivP(0)
    QPushButton *Command1 = nullptr;

    // The employee box's check: a known number shows his name and opens his
    // dependants; a blank or unknown one sets Cancel and changes nothing.
    Q_INVOKABLE void zap_Validate(int Index, bool *Cancel);
    // Opens the dependants of the employee in Zap(0); nothing for a blank box.
    Q_INVOKABLE void odpritabelo();
    // The code check: a code outside the nine allowed ones is warned about.
    void oznakaTEST(const QString &koda);
};

} // namespace employees
