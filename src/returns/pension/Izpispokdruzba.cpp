#include "Izpispokdruzba.h"

#include "Paths.h"
#include "Session.h"
#include "db/DbError.h"
#include "pension/Sezplacf.h"
#include "text/RWINI1.h"
#include "text/zubs_text.h"
#include "ui/Namizje.h"
#include "ui/PrikazIzida.h"
#include "ui/Sporocilo.h"
#include "ui/zub_forme.h"
#include "zub_datum.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace returns::pension
{

namespace sp = rv::sporocilo;

Izpispokdruzba::Izpispokdruzba(QWidget *parent) : PokojninskiObrazec(parent)
{
    setObjectName(QStringLiteral("Izpispokdruzba"));
    setWindowTitle(QStringLiteral("PRIPRAVA PODATKOV ZA POKOJNINSKO DRUŽBO"));
    QGroupBox *fDatum = okvirDatumov(&Datumod);
    mopr = new QLineEdit(QStringLiteral("1"), this);
    mopr->setObjectName(QStringLiteral("mopr"));
    Ime = new QLineEdit(this);
    Ime->setObjectName(QStringLiteral("Ime"));
    Ime->setMinimumWidth(320);
    auto *polja = new QFormLayout;
    polja->addRow(QStringLiteral("Zaporedno pošiljanje:"), mopr);
    polja->addRow(QStringLiteral("Ime datoteke:"), Ime);
    QGroupBox *fPremije = okvirPremij(&Chkz, &Chkp);
    QHBoxLayout *gumbi = vrstaGumbov(&Dodaj, QStringLiteral("&V redu "), "Dodaj", &Preklici);
    auto *l = new QVBoxLayout(this);
    l->addWidget(fDatum);
    l->addLayout(polja);
    l->addWidget(fPremije);
    l->addLayout(gumbi);
    nastaviPolja({mopr, Ime}, {Datumod}, Preklici);
    connect(Dodaj, &QPushButton::clicked, this, &Izpispokdruzba::dodaj_Click);

    // The file goes to the exchange folder of the returns, not to a drive root.
    Ime->setText(mapaPodjetja() + QStringLiteral("sezplacf.csv"));
    zub::citajFormo(this, false);
    adjustSize();
    rv::ui::postaviNaSredino(this);
}

void Izpispokdruzba::dodaj_Click()
{
    const QDate datum = PokojninskiObrazec::datum(Datumod);
    if (!datum.isValid()) {
        QApplication::beep();
        Datumod->setFocus(Qt::OtherFocusReason);
        return;
    }
    rv::Session &seja = rv::Session::current();
    IzidSezplacf izid;
    try {
        izid = sestaviSezplacf(*seja.cnRV, *seja.cnZub,
                               {datum, mopr->text(), Chkz->isChecked(), Chkp->isChecked()});
    } catch (const db::DbError &e) {
        static_cast<rv::Izid &>(izid) = rv::Izid::neuspel(
            QStringLiteral("Pri zapisu datoteke je prišlo do napake!\r\n") + e.description(),
            QStringLiteral("Napaka"), rv::sporocilo::Kriticno);
    }
    // A refused check (a code, the run): the window stays for another choice.
    if (izid.stanje == rv::Izid::Stanje::Zavrnjeno) {
        sp::pokaziIzid(izid, this);
        return;
    }
    zub::shraniFormo(this);
    if (!izid.opravljeno())
        sp::pokaziIzid(izid, this);
    else if (izid.brezPremij)
        sp::pokazi(QStringLiteral("Pri zapisu datoteke je prišlo do napake!\r\n"), sp::OK | sp::Kriticno,
                   QStringLiteral("Napaka"), this);
    else
        sp::pokaziIzid(zapisiSezplacf(paths::host(Ime->text()), izid), this);
    close();
}

} // namespace returns::pension
