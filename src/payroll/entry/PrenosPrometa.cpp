#include "PrenosPrometa.h"

#include "Session.h"
#include "db/DbError.h"
#include "entry/SkupinskiVnos.h"
#include "text/zubs_text.h"
#include "ui/Sporocilo.h"
#include "zub_datum.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

PrenosPrometa::PrenosPrometa(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PrenosPrometa"));
    setWindowTitle(QStringLiteral("Prenos prometa"));
    setAttribute(Qt::WA_DeleteOnClose);
    mStrm = new QLineEdit(this);
    mStrm->setObjectName(QStringLiteral("mStrm"));
    mStrm->setToolTip(QStringLiteral("Vnesi stroškovno mesto."));
    mStrm->setMaxLength(10);
    Datumobr = new QLineEdit(this);
    Datumobr->setObjectName(QStringLiteral("Datumobr"));
    Datumobr->setInputMask(QStringLiteral("99.99.9999; "));
    Potrdi = new QPushButton(QStringLiteral("&Potrdi"), this);
    Potrdi->setObjectName(QStringLiteral("Potrdi"));
    Preklici = new QPushButton(QStringLiteral("P&rekliči"), this);
    Preklici->setObjectName(QStringLiteral("Preklici"));
    connect(Potrdi, &QPushButton::clicked, this, &PrenosPrometa::Potrdi_Click);
    connect(Preklici, &QPushButton::clicked, this, &QWidget::close);
    auto *f = new QFormLayout;
    auto *l1 = new QLabel(QStringLiteral("&Stroškovno mesto:"), this);
    l1->setBuddy(mStrm);
    auto *l2 = new QLabel(QStringLiteral("&Datum obračuna:"), this);
    l2->setBuddy(Datumobr);
    f->addRow(l1, mStrm);
    f->addRow(l2, Datumobr);
    auto *g = new QHBoxLayout;
    g->addStretch();
    g->addWidget(Potrdi);
    g->addWidget(Preklici);
    auto *v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addLayout(g);
    adjustSize();
}

void PrenosPrometa::Potrdi_Click()
{
    rv::Session &s = rv::Session::current();
    const QDate datum = zub::beriDatum(Datumobr->displayText(), zub::Dopolnitev::Ne);
    const QString naslov = QStringLiteral("Prenos prometa");
    // Both boxes are checked before either database is touched.
    if (!datum.isValid()) {
        QApplication::beep();
        rv::sporocilo::pokazi(QStringLiteral("Datum obračuna ni veljaven datum."), rv::sporocilo::OK, naslov,
                              this);
        Datumobr->setFocus();
        return;
    }
    if (!s.cnPrenos || !s.cnPrenos->isOpen()) {
        rv::sporocilo::pokazi(QStringLiteral("Povezava z bazo za prenos ni odprta."), rv::sporocilo::OK,
                              naslov, this);
        return;
    }
    setEnabled(false);
    try {
        bool brisi = false;
        if (payroll::obstojeceVrstice(*s.cnRV, mStrm->text(), datum) > 0) {
            if (rv::sporocilo::pokazi(QStringLiteral("Promet že obstaja. Zbrišem?"),
                                      rv::sporocilo::DaNe | rv::sporocilo::Opozorilo, naslov,
                                      this) != rv::sporocilo::Da) {
                setEnabled(true);
                return;
            }
            brisi = true;
        }
        const payroll::RezultatPrenosa r =
            payroll::prenesiPromet(*s.cnPrenos, *s.cnRV, mStrm->text(), datum, brisi);
        QString b = QStringLiteral("Prenesenih vrstic: %1").arg(r.prenesenih);
        if (brisi)
            b += QStringLiteral("\r\nIzbrisanih vrstic: %1").arg(r.izbrisanih);
        rv::sporocilo::pokazi(b, rv::sporocilo::OK | rv::sporocilo::Informacija, naslov, this);
    } catch (const db::DbError &e) {
        setEnabled(true);
        rv::sporocilo::pokazi(QStringLiteral("Prenos ni uspel, podatki so ostali nespremenjeni.\r\n") +
                                  e.description(),
                              rv::sporocilo::OK | rv::sporocilo::Kriticno, naslov, this);
        return;
    }
    close();
}
