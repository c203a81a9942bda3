#pragma once
// The full employee window: the list of employees over the record's fields on
// four tabs.

#include "OknoZaposlenih.h"

class QTabWidget;

class vkadri : public OknoZaposlenih
{
    Q_OBJECT
public:
    // Opens the list and its look-ups; throws db::DbError when the employee table cannot be read.
    explicit vkadri(QWidget *parent = nullptr);

    QTabWidget *SSTab1 = nullptr;

private:
    // The tab order as the pages are built: the fields in Enter's order, then the
    // controls that come last, and the name boxes that only a click reaches.
    struct Vrstni {
        QList<QWidget *> red, konec, nazivi;
    };
    void zgradiOsnovne(QWidget *s1, Vrstni &v);
    void zgradiDodatne(QWidget *s2, Vrstni &v);
    void zgradiDelovnoMesto(QWidget *s3, Vrstni &v);
    void zgradiTujce(QWidget *s4, Vrstni &v);
};
