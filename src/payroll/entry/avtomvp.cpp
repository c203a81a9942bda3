#include "avtomvp.h"

#include "Session.h"
#include "db/DbError.h"
#include "text/zubs_text.h"
#include "ui/Sporocilo.h"

#include <QLineEdit>
#include <QPushButton>

avtomvp::avtomvp(QWidget *parent)
    : SkupinskiOkvir({"SKUPINSKI VNOS PLAČIL",
                      true,
                      Koda::VrstaPlacila,
                      {{"stur", "Število ur:"}, {"znesek", "Znesek:"}}},
                     parent)
{
    setObjectName(QStringLiteral("avtomvp"));
    connect(brisi, &QPushButton::clicked, this, [this] {
        masovnoBrisi(QStringLiteral("Pozor! Res želiš masovno izbrisati vnešena plačila?"),
                     payroll::Tabela::Placila, QStringLiteral("Plačila so izbrisana."));
    });
    nalozi();
}

void avtomvp::dodaj_Click()
{
    if (!zacniAkcijo())
        return;
    zubs::uraVklop();
    for (const char *ime : {"znesek", "stur"}) {
        Money m;
        if (!Money::parse(polje(QString::fromLatin1(ime))->text(), &m))
            polje(QString::fromLatin1(ime))->setText(QStringLiteral("0"));
    }
    // An empty upper bound takes the lower one, and the box shows it.
    if (jePrazenZap1())
        Zap[1]->setEditText(Zap[0]->currentText());
    int dodanih = 0;
    try {
        rv::Session &s = rv::Session::current();
        dodanih = payroll::dodajPlacila(*s.cnRV, obseg(), datum(), vp->currentText(),
                                        vrednost(QStringLiteral("stur")), vrednost(QStringLiteral("znesek")),
                                        s.uporabnikZapis);
    } catch (const db::DbError &e) {
        zubs::uraIzklop();
        rv::sporocilo::napaka(e.number(), windowTitle(), e.description(), this);
        return;
    }
    koncajAkcijo(QStringLiteral("Število dodanih plačil: ") + QString::number(dodanih));
}
