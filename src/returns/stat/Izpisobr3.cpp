#include "Izpisobr3.h"

#include "Session.h"
#include "db/DbError.h"
#include "stat/StatIzbor.h"
#include "text/zubs_text.h"
#include "ui/GridR.h"
#include "ui/Namizje.h"
#include "ui/zub_forme.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace returns::stat
{

Izpisobr3::Izpisobr3(QWidget *parent)
    : ObrazecOkno(QStringLiteral("Izpisobr3"), QStringLiteral("IZPIS OBRAZCA 3 (za regres)"), parent)
{
    auto *fIzpl = new QGroupBox(QStringLiteral("Zaporedno izplačilo:"), this);
    izplacilo = stevilskoPolje(fIzpl, "izplacilo", 0);
    auto *lIzpl = new QHBoxLayout(fIzpl);
    lIzpl->addWidget(izplacilo);
    lIzpl->addStretch();

    auto *fZneski = new QGroupBox(this);
    auto *lZneski = new QGridLayout(fZneski);
    const auto polje = [&](QLineEdit *&e, const char *ime, const QString &napis, int vrsta) {
        e = stevilskoPolje(fZneski, ime, 2);
        auto *n = new QLabel(napis, fZneski);
        n->setBuddy(e);
        lZneski->addWidget(n, vrsta, 0);
        lZneski->addWidget(e, vrsta, 1);
    };
    polje(znesekreg, "znesekreg", QStringLiteral("Regres določen za leto: "), 0);
    polje(skupstdelk, "skupstdelk", QStringLiteral("Število prejemikov po kol.pogodbi:"), 1);
    polje(skupstdeli, "skupstdeli", QStringLiteral("Število prejemikov po ind.pogodbi:"), 2);

    QGridLayout *mreza = postavitev();
    mreza->addWidget(fIzpl, 3, 0);
    mreza->addWidget(okvirXml(), 3, 1);
    mreza->addWidget(fZneski, 4, 0, 1, 2);

    vrstniRed({Zap[0], Zap[1], Datumod, izplacilo, znesekreg, skupstdelk, skupstdeli, Dodaj, mdatumizpl,
               Preklici, CMDxml, strm});
    connect(Dodaj, &QPushButton::clicked, this, &Izpisobr3::dodaj_Click);
    connect(CMDxml, &QPushButton::clicked, this, &Izpisobr3::CMDxml_Click);

    zub::citajFormo(this, false);
    Zap[1]->setEnabled(Zap[0]->currentText() > QStringLiteral(" "));
    odpriSezname();
    znesekreg->setText(QStringLiteral("0"));
    izplacilo->setText(QStringLiteral("1"));
    skupstdelk->setText(QStringLiteral("0"));
    skupstdeli->setText(QStringLiteral("0"));
    Datumod->setText(zubs::formatDate(QDate::currentDate()));
    try {
        const PredlogObr3 p = predlogObr3(*rv::Session::current().cnRV);
        if (p.datumod.isValid()) {
            Datumod->setText(zubs::formatDate(p.datumod));
            izplacilo->setText(QString::number(p.izplacilo));
            znesekreg->setText(navadnoStevilo(p.znesekreg));
            skupstdelk->setText(QString::number(p.kolektivnih));
            skupstdeli->setText(QString::number(p.individualnih));
        }
    } catch (const db::DbError &) {
        // The proposals are a convenience: the window opens with what was set.
    }
    for (QLineEdit *e : {znesekreg, skupstdelk, skupstdeli})
        e->setText(zubs::formatAmount(stevilo(e), 2));
    try {
        preberiObracun();
    } catch (const db::DbError &) {
        // The run's figures are a convenience: the window opens with what was set.
    }
    adjustSize();
    rv::ui::postaviNaSredino(this);
}

VhodObr3 Izpisobr3::vhod(bool sStrm) const
{
    VhodObr3 v;
    v.odDatuma = datumOd();
    v.zap0 = Zap[0]->currentText();
    v.zap1 = Zap[1]->currentText();
    if (sStrm)
        v.strm = strm->currentText();
    v.znesekreg = stevilo(znesekreg);
    v.skupstdelk = stevilo(skupstdelk);
    v.skupstdeli = stevilo(skupstdeli);
    return v;
}

void Izpisobr3::sestaviRS()
{
    rsObrazec = returns::stat::sestaviRS(*rv::Session::current().cnRV, vhod(m_sStrm));
}

bool Izpisobr3::gradiObrazec(bool sStrm)
{
    m_sStrm = sStrm;
    return gradi([this] { sestaviRS(); });
}

void Izpisobr3::dodaj_Click()
{
    Izpis();
}

void Izpisobr3::Izpis()
{
    if (!imaDatum())
        return;
    QVariantList par(8);
    par[0] = QStringLiteral(" ");
    par[1] = parIzboraObr3(vhod(true), true);
    par[3] = mdatumizpl->displayText();
    par[4] = izplacilo->text();
    par[5] = QStringLiteral("& ");
    par[6] = QString::number(datumOd().year()).right(4);
    if (!gradiObrazec(true))
        return;
    natisni(QStringLiteral("POR_obrazec3"), par);
    zub::shraniFormo(this);
    close();
}

void Izpisobr3::CMDxml_Click()
{
    if (!imaDatum())
        return;
    const QDate od = datumOd();
    QVariantList par(10);
    par[0] = QStringLiteral(" ");
    par[1] = parIzboraObr3(vhod(false), false);
    try {
        par[3] = izplaciloObracuna();
    } catch (const db::DbError &e) {
        napakaGradnje(e);
        return;
    }
    par[4] = izplacilo->text();
    par[5] = QStringLiteral("& ");
    par[6] = QStringLiteral(" ");
    par[7] = QString::number(od.year()).right(4);
    par[8] = od.month();
    par[9] = od.year();
    if (!gradiObrazec(false))
        return;
    zapisiXml(QStringLiteral("XML_obrazec3"), par);
}

} // namespace returns::stat
