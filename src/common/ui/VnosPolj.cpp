#include "ui/VnosPolj.h"

#include "text/RWINI1.h"
#include "text/zubs_text.h"
#include "zub_datum.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace rv::ui
{

QDate datumPolja(const QLineEdit *polje)
{
    QString t = polje->displayText();
    t.remove(u' ');
    return zubs::parseDate(t);
}

QDate zahtevanDatum(QLineEdit *polje)
{
    const QDate d = datumPolja(polje);
    if (!d.isValid()) {
        QApplication::beep();
        polje->setFocus(Qt::OtherFocusReason);
    }
    return d;
}

void oblikujDatumskoPolje(QLineEdit *polje)
{
    polje->setInputMask(QStringLiteral("99.99.9999; "));
    polje->setFixedWidth(polje->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 16);
}

StanjeDatuma dopolniDatumskoPolje(QLineEdit *polje)
{
    const QString dopolnjeno = zub::dopolniDatum(polje->displayText());
    if (dopolnjeno.trimmed().isEmpty()) {
        polje->clear();
        return StanjeDatuma::Prazno;
    }
    QString t = dopolnjeno;
    t.remove(u' ');
    const QDate d = zubs::parseDate(t);
    if (!d.isValid())
        return StanjeDatuma::Napaka;
    polje->setText(zubs::formatDate(d));
    return StanjeDatuma::Datum;
}

bool preveriObsegKod(std::array<QComboBox *, 2> polja, std::array<QLabel *, 2> nazivi, int i,
                     const std::function<std::optional<QString>(const QString &)> &naziv)
{
    const QString t = polja[i]->currentText();
    if (!(t > QLatin1String(" "))) {
        polja[1]->setEditText(QString());
        nazivi[1]->clear();
        if (i == 0) {
            nazivi[0]->clear();
            polja[1]->setEnabled(false);
        }
        return true;
    }
    const std::optional<QString> n = naziv(t);
    if (!n)
        return false;
    nazivi[i]->setText(*n);
    if (i == 0)
        polja[1]->setEnabled(true);
    return i == 0 || t >= polja[0]->currentText();
}

bool premakniFokus(const QKeyEvent *k, bool enterPremakne)
{
    if (k->key() == Qt::Key_Up) {
        RWINI1::posljiTipke(QStringLiteral("+{tab}"));
        return true;
    }
    if (k->key() == Qt::Key_Down ||
        (enterPremakne && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter))) {
        RWINI1::posljiTipke(QStringLiteral("{tab}"));
        return true;
    }
    return false;
}

bool vejicaVPiko(QObject *cilj, const QKeyEvent *k)
{
    if (k->text() != QLatin1String(","))
        return false;
    QKeyEvent tocka(QEvent::KeyPress, Qt::Key_Period, k->modifiers(), QStringLiteral("."));
    QCoreApplication::sendEvent(cilj, &tocka);
    return true;
}

bool velikaCrka(QObject *cilj, const QKeyEvent *k)
{
    const QString t = k->text();
    if (t.size() != 1 || t[0].unicode() <= 90 || t.toUpper() == t)
        return false;
    QKeyEvent velika(QEvent::KeyPress, k->key(), k->modifiers(), t.toUpper());
    QCoreApplication::sendEvent(cilj, &velika);
    return true;
}

void izberiObVstopu(QLineEdit *polje, int znakov)
{
    QTimer::singleShot(0, polje, [polje, znakov] { polje->setSelection(0, znakov); });
}

bool odhodPreveri(const QEvent *e, const QWidget *preklic)
{
    const auto razlog = static_cast<const QFocusEvent *>(e)->reason();
    return razlog != Qt::ActiveWindowFocusReason && razlog != Qt::PopupFocusReason &&
           QApplication::focusWidget() != preklic;
}

void vrniFokus(QWidget *polje)
{
    QTimer::singleShot(0, polje, [polje] { polje->setFocus(Qt::OtherFocusReason); });
}

} // namespace rv::ui
