#pragma once
// "IZPIS OBRAZCA 3 (za regres)": Obrazec 3 on the year's holiday allowance,
// proposed from the latest holiday-allowance run, printed or written as XML.

#include "ObrazecOkno.h"
#include "stat/Obrazec3.h"

namespace returns::stat
{

class Izpisobr3 : public ObrazecOkno
{
    Q_OBJECT
public:
    explicit Izpisobr3(QWidget *parent = nullptr);

    void dodaj_Click();
    // Prints the form; the values are remembered and the window closes.
    void Izpis();
    // "Pripravi XML datoteko": the window stays open.
    void CMDxml_Click();
    // The form over the selection of the run date, the employees and (printing) the cost centre.
    void sestaviRS();

    QLineEdit *izplacilo = nullptr, *znesekreg = nullptr, *skupstdelk = nullptr, *skupstdeli = nullptr;

private:
    VhodObr3 vhod(bool sStrm) const;
    bool gradiObrazec(bool sStrm);
    bool m_sStrm = true;
};

} // namespace returns::stat
