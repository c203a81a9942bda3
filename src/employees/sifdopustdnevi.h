#pragma once
// Leave used in a year by every active employee, in days.

#include "Sifrant.h"

class QComboBox;

namespace employees
{

class sifdopustdnevi : public codelists::Sifrant
{
    Q_OBJECT
public:
    explicit sifdopustdnevi(QWidget *parent = nullptr);

    QComboBox *Leto = nullptr;
    // Rebuilds the list for the year in Leto.
    void odpri();
};

} // namespace employees
