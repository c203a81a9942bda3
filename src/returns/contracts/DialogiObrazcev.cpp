#include "DialogiObrazcev.h"

#include "Izbirniki.h"
#include "Okna.h"
#include "Session.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "frmOTISK.h"
#include "frmOXML.h"
#include "text/zubs_text.h"
#include "ui/GridR.h"
#include "ui/Sporocilo.h"
#include "ui/VnosPolj.h"
#include "ui/zub_forme.h"
#include "zub_datum.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace returns
{

QLineEdit *besedilnoPolje(QWidget *lastnik, const char *ime, int dolzina)
{
    auto *e = new QLineEdit(lastnik);
    e->setObjectName(QString::fromLatin1(ime));
    if (dolzina > 0)
        e->setMaxLength(dolzina);
    return e;
}

bool preveriDatumDavka(QLineEdit *box)
{
    if (QString(zub::dopolniDatum(box->text())).remove(QLatin1Char('.')).trimmed().isEmpty())
        return true;
    const QDate d = zub::beriDatum(box->text(), zub::Dopolnitev::Da);
    if (!d.isValid()) {
        QApplication::beep();
        return false;
    }
    box->setText(d.toString(QStringLiteral("dd.MM.yyyy")));
    return true;
}

bool tipkeDialoga(QWidget *dialog, const QKeyEvent *k, bool enter)
{
    if (k->key() == Qt::Key_Escape) {
        dialog->close();
        return true;
    }
    const bool nazaj = k->key() == Qt::Key_Up;
    const bool naprej =
        k->key() == Qt::Key_Down || (enter && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter));
    if (!nazaj && !naprej)
        return false;
    // The dialog moves the focus as Tab and Shift+Tab do.
    QKeyEvent tab(QEvent::KeyPress, nazaj ? Qt::Key_Backtab : Qt::Key_Tab,
                  nazaj ? Qt::ShiftModifier : Qt::NoModifier);
    QApplication::sendEvent(dialog, &tab);
    return true;
}

bool tipkeDialogaZObsegi(QWidget *dialog, const QObject *o, const QKeyEvent *k,
                         std::initializer_list<const ObsegOkvir *> obsegi)
{
    if (k->key() == Qt::Key_Down || k->key() == Qt::Key_PageDown)
        for (const ObsegOkvir *obseg : obsegi)
            if (obseg->jeBox(o))
                return false;
    return tipkeDialoga(dialog, k, !qobject_cast<const QAbstractButton *>(o));
}

void filtrirajVse(QWidget *dialog)
{
    for (QWidget *w : dialog->findChildren<QWidget *>())
        if (w->focusPolicy() != Qt::NoFocus)
            w->installEventFilter(dialog);
}

std::unique_ptr<db::Recordset> zgradiZUro(QWidget *okno,
                                          const std::function<std::unique_ptr<db::Recordset>()> &gradi)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::unique_ptr<db::Recordset> rs;
    try {
        rs = gradi();
    } catch (const db::DbError &e) {
        QApplication::restoreOverrideCursor();
        rv::sporocilo::napaka(e.number(), e.source(), e.description(), okno);
        return nullptr;
    }
    QApplication::restoreOverrideCursor();
    return rs;
}

void predajIzpisu(const QString &ime, std::unique_ptr<db::Recordset> zapis, const QVariantList &par)
{
    // The print shares the record as long as it shows it.
    app::Okna::odpri(QStringLiteral("frmOTISK"),
                     reporting::frmOTISK::Vhod{ime, par, std::shared_ptr<db::Recordset>(std::move(zapis))});
}

void predajXML(const QString &ime, std::unique_ptr<db::Recordset> zapis, const QVariantList &par)
{
    // The writer shares the record as long as it shows it.
    app::Okna::odpri(QStringLiteral("frmOXML"),
                     reporting::frmOXML::Vhod{ime, std::shared_ptr<db::Recordset>(std::move(zapis)), par});
}

} // namespace returns
