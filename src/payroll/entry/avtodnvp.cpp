#include "avtodnvp.h"

#include "Session.h"
#include "db/DbError.h"
#include "text/zubs_text.h"
#include "ui/Sporocilo.h"
#include "ui/zub_forme.h"

#include <QPushButton>

avtodnvp::avtodnvp(QWidget *parent)
    : SkupinskiOkvir({"PRENOS UR IZ DELOVNIH NALOGOV", true, Koda::VrstaPlacila, {}, "&V redu", false},
                     parent)
{
    setObjectName(QStringLiteral("avtodnvp"));
    nalozi();
}

void avtodnvp::dodaj_Click()
{
    // The window stays for the command's length (events go through it); the program's end waits.
    // Pressed, it runs inside the press's command.
    const auto posel = m_posel->pridruzi(windowTitle());
    if (!zacniAkcijo())
        return;
    Dodaj->setEnabled(false);
    zubs::uraVklop();
    rv::Session &s = rv::Session::current();
    if (jePrazenZap1())
        Zap[1]->setEditText(Zap[0]->currentText());
    int dodanih = 0;
    try {
        db::Connection dn;
        dn.open(s.iniPottelmo);
        dodanih = payroll::prenesiIzDelovnihNalogov(*s.cnRV, dn, obseg(), datum(), vp->currentText(),
                                                    s.uporabnikZapis);
    } catch (const db::DbError &e) {
        zubs::uraIzklop();
        Dodaj->setEnabled(true);
        rv::sporocilo::napaka(e.number(), windowTitle(), e.description(), this);
        return;
    }
    rv::sporocilo::pokazi(QStringLiteral("Število dodanih plačil: ") + QString::number(dodanih),
                          rv::sporocilo::OK, QStringLiteral("Opravilo je končano"), this);
    zubs::uraIzklop();
    Dodaj->setEnabled(true);
    zub::shraniFormo(this);
    close();
}
