#pragma once
// "IZPIS OBRAZCA 1": Obrazec 1 (ZAP/M), with a block per sub-unit, or ZAP-STRU/L
// of one payroll run, proposed from the last run, printed or written as XML.

#include "ObrazecOkno.h"
#include "stat/StatIzbor.h"

class QCheckBox;
class QRadioButton;

namespace returns::stat
{

class Izpisobr1 : public ObrazecOkno
{
    Q_OBJECT
public:
    explicit Izpisobr1(QWidget *parent = nullptr);

    void dodaj_Click();
    // Prints the chosen form; on success the values are remembered and the window closes.
    void Izpis();
    // "Pripravi XML datoteko": the window stays open.
    void CMDxml_Click();
    // The builders of the two forms, over the selection PAR(1) describes.
    void sestaviRS();
    void sestaviRSzap();

    QString vrstaObrazca = QStringLiteral("OBRAZEC1");

    QLineEdit *Datumdo = nullptr; // hidden: the end of the report period, normally blank
    QLineEdit *stur = nullptr, *minznesek = nullptr, *stdel = nullptr;
    QCheckBox *Check1 = nullptr, *Chkpod = nullptr;
    QRadioButton *Optip[3] = {};
    QRadioButton *Option1 = nullptr, *Option2 = nullptr;

private:
    void predlagaj();
    IzborZap izbor(bool sStrm) const;
    bool pripraviObdobje();
    bool gradiObrazec();
    bool m_sStrm = true;
};

} // namespace returns::stat
