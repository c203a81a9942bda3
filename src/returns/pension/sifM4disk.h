#pragma once
// "PODATKI ZA ZPIZ": the year's M-4 rows in the code-list form, completed by hand,
// printed, numbered and checked before the XML for the pension institute.

#include "Sifrant.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace returns::pension
{

class sifM4disk : public codelists::Sifrant
{
    Q_OBJECT
public:
    explicit sifM4disk(QWidget *parent = nullptr);

    static codelists::Nastavitve nastavitve();

    // Reads the rows of the year in LETO (the first activation).
    void odpri();
    // "Pripravi XML" and "Izpiši podatke".
    void Command1_Click();
    void izpis_Click();

    QComboBox *LETO = nullptr;
    QLineEdit *REGSTEV = nullptr;
    QLabel *urteden = nullptr, *Urleto = nullptr;
    QComboBox *Sifraprijave = nullptr, *paket = nullptr;
    QPushButton *izpis = nullptr, *Command1 = nullptr;

    // The year of LETO as a number (0 when it holds none), so that no text reaches the list query.
    int leto() const;
};

} // namespace returns::pension
