#include "Izpislog.h"

#include "Okna.h"
#include "Session.h"
#include "frmOTISK.h"
#include "ui/Namizje.h"
#include "ui/VnosPolj.h"
#include "ui/zub_forme.h"
#include "zub_datum.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace reporting
{

Izpislog::Izpislog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Izpislog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("IZPIS PODATKOV O DOSTOPU DO  PODATKOV"));
    QFont pisava = font();
    pisava.setBold(true);
    setFont(pisava);

    Frame7 = new QGroupBox(QStringLiteral("Datum :"), this);
    Frame7->setObjectName(QStringLiteral("Frame7"));
    Label1 = new QLabel(QStringLiteral("&Od:"), Frame7);
    Label1->setObjectName(QStringLiteral("Label1"));
    Datumod = new QLineEdit(Frame7);
    Datumod->setObjectName(QStringLiteral("Datumod"));
    Label2 = new QLabel(QStringLiteral("D&o:"), Frame7);
    Label2->setObjectName(QStringLiteral("Label2"));
    Datumdo = new QLineEdit(Frame7);
    Datumdo->setObjectName(QStringLiteral("Datumdo"));
    Label1->setBuddy(Datumod);
    Label2->setBuddy(Datumdo);
    for (QLineEdit *e : {Datumod, Datumdo}) {
        rv::ui::oblikujDatumskoPolje(e);
        e->installEventFilter(this);
    }
    auto *okvir = new QHBoxLayout(Frame7);
    okvir->addWidget(Label1);
    okvir->addWidget(Datumod);
    okvir->addSpacing(12);
    okvir->addWidget(Label2);
    okvir->addWidget(Datumdo);
    okvir->addStretch();

    QFont navadna = pisava;
    navadna.setBold(false);
    Preklici = new QPushButton(QStringLiteral("&Prekliči"), this);
    Preklici->setObjectName(QStringLiteral("Preklici"));
    Dodaj = new QPushButton(QStringLiteral("&V redu"), this);
    Dodaj->setObjectName(QStringLiteral("Dodaj"));
    for (QPushButton *b : {Preklici, Dodaj}) {
        b->setFont(navadna);
        b->setAutoDefault(false);
        b->installEventFilter(this);
    }
    auto *gumbi = new QVBoxLayout;
    gumbi->addWidget(Dodaj);
    gumbi->addWidget(Preklici);
    auto *l = new QHBoxLayout(this);
    l->addWidget(Frame7, 1);
    l->addLayout(gumbi);

    connect(Preklici, &QPushButton::clicked, this, &QDialog::reject);
    connect(Dodaj, &QPushButton::clicked, this, &Izpislog::dodaj_Click);
    zub::citajFormo(this, false);
    adjustSize();
    rv::ui::postaviNaSredino(this);
}

bool Izpislog::preveri(QLineEdit *polje)
{
    return rv::ui::dopolniDatumskoPolje(polje) != rv::ui::StanjeDatuma::Napaka;
}

bool Izpislog::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        auto *polje = qobject_cast<QLineEdit *>(o);
        if (rv::ui::premakniFokus(k, polje != nullptr))
            return true;
        if (polje && rv::ui::vejicaVPiko(polje, k))
            return true;
    } else if (e->type() == QEvent::FocusIn && (o == Datumod || o == Datumdo)) {
        rv::ui::izberiObVstopu(static_cast<QLineEdit *>(o), 10);
    } else if (e->type() == QEvent::FocusOut && (o == Datumod || o == Datumdo)) {
        auto *polje = static_cast<QLineEdit *>(o);
        // Leaving for "Prekliči", or for another window, checks nothing.
        if (rv::ui::odhodPreveri(e, Preklici) && !preveri(polje)) {
            QApplication::beep();
            rv::ui::vrniFokus(polje);
        }
    }
    return QDialog::eventFilter(o, e);
}

void Izpislog::mouseDoubleClickEvent(QMouseEvent *e)
{
    zub::citajFormo(this, true);
    QDialog::mouseDoubleClickEvent(e);
}

void Izpislog::dodaj_Click()
{
    const QDate od = rv::ui::zahtevanDatum(Datumod, zub::Dopolnitev::Ne);
    if (!od.isValid())
        return;
    const QDate doD = zub::beriDatum(Datumdo->displayText(), zub::Dopolnitev::Ne);
    QVariantList par(3);
    QString pogoj = QStringLiteral("& true ");
    QString vrstica = QStringLiteral(" ");
    // The login time is compared with the days' bounds themselves: the server's form of
    // DATEVALUE(column) keeps the time of day, and the last day's logins would fall out.
    if (doD.isValid()) {
        pogoj += QStringLiteral(" and  datum_vstopa>=datevalue('") + kratkiDatum(od) +
                 QStringLiteral("') and  datum_vstopa<datevalue('") + kratkiDatum(doD.addDays(1)) +
                 QStringLiteral("')");
        vrstica = QStringLiteral("V obdobju od: ") + Datumod->displayText() + QStringLiteral(" do: ") +
                  Datumdo->displayText() + QStringLiteral("  ");
    } else {
        pogoj += QStringLiteral(" and  datum_vstopa>=datevalue('") + kratkiDatum(od) +
                 QStringLiteral("') and  datum_vstopa<datevalue('") + kratkiDatum(od.addDays(1)) +
                 QStringLiteral("') ");
        vrstica = QStringLiteral(" Na dan: ") + Datumod->displayText() + QStringLiteral("  ");
    }
    if (vrstica.size() > 1)
        vrstica += QStringLiteral("\r\n");
    par[0] = vrstica;
    par[1] = pogoj;
    par[2] = QStringLiteral("datum_vstopa");
    frmOTISK::Vhod v{QStringLiteral("POR_log"), par};
    v.vsakaNaSvojoStran = true;
    app::Okna::odpri(QStringLiteral("frmOTISK"), v);
    zub::shraniFormo(this);
    close();
}

} // namespace reporting
