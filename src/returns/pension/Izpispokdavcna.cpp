#include "pension/Izpispokdavcna.h"

#include "Okna.h"
#include "contracts/DialogiObrazcev.h"
#include "pension/sifdohpokdisk.h"
#include "ui/Namizje.h"
#include "ui/PoselOkna.h"
#include "ui/zub_forme.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace returns::pension
{

Izpispokdavcna::Izpispokdavcna(QWidget *parent) : PokojninskiObrazec(parent)
{
    setObjectName(QStringLiteral("Izpispokdavcna"));
    setWindowTitle(QStringLiteral("PRIPRAVA POKOJ. PODATKOV ZA DURS"));
    QGroupBox *fDatum = okvirDatumov(&Datumod, &Datumdo);
    QGroupBox *fPremije = okvirPremij(&Chkz, &Chkp);
    ime = new QLineEdit(this);
    ime->setObjectName(QStringLiteral("ime"));
    ime->setMinimumWidth(320);
    auto *polja = new QFormLayout;
    polja->addRow(QStringLiteral("Ime datoteke:"), ime);
    Label4 =
        new QLabel(QStringLiteral("Pred pripravo podatkov ne pozabite ažirirati skupnih podatkov "
                                  "pokojninskega zavarovanja , povpr. število zaposlenih v letu in povpr. "
                                  "število zavarovanih !"),
                   this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setWordWrap(true);
    QHBoxLayout *gumbi = vrstaGumbov(&Command1, QStringLiteral("Priprava podatkov"), "Command1", &Preklici);
    auto *l = new QVBoxLayout(this);
    l->addWidget(fDatum);
    l->addWidget(fPremije);
    l->addLayout(polja);
    l->addWidget(Label4);
    l->addLayout(gumbi);
    nastaviPolja({ime}, {Datumod, Datumdo}, Preklici);
    connect(Command1, &QPushButton::clicked, this, &Izpispokdavcna::Command1_Click);

    zub::citajFormo(this, false);
    // The proposal replaces a remembered name; only the double-click brings that back.
    ime->setText(mapaPodjetja() + QStringLiteral("virpn2.dat"));
    adjustSize();
    rv::ui::postaviNaSredino(this);
}

void Izpispokdavcna::Command1_Click()
{
    for (QLineEdit *d : {Datumod, Datumdo})
        if (!datum(d).isValid()) {
            QApplication::beep();
            d->setFocus(Qt::OtherFocusReason);
            return;
        }
    zub::shraniFormo(this);
    // The review gathers under this press and lets events through: this window stays until it has, and
    // a second press meanwhile is refused.
    const auto posel = rv::ui::PoselOkna::zaOkno(this).zacni(windowTitle());
    if (!posel)
        return;
    app::Okna::odpri(QStringLiteral("sifdohpokdisk"),
                     sifdohpokdisk::Vhod{ime->text(), datum(Datumod), datum(Datumdo), Chkz->isChecked(),
                                         Chkp->isChecked()});
}

} // namespace returns::pension
