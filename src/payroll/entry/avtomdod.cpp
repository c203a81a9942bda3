#include "avtomdod.h"

#include "Session.h"
#include "db/DbError.h"
#include "text/zubs_text.h"
#include "ui/Sporocilo.h"

#include <QLineEdit>
#include <QPushButton>

avtomdod::avtomdod(QWidget *parent)
    : SkupinskiOkvir({"SKUPINSKI VNOS DODATKOV",
                      true,
                      Koda::Dodatek,
                      {{"znesek", "Znesek:"}, {"dni", "Število:"}},
                      "&Dodaj",
                      true,
                      "Vrednost:"},
                     parent)
{
    setObjectName(QStringLiteral("avtomdod"));
    connect(brisi, &QPushButton::clicked, this, [this] {
        masovnoBrisi(QStringLiteral("Res želiš masovno izbrisati vnešene dodatke?"), payroll::Tabela::Dodatki,
                     QStringLiteral("Dodatki so izbrisani."));
    });
    nalozi();
}

void avtomdod::poKodi()
{
    // The kind's amount per day, formatted when the box is left.
    polje(QStringLiteral("znesek"))
        ->setText(zubs::vNiz(QVariant::fromValue(iskalnikKod.money(QStringLiteral("na_dan")))));
}

void avtomdod::dodaj_Click()
{
    if (!zacniAkcijo())
        return;
    zubs::uraVklop();
    for (const char *ime : {"znesek", "dni"}) {
        Money m;
        if (!Money::parse(polje(QString::fromLatin1(ime))->text(), &m))
            polje(QString::fromLatin1(ime))->setText(QStringLiteral("0"));
    }
    if (jePrazenZap1())
        Zap[1]->setEditText(Zap[0]->currentText());
    int dodanih = 0;
    try {
        rv::Session &s = rv::Session::current();
        dodanih = payroll::dodajDodatke(*s.cnRV, obseg(), datum(), vp->currentText(),
                                        vrednost(QStringLiteral("znesek")), vrednost(QStringLiteral("dni")),
                                        s.uporabnikZapis);
    } catch (const db::DbError &e) {
        zubs::uraIzklop();
        rv::sporocilo::napaka(e.number(), windowTitle(), e.description(), this);
        return;
    }
    koncajAkcijo(QStringLiteral("Število dodanih dodatkov: ") + QString::number(dodanih));
}
