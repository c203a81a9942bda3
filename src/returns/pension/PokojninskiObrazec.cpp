#include "pension/PokojninskiObrazec.h"

#include "Paths.h"
#include "Session.h"
#include "contracts/DialogiObrazcev.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "pension/Izpispokdruzba.h"
#include "text/Keys.h"
#include "text/RWINI1.h"
#include "ui/VnosPolj.h"
#include "ui/zub_forme.h"
#include "zub_datum.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace returns::pension
{

PokojninskiObrazec::PokojninskiObrazec(QWidget *parent) : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

QDate PokojninskiObrazec::datum(const QLineEdit *polje)
{
    return zub::beriDatum(polje->text(), zub::Dopolnitev::Da);
}

QString PokojninskiObrazec::mapaPodjetja()
{
    rv::Session &seja = rv::Session::current();
    QString pottkdis;
    try {
        if (seja.cnZub)
            pottkdis = seja.cnZub->scalar(QStringLiteral("SELECT pottkdis FROM maticni")).toString();
    } catch (const db::DbError &) {
        // No company record: the working folder.
    }
    return paths::mapaIzmenjave(pottkdis, seja.delovniImenik);
}

QGroupBox *PokojninskiObrazec::okvirDatumov(QLineEdit **od, QLineEdit **doDatuma)
{
    auto *f = new QGroupBox(QStringLiteral("Datum Obračuna :"), this);
    auto *l = new QHBoxLayout(f);
    *od = rv::ui::datumskoPolje(f, QStringLiteral("Datumod"));
    if (doDatuma) {
        *doDatuma = rv::ui::datumskoPolje(f, QStringLiteral("Datumdo"));
        l->addWidget(new QLabel(QStringLiteral("Od:"), f));
        l->addWidget(*od);
        l->addWidget(new QLabel(QStringLiteral("Do:"), f));
        l->addWidget(*doDatuma);
    } else {
        l->addWidget(*od);
    }
    l->addStretch();
    return f;
}

QGroupBox *PokojninskiObrazec::okvirPremij(QCheckBox **zaposleni, QCheckBox **podjetje)
{
    auto *f = new QGroupBox(QStringLiteral("Vključene premije"), this);
    auto *l = new QHBoxLayout(f);
    *zaposleni = new QCheckBox(QStringLiteral("Premije zaposlenih"), f);
    (*zaposleni)->setObjectName(QStringLiteral("Chkz"));
    *podjetje = new QCheckBox(QStringLiteral("Premije podjetja"), f);
    (*podjetje)->setObjectName(QStringLiteral("Chkp"));
    for (QCheckBox *c : {*zaposleni, *podjetje}) {
        c->setChecked(true);
        l->addWidget(c);
    }
    return f;
}

QHBoxLayout *PokojninskiObrazec::vrstaGumbov(QPushButton **akcija, const QString &napis, const char *ime,
                                             QPushButton **preklici)
{
    *akcija = new QPushButton(napis, this);
    (*akcija)->setObjectName(QString::fromLatin1(ime));
    *preklici = new QPushButton(QStringLiteral("&Prekliči"), this);
    (*preklici)->setObjectName(QStringLiteral("Preklici"));
    auto *l = new QHBoxLayout;
    l->addStretch();
    for (QPushButton *b : {*akcija, *preklici}) {
        b->setAutoDefault(false);
        l->addWidget(b);
    }
    connect(*preklici, &QPushButton::clicked, this, &QDialog::close);
    return l;
}

void PokojninskiObrazec::nastaviPolja(const QList<QLineEdit *> &polja, const QList<QLineEdit *> &datumi,
                                      QPushButton *preklici)
{
    m_polja = polja;
    m_datumi = datumi;
    m_preklici = preklici;
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

bool PokojninskiObrazec::eventFilter(QObject *o, QEvent *e)
{
    auto *polje = qobject_cast<QLineEdit *>(o);
    const bool jePolje = polje && m_polja.contains(polje);
    const bool jeDatum = polje && m_datumi.contains(polje);
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        // Down or Page Down in a combo box opens its list; elsewhere the arrows move between fields.
        if (auto *kombo = qobject_cast<QComboBox *>(o);
            kombo && (k->key() == Qt::Key_Down || k->key() == Qt::Key_PageDown)) {
            kombo->showPopup();
            return true;
        }
        if ((k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) && (!polje || jePolje || jeDatum)) {
            RWINI1::posljiTipke(k->key() == Qt::Key_Up ? QStringLiteral("+{tab}") : QStringLiteral("{tab}"));
            return true;
        }
        if ((jePolje || jeDatum) && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            RWINI1::posljiTipke(QStringLiteral("{tab}"));
            return true;
        }
        if ((jePolje || jeDatum) && k->text() == QLatin1String(",")) {
            QKeyEvent tocka(QEvent::KeyPress, Qt::Key_Period, k->modifiers(), QStringLiteral("."));
            QApplication::sendEvent(polje, &tocka);
            return true;
        }
    } else if (e->type() == QEvent::FocusIn && jeDatum) {
        QTimer::singleShot(0, polje, [polje] { polje->setSelection(0, 10); });
    } else if (e->type() == QEvent::FocusOut && jeDatum) {
        const auto razlog = static_cast<QFocusEvent *>(e)->reason();
        if (razlog != Qt::ActiveWindowFocusReason && razlog != Qt::PopupFocusReason &&
            QApplication::focusWidget() != m_preklici && !preveriDatumDavka(polje))
            QTimer::singleShot(0, polje, [polje] { polje->setFocus(Qt::OtherFocusReason); });
    }
    return QDialog::eventFilter(o, e);
}

void PokojninskiObrazec::mouseDoubleClickEvent(QMouseEvent *e)
{
    zub::citajFormo(this, true);
    QDialog::mouseDoubleClickEvent(e);
}

} // namespace returns::pension
