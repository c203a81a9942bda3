#pragma once
// "PODATKI ZA DOHODNINO": the rows of `dohodnina` of one period in an editable
// grid. The income dialog fills the period; the list is read at the first
// activation and keeps that period while the window stays open.

#include "Sifrant.h"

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
    // Reads the rows of the period in Datumod and Datumdo.
    void odpri();

    // "Včitaj podatke": a text file in the layout of VIR.DAT into the period's rows.
    void Command1_Click();
    // The file the import asks for (tests answer it); an empty text is a cancelled dialog.
    static std::function<QString(const QString &zacetnaMapa)> &izbiraUvoza();
    // Where the import's choice starts: the file named in the income dialog that opened the list,
    // as it stands when the button is pressed (set by that dialog; empty otherwise).
    std::function<QString()> zacetnaMapa;

    QGroupBox *Frame7 = nullptr;
    QLineEdit *Datumod = nullptr;
    QLineEdit *Datumdo = nullptr;
    QGroupBox *Frame1 = nullptr;
    QCheckBox *Chkdisk = nullptr;
    QPushButton *Command1 = nullptr;
};

} // namespace returns::annual
