#pragma once
// The short employee window: the older form with a subset of the record's
// fields laid out on the window itself.

#include "OknoZaposlenih.h"

class vdelavci : public OknoZaposlenih
{
    Q_OBJECT
public:
    // Opens the list and its look-ups; throws db::DbError when the employee table cannot be read.
    explicit vdelavci(QWidget *parent = nullptr);
};
