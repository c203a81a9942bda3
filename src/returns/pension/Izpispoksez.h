#pragma once
// "IZPIS SEZNAMA PREMIJ": the date or period of the premiums and the ranges of
// employees and cost centres, handed to the report engine as the list's conditions.

#include "pension/PokojninskiObrazec.h"

#include <QDate>
#include <QVariantList>

class QLineEdit;
class QPushButton;

namespace rv::ui
{
class ObsegOkvir;
}

namespace returns
{
using rv::ui::ObsegOkvir;
}

namespace returns::pension
{

struct IzborPoksez {
    QDate od, doDatuma;       // doDatuma invalid: the single day `od`
    QString datumod, datumdo; // the boxes' texts for the headings
    QString zap0, zap1, strm0, strm1;
};

// PAR(0) to PAR(3) of the premium list; every box text in a condition has its
// apostrophes doubled.
QVariantList parPoksez(const IzborPoksez &i);

class Izpispoksez : public PokojninskiObrazec
{
    Q_OBJECT
public:
    explicit Izpispoksez(QWidget *parent = nullptr);

    // "&V redu".
    void dodaj_Click();

    QLineEdit *Datumod = nullptr, *Datumdo = nullptr;
    ObsegOkvir *Zap = nullptr, *strm = nullptr;
    QPushButton *Dodaj = nullptr, *Preklici = nullptr;
};

} // namespace returns::pension
