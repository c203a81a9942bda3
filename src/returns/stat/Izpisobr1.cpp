#include "Izpisobr1.h"

#include "Session.h"
#include "db/DbError.h"
#include "stat/Obrazec1.h"
#include "stat/ZapStru.h"
#include "text/zubs_text.h"
#include "ui/GridR.h"
#include "ui/Namizje.h"
#include "ui/VnosPolj.h"
#include "ui/zub_forme.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace returns::stat
{

Izpisobr1::Izpisobr1(QWidget *parent)
    : ObrazecOkno(QStringLiteral("Izpisobr1"), QStringLiteral("IZPIS OBRAZCA 1"), parent)
{
    Datumdo = rv::ui::datumskoPolje(okvirDatuma(), QStringLiteral("Datumdo"));
    Datumdo->hide();

    const auto okvir = [this](const QString &naslov, QLineEdit *&e, const char *ime) {
        auto *o = new QGroupBox(naslov, this);
        e = stevilskoPolje(o, ime, 2);
        auto *l = new QHBoxLayout(o);
        l->addWidget(e);
        l->addStretch();
        return o;
    };
    QGroupBox *fStur = okvir(QStringLiteral("Št. ur:"), stur, "stur");
    QGroupBox *fMin = okvir(QStringLiteral("Najnižja plača:"), minznesek, "minznesek");
    QGroupBox *fStdel = okvir(QStringLiteral("Št.zap.na ravni min.plače:"), stdel, "stdel");

    Check1 = new QCheckBox(QStringLiteral("Brez refundacij"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setChecked(true);

    auto *fVrsta = new QGroupBox(QStringLiteral("Vrsta izplačila"), this);
    auto *lVrsta = new QVBoxLayout(fVrsta);
    const char *vrste[] = {"A. PLAČA", "B. Zaostala izplačila in nadomestila plač",
                           "C. IZREDNA IZPLAČILA (13. PLAČA, BOŽIČNICA,..."};
    for (int i = 0; i < 3; ++i) {
        Optip[i] = new QRadioButton(QString::fromUtf8(vrste[i]), fVrsta);
        Optip[i]->setObjectName(QStringLiteral("Optip"));
        Optip[i]->setProperty("index", i);
        lVrsta->addWidget(Optip[i]);
    }
    Optip[0]->setChecked(true);

    Chkpod = new QCheckBox(QStringLiteral("Podenote"), okvirXml());
    Chkpod->setObjectName(QStringLiteral("Chkpod"));
    static_cast<QVBoxLayout *>(okvirXml()->layout())->insertWidget(0, Chkpod);

    auto *fObrazec = new QGroupBox(QStringLiteral("Vrsta obrazca"), this);
    auto *lObrazec = new QVBoxLayout(fObrazec);
    Option1 = new QRadioButton(QStringLiteral("Obrazec 1,ZAP/M"), fObrazec);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("ZAP-STRU/L"), fObrazec);
    Option2->setObjectName(QStringLiteral("Option2"));
    lObrazec->addWidget(Option1);
    lObrazec->addWidget(Option2);

    QGridLayout *mreza = postavitev();
    mreza->addWidget(fStur, 3, 0);
    mreza->addWidget(fMin, 3, 1);
    mreza->addWidget(fStdel, 4, 0);
    mreza->addWidget(Check1, 4, 1);
    mreza->addWidget(fVrsta, 5, 0, 1, 2);
    mreza->addWidget(fObrazec, 6, 0);
    mreza->addWidget(okvirXml(), 6, 1);

    vrstniRed({Zap[0], Zap[1], Datumod, stur, minznesek, stdel, mdatumizpl, Dodaj, Preklici, Check1, Optip[0],
               Optip[1], Optip[2], CMDxml, strm, Option1, Option2, Chkpod});

    connect(Dodaj, &QPushButton::clicked, this, &Izpisobr1::dodaj_Click);
    connect(CMDxml, &QPushButton::clicked, this, &Izpisobr1::CMDxml_Click);
    connect(Option1, &QRadioButton::clicked, this, [this] { vrstaObrazca = QStringLiteral("OBRAZEC1"); });
    connect(Option2, &QRadioButton::clicked, this, [this] { vrstaObrazca = QStringLiteral("ZAP-STRU"); });
    connect(Chkpod, &QCheckBox::clicked, this, [this] {
        strm->setEditText(QString());
        Nazivstrm->clear();
    });

    zub::citajFormo(this, false);
    Option1->setChecked(true);
    vrstaObrazca = QStringLiteral("OBRAZEC1");
    Zap[1]->setEnabled(Zap[0]->currentText() > QStringLiteral(" "));
    odpriSezname();
    stur->setText(QStringLiteral("0"));
    minznesek->setText(QStringLiteral("0"));
    stdel->setText(QStringLiteral("0"));
    predlagaj();
    try {
        preberiObracun();
    } catch (const db::DbError &) {
        // The run's figures are a convenience: the window opens with what was set.
    }
    adjustSize();
    rv::ui::postaviNaSredino(this);
}

void Izpisobr1::predlagaj()
{
    try {
        const PredlogObr1 p = predlogObr1(*rv::Session::current().cnRV);
        if (!p.datumod.isValid())
            return;
        Optip[p.vrsta == VrstaIzplacila::C ? 2 : p.vrsta == VrstaIzplacila::B ? 1 : 0]->setChecked(true);
        Datumod->setText(zubs::formatDate(p.datumod));
        // Typed text: the field format applies only when the operator leaves the field.
        stur->setText(navadnoStevilo(p.stur));
        minznesek->setText(navadnoStevilo(p.minznesek));
    } catch (const db::DbError &) {
        // The proposals are a convenience: the window opens with what was set.
    }
}

IzborZap Izpisobr1::izbor(bool sStrm) const
{
    IzborZap i;
    i.datumo = datumOd();
    i.zap0 = Zap[0]->currentText();
    i.zap1 = Zap[1]->currentText();
    if (sStrm)
        i.strm = strm->currentText();
    i.brezRefundacij = Check1->isChecked();
    i.podenote = Chkpod->isChecked();
    return i;
}

bool Izpisobr1::pripraviObdobje()
{
    return imaDatum();
}

void Izpisobr1::sestaviRS()
{
    rv::Session &seja = rv::Session::current();
    VhodObr1 v;
    v.izbor = izbor(m_sStrm);
    v.vrsta = Optip[0]->isChecked()   ? VrstaIzplacila::A
              : Optip[1]->isChecked() ? VrstaIzplacila::B
                                      : VrstaIzplacila::C;
    v.stur = stevilo(stur);
    v.minznesek = stevilo(minznesek);
    v.stdel = stevilo(stdel);
    rsObrazec = returns::stat::sestaviRS(*seja.cnRV, seja.cnZub.get(), v);
}

void Izpisobr1::sestaviRSzap()
{
    rsObrazec = returns::stat::sestaviRSzap(*rv::Session::current().cnRV, izbor(m_sStrm));
}

bool Izpisobr1::gradiObrazec()
{
    return gradi([this] {
        if (vrstaObrazca == QLatin1String("OBRAZEC1"))
            sestaviRS();
        else
            sestaviRSzap();
    });
}

void Izpisobr1::dodaj_Click()
{
    Izpis();
}

void Izpisobr1::Izpis()
{
    if (!pripraviObdobje())
        return;
    const QDate od = datumOd();
    QVariantList par(8);
    par[0] = QStringLiteral(" ");
    par[1] = parIzbora(izbor(true));
    par[3] = mdatumizpl->displayText();
    par[4] = QStringLiteral("& true ");
    par[5] = QStringLiteral("& ");
    par[6] = imeMeseca(od.month());
    par[7] = od.year();
    m_sStrm = true;
    if (!gradiObrazec())
        return;
    natisni(vrstaObrazca == QLatin1String("OBRAZEC1") ? QStringLiteral("POR_obrazec1")
                                                      : QStringLiteral("POR_zapstru"),
            par);
    zub::shraniFormo(this);
    close();
}

void Izpisobr1::CMDxml_Click()
{
    if (!pripraviObdobje())
        return;
    const QDate od = datumOd();
    QVariantList par(10);
    par[0] = QStringLiteral(" ");
    par[1] = parIzbora(izbor(false));
    try {
        par[3] = izplaciloObracuna();
    } catch (const db::DbError &e) {
        napakaGradnje(e);
        return;
    }
    par[4] = QStringLiteral("& true ");
    par[5] = QStringLiteral("& ");
    par[6] = imeMeseca(od.month());
    par[7] = QString::number(od.year() % 10);
    par[8] = od.month();
    par[9] = od.year();
    m_sStrm = false;
    if (!gradiObrazec())
        return;
    const QString ime = vrstaObrazca != QLatin1String("OBRAZEC1") ? QStringLiteral("XML_zapstru")
                        : Chkpod->isChecked()                     ? QStringLiteral("XML_obrazec1POD")
                                                                  : QStringLiteral("XML_obrazec1");
    zapisiXml(ime, par);
}

} // namespace returns::stat
