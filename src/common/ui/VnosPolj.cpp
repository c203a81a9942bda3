#include "ui/VnosPolj.h"

#include "ui/DatumskoPolje.h"

#include "text/Keys.h"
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

namespace
{

// A box that had the focus once, and whether the focus it got last only came back to it (the
// window or a list it opened was left and entered again while it kept the focus in its window).
constexpr const char *kZeImel = "rvZeImelFokus";
constexpr const char *kVrnitev = "rvVrnitevFokusa";

bool fokusOstaneVOknu(const QEvent *e)
{
    const auto razlog = static_cast<const QFocusEvent *>(e)->reason();
    return razlog == Qt::ActiveWindowFocusReason || razlog == Qt::PopupFocusReason;
}

// True when this focus-in only gives the box back the focus it kept; the box is remembered.
bool vrnitevFokusa(QObject *polje, const QEvent *e)
{
    const bool vrnitev = fokusOstaneVOknu(e) && polje->property(kZeImel).toBool();
    polje->setProperty(kZeImel, true);
    return vrnitev;
}

// Tells izberiObVstopu how the focus came, for the windows that call it from their own filters.
class SledFokusa : public QObject
{
public:
    explicit SledFokusa(QLineEdit *polje) : QObject(polje) { polje->installEventFilter(this); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn)
            o->setProperty(kVrnitev, vrnitevFokusa(o, e));
        return false;
    }
};

} // namespace

QDate zahtevanDatum(QLineEdit *polje, zub::Dopolnitev pravilo)
{
    const QDate d = zub::beriDatum(polje->displayText(), pravilo);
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

QLineEdit *datumskoPolje(QWidget *stars, const QString &ime)
{
    auto *e = new QLineEdit(stars);
    e->setObjectName(ime);
    oblikujDatumskoPolje(e);
    return e;
}

StanjeDatuma dopolniDatumskoPolje(QLineEdit *polje)
{
    if (zub::dopolniDatum(polje->displayText()).trimmed().isEmpty()) {
        polje->clear();
        return StanjeDatuma::Prazno;
    }
    const QDate d = zub::beriDatum(polje->displayText(), zub::Dopolnitev::Da);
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
    bool vrnitev = polje->property(kVrnitev).toBool();
    polje->setProperty(kVrnitev, false);
    // Filters installed later see an event first: from the second entry on, the tracker has
    // looked at this focus-in before the window's filter called here.
    if (!polje->property("rvSledFokusa").toBool()) {
        polje->setProperty("rvSledFokusa", true);
        new SledFokusa(polje);
        polje->setProperty(kZeImel, true);
        vrnitev = false;
    }
    if (vrnitev)
        return;
    QTimer::singleShot(0, polje, [polje, znakov] { polje->setSelection(0, znakov); });
}

bool pravilaDatuma(QLineEdit *polje, QEvent *e, const QWidget *preklic, int *piski)
{
    switch (e->type()) {
    case QEvent::FocusIn:
        if (!vrnitevFokusa(polje, e))
            QTimer::singleShot(0, polje, [polje] { polje->setSelection(0, 10); });
        return false;
    case QEvent::KeyPress: {
        const auto *k = static_cast<const QKeyEvent *>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(polje, &tab);
            return true;
        }
        return vejicaVPiko(polje, k);
    }
    case QEvent::FocusOut:
        // Going to another window or a list, or to the cancel button, checks nothing.
        if (!fokusOstaneVOknu(e) && !(preklic && QApplication::focusWidget() == preklic) &&
            dopolniDatumskoPolje(polje) == StanjeDatuma::Napaka) {
            if (piski)
                ++*piski;
            QApplication::beep();
            vrniFokus(polje);
        }
        return false;
    default:
        return false;
    }
}

void nadzorujDatum(QLineEdit *polje, const QWidget *preklic)
{
    DatumskoPolje::nadzoruj(polje, preklic);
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
