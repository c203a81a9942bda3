#include "DatumskoPolje.h"

#include "text/zubs_text.h"
#include "zub_datum.h"

#include <QApplication>
#include <QDate>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace payments
{

DatumskoPolje::DatumskoPolje(QLineEdit *polje) : QObject(polje), m_polje(polje)
{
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
    if (o != m_polje)
        return QObject::eventFilter(o, e);
    QLineEdit *d = m_polje;
    if (e->type() == QEvent::FocusIn) {
        QTimer::singleShot(0, d, [d] { d->setSelection(0, 10); });
    } else if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(d, &tab);
            return true;
        }
        if (k->text() == QLatin1String(",")) {
            QKeyEvent tocka(QEvent::KeyPress, Qt::Key_Period, k->modifiers(), QStringLiteral("."));
            QApplication::sendEvent(d, &tocka);
            return true;
        }
    } else if (e->type() == QEvent::FocusOut) {
        const auto razlog = static_cast<QFocusEvent *>(e)->reason();
        // Going to another window checks nothing; leaving the box within its own window does.
        if (razlog != Qt::ActiveWindowFocusReason && razlog != Qt::PopupFocusReason && !dopolni(d)) {
            ++m_piski;
            QApplication::beep();
            QTimer::singleShot(0, d, [d] { d->setFocus(); });
        }
    }
    return QObject::eventFilter(o, e);
}

} // namespace payments
