#pragma once
// "POPRAVEK OBRAČUNANE DOHODNINE": the income-tax advance rows ("99") of one run
// date, corrected by hand: the tax, its base or the percentage, or a row deleted.

#include "Sifrant.h"

#include <QDate>

class QLineEdit;

namespace returns::annual
{

class sifpopdoh : public codelists::Sifrant
{
    Q_OBJECT
public:
    explicit sifpopdoh(QWidget *parent = nullptr);

    static codelists::Nastavitve nastavitve();
    // The list statement of a run date.
    static QString poizvedba(const QDate &datum);
    // The percentage of a tax on its base: the ratio to four decimals, ties to even, times 100;
    // no value when the base is not above 0.
    static std::optional<double> procent(const QVariant &vrednost, const QVariant &osnova);

    // Reads the rows of the date in Datum.
    void odpri();

    QLineEdit *Datum = nullptr;
};

} // namespace returns::annual
