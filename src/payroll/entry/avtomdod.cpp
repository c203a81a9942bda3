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
    dodajVrstice(
        {"znesek", "dni"},
        [this] {
            rv::Session &s = rv::Session::current();
            return payroll::dodajDodatke(*s.cnRV, obseg(), datum(), vp->currentText(),
                                         vrednost(QStringLiteral("znesek")), vrednost(QStringLiteral("dni")),
                                         s.uporabnikZapis);
        },
        QStringLiteral("Število dodanih dodatkov: "));
}
