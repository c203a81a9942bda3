#include "netobruto.h"

#include "Session.h"
#include "calc/NetoBrutoIzracun.h"
#include "db/DbError.h"
#include "ui/Sporocilo.h"
#include "ui/zub_forme.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sp = rv::sporocilo;
// Named one by one, as in the list of runs: a batched build puts this file beside the data entry.
using payroll::calc::IzidNetoBruto;
using payroll::calc::netoVBruto;
using payroll::calc::OlajsaveDelavca;
using payroll::calc::Sifranti;

netobruto::netobruto(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("netobruto"));
    setWindowTitle(QStringLiteral("Preračun iz neta"));
    auto *glavni = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    auto polje = [&](const QString &ime, const QString &napis, int dolzina) {
        auto *e = new QLineEdit(this);
        e->setObjectName(ime);
        if (dolzina)
            e->setMaxLength(dolzina);
        f->addRow(napis, e);
        return e;
    };
    txtNeto = polje(QStringLiteral("txtNeto"), QStringLiteral("&Neto znesek:"), 0);
    txtSplosna = polje(QStringLiteral("txtSplosna"), QStringLiteral("&Splošna olajšava:"), 2);
    txtOsebna = polje(QStringLiteral("txtOsebna"), QStringLiteral("&Osebna olajšava:"), 2);
    txtPosebna = polje(QStringLiteral("txtPosebna"), QStringLiteral("&Posebna olajšava:"), 2);
    txtSkupina = polje(QStringLiteral("txtSkupina"), QStringLiteral("S&kupina prispevkov:"), 2);
    txtSkupina->setText(QStringLiteral("01"));
    glavni->addLayout(f);
    auto *izid = new QFormLayout;
    auto rezultat = [&](const QString &ime, const QString &napis) {
        auto *l = new QLabel(this);
        l->setObjectName(ime);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(120);
        izid->addRow(napis, l);
        return l;
    };
    lblBruto = rezultat(QStringLiteral("lblBruto"), QStringLiteral("Bruto:"));
    lblPrispevki = rezultat(QStringLiteral("lblPrispevki"), QStringLiteral("Prispevki delojemalca:"));
    lblOlajsava = rezultat(QStringLiteral("lblOlajsava"), QStringLiteral("Olajšave:"));
    lblOsnova = rezultat(QStringLiteral("lblOsnova"), QStringLiteral("Davčna osnova:"));
    lblAkontacija = rezultat(QStringLiteral("lblAkontacija"), QStringLiteral("Akontacija dohodnine:"));
    lblNeto = rezultat(QStringLiteral("lblNeto"), QStringLiteral("Neto:"));
    lblDelodajalec = rezultat(QStringLiteral("lblDelodajalec"), QStringLiteral("Prispevki delodajalca:"));
    lblStrosek = rezultat(QStringLiteral("lblStrosek"), QStringLiteral("Strošek delodajalca:"));
    glavni->addLayout(izid);
    auto *gumbi = new QHBoxLayout;
    cmdIzracun = new QPushButton(QStringLiteral("&Izračunaj"), this);
    cmdIzracun->setObjectName(QStringLiteral("cmdIzracun"));
    cmdIzracun->setDefault(true);
    cmdZapri = new QPushButton(QStringLiteral("&Zapri"), this);
    cmdZapri->setObjectName(QStringLiteral("cmdZapri"));
    gumbi->addStretch();
    gumbi->addWidget(cmdIzracun);
    gumbi->addWidget(cmdZapri);
    glavni->addLayout(gumbi);
    connect(cmdIzracun, &QPushButton::clicked, this, &netobruto::izracunaj);
    connect(cmdZapri, &QPushButton::clicked, this, &QWidget::close);
    for (QLineEdit *e : {txtNeto, txtSplosna, txtOsebna, txtPosebna, txtSkupina})
        e->installEventFilter(this);
    // The reliefs and the group typed earlier today come back.
    zub::citajFormo(this, false);
}

// Enter on the net amount or on the last box calculates; on the other boxes it moves on.
bool netobruto::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            if (o == txtNeto || o == txtSkupina)
                izracunaj();
            else
                focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void netobruto::izracunaj()
{
    Money neto;
    if (!Money::parse(txtNeto->text(), &neto) || neto < Money()) {
        sp::pokazi(QStringLiteral("Vpišite neto znesek!"), sp::OK | sp::Opozorilo, QStringLiteral("Napaka"),
                   this);
        txtNeto->setFocus();
        return;
    }
    rv::Session &s = rv::Session::current();
    Sifranti sif;
    try {
        sif.nalozi(*s.cnRV);
    } catch (const db::DbError &e) {
        sp::napaka(e.number(), e.source(), e.description(), this);
        return;
    }
    const OlajsaveDelavca o{txtSplosna->text().trimmed().toUpper(), txtOsebna->text().trimmed().toUpper(),
                            txtPosebna->text().trimmed().toUpper()};
    const IzidNetoBruto r =
        netoVBruto(sif, neto.round(s.zaokrZnesek), o, txtSkupina->text().trimmed(), s.zaokrZnesek);
    const int dec = s.zaokrZnesek;
    lblBruto->setText(r.bruto.format(dec));
    lblPrispevki->setText(r.prispevkiDelavca.format(dec));
    lblOlajsava->setText(r.olajsava.format(dec));
    lblOsnova->setText(r.davcnaOsnova.format(dec));
    lblAkontacija->setText(r.akontacija.format(dec));
    lblNeto->setText(r.neto.format(dec));
    lblDelodajalec->setText(r.prispevkiDelodajalca.format(dec));
    lblStrosek->setText(r.strosek.format(dec));
    zub::shraniFormo(this);
}
