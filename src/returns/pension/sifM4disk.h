#pragma once
// "PODATKI ZA ZPIZ": the year's M-4 rows in the code-list form, completed by hand,
// printed, numbered and checked before the XML for the pension institute.

#include "Sifrant.h"

#include <QStringList>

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

    // Opened from the M-4 dialog: the stored years, the year proposed, the payer's number and
    // the funds of hours. A new window takes them before it reads its year's rows; the open
    // one keeps the year it shows and what the operator entered.
    struct Vhod {
        QStringList leta;
        QString leto, regstev, tedenskiSklad, letniSklad;
    };
    static constexpr bool vhodPredPrikazom = true;
    void sprejmi(const Vhod &vhod);

private:
    bool m_prevzeto = false;
};

} // namespace returns::pension
