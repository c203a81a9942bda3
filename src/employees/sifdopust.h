#pragma once
// Leave used in a year by every active employee, in hours and days.

#include "Sifrant.h"

class QComboBox;

namespace employees
{

class sifdopust : public codelists::Sifrant
{
    Q_OBJECT
public:
    explicit sifdopust(QWidget *parent = nullptr);

    QComboBox *Leto = nullptr;
    // Rebuilds the list for the year in Leto.
    void odpri();
};

} // namespace employees
