#include "ui/DatumskoPolje.h"

#include "ui/VnosPolj.h"

#include <QLineEdit>

namespace rv::ui
{

DatumskoPolje::DatumskoPolje(QLineEdit *polje, const QWidget *preklic)
    : QObject(polje), m_polje(polje), m_preklic(preklic)
{
    if (polje->inputMask().isEmpty())
        oblikujDatumskoPolje(polje);
    polje->installEventFilter(this);
}

DatumskoPolje *DatumskoPolje::nadzoruj(QLineEdit *polje, const QWidget *preklic)
{
    return new DatumskoPolje(polje, preklic);
}

bool DatumskoPolje::eventFilter(QObject *o, QEvent *e)
{
    return o == m_polje && pravilaDatuma(m_polje, e, m_preklic, &m_piski);
}

} // namespace rv::ui
