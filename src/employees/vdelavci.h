#pragma once
// The short employee window: the older form with a subset of the record's
// fields laid out on the window itself.

#include "OknoZaposlenih.h"

class QGridLayout;

class vdelavci : public OknoZaposlenih
{
    Q_OBJECT
public:
    // Opens the list and its look-ups; throws db::DbError when the employee table cannot be read.
    explicit vdelavci(QWidget *parent = nullptr);

private:
    struct Polja;
    Polja ustvariPolja(QWidget *vrstica, QWidget *f2, QWidget *f3, QWidget *f1);
    void postaviVrstico(QWidget *vrstica, QGridLayout *g0, const Polja &p);
    void postaviBivalisce(QGridLayout *g2, QWidget *f2, const Polja &p);
    void postaviBanko(QGridLayout *g3, QWidget *f3, const Polja &p);
    void postaviOsebno(QGridLayout *g1, QWidget *f1, const Polja &p);
};
