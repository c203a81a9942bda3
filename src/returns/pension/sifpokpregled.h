#pragma once
// "PREGLED PREMIJ POKOJNINSKEGA ZAVAROVANJA": the premiums the calculation wrote
// for one run date (table odpp), corrected in the code-list form.

#include "Sifrant.h"

#include <QDate>

class QLineEdit;

namespace returns::pension
{

class sifpokpregled : public codelists::Sifrant
{
    Q_OBJECT
public:
    explicit sifpokpregled(QWidget *parent = nullptr);

    static codelists::Nastavitve nastavitve();
    // The list command of a run date (the date is written by the program, never typed text).
    static QString ukazSeznama(const QDate &datum);

    // Reloads the list for the date in `Datum`.
    void odpri();
    QDate datum() const;

    QLineEdit *Datum = nullptr;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
};

} // namespace returns::pension
