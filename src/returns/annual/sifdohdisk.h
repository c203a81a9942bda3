#pragma once
// "PODATKI ZA DOHODNINO": the rows of `dohodnina` of one period in an editable
// grid. The income dialog hands the period; the list is read at the first
// activation and keeps those rows while the window stays open.

#include "Sifrant.h"

#include <QDate>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace returns::annual
{

class sifdohdisk : public codelists::Sifrant
{
    Q_OBJECT
public:
    explicit sifdohdisk(QWidget *parent = nullptr);

    static codelists::Nastavitve nastavitve();

    // What the income dialog opens the list with.
    struct Vhod {
        QDate od, doDatuma; // doDatuma invalid: the single day `od`
        // Where the import's file choice starts, asked when the button is pressed (empty: nowhere).
        std::function<QString()> zacetnaMapa;
    };
    // Takes the period into the fields and the start of the import's choice; a list already read
    // keeps its rows and is not read again.
    void sprejmi(const Vhod &vhod);
    // Reads the rows of the period in Datumod and Datumdo.
    void odpri();

    // "Včitaj podatke": a text file in the layout of VIR.DAT into the period's rows.
    void Command1_Click();
    // The file the import asks for (tests answer it); an empty text is a cancelled dialog.
    static std::function<QString(const QString &zacetnaMapa)> &izbiraUvoza();

    QGroupBox *Frame7 = nullptr;
    QLineEdit *Datumod = nullptr;
    QLineEdit *Datumdo = nullptr;
    QGroupBox *Frame1 = nullptr;
    QCheckBox *Chkdisk = nullptr;
    QPushButton *Command1 = nullptr;

private:
    std::function<QString()> m_zacetnaMapa;
};

} // namespace returns::annual
