#include "DatumskoPolje.h"

#include "text/zubs_text.h"
#include "ui/VnosPolj.h"
#include "zub_datum.h"

#include <QDate>
#include <QLineEdit>

namespace payments
{

DatumskoPolje::DatumskoPolje(QLineEdit *polje) : QObject(polje), m_polje(polje)
{
    if (polje->inputMask().isEmpty())
        rv::ui::oblikujDatumskoPolje(polje);
    polje->installEventFilter(this);
}

DatumskoPolje *DatumskoPolje::nadzoruj(QLineEdit *polje)
{
    return new DatumskoPolje(polje);
}

bool DatumskoPolje::dopolni(QLineEdit *polje)
{
    const QString t = zub::dopolniDatum(polje->displayText());
    if (t.trimmed().isEmpty())
        return true;
    QString strnjen = t;
    strnjen.remove(QLatin1Char(' '));
    const QDate d = zubs::parseDate(strnjen);
    if (!d.isValid())
        return false;
    polje->setText(d.toString(QStringLiteral("dd.MM.yyyy")));
    return true;
}

bool DatumskoPolje::eventFilter(QObject *o, QEvent *e)
{
    // The rules every date box keeps.
    if (o == m_polje && rv::ui::pravilaDatuma(m_polje, e, nullptr, &m_piski))
        return true;
    return QObject::eventFilter(o, e);
}

} // namespace payments
