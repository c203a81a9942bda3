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
};
