#pragma once
// "PRIPRAVA PODATKOV ZA POKOJNINSKO DRUŽBO": the run, the sending number, the file
// and the payers; writes sezplacf.csv for the pension company.

#include "pension/PokojninskiObrazec.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace returns::pension
{

class Izpispokdruzba : public PokojninskiObrazec
{
    Q_OBJECT
public:
    explicit Izpispokdruzba(QWidget *parent = nullptr);

    // "&V redu ": checks, then the file.
    void dodaj_Click();

    QLineEdit *Datumod = nullptr, *mopr = nullptr, *Ime = nullptr;
    QCheckBox *Chkz = nullptr, *Chkp = nullptr;
    QPushButton *Dodaj = nullptr, *Preklici = nullptr;
};

} // namespace returns::pension
