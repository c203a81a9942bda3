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
    dodajVrstice(
        {"znesek", "stur"},
        [this] {
            rv::Session &s = rv::Session::current();
            return payroll::dodajPlacila(*s.cnRV, obseg(), datum(), vp->currentText(),
                                         vrednost(QStringLiteral("stur")), vrednost(QStringLiteral("znesek")),
                                         s.uporabnikZapis);
        },
        QStringLiteral("Število dodanih plačil: "));
}
