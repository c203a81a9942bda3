#include "avtomdvig.h"

#include "Session.h"
#include "db/DbError.h"
#include "text/zubs_text.h"
#include "ui/Sporocilo.h"
#include "ui/zub_forme.h"

#include <QLineEdit>
#include <QPushButton>

avtomdvig::avtomdvig(QWidget *parent)
    : SkupinskiOkvir({"Avtomatiziran dvig urnih postavk",
                      false,
                      Koda::Brez,
                      {{"dvig", "%"}},
                      "&V redu",
                      false,
                      "Procent dviga:"},
                     parent)
{
    setObjectName(QStringLiteral("avtomdvig"));
    nalozi();
}

void avtomdvig::dodaj_Click()
{
    // The window stays for the command's length (events go through it); the program's end waits.
    // Pressed, it runs inside the press's command.
    const auto posel = m_posel->pridruzi(windowTitle());
    QLineEdit *dvig = polje(QStringLiteral("dvig"));
    if (payroll::jePrazen(dvig->text())) {
        rv::sporocilo::pokazi(QStringLiteral("Za preračun urnih postavk je potreben vnos procenta!"),
                              rv::sporocilo::OK, QStringLiteral("Napaka"), this);
        return;
    }
    if (rv::sporocilo::pokazi(QStringLiteral("Res želiš izvršiti dvig urnih  postavk?"),
                              rv::sporocilo::OKPreklici | rv::sporocilo::Opozorilo, QStringLiteral("Pozor!"),
                              this) != rv::sporocilo::Ok)
        return;
    int n = 0;
    zubs::uraVklop();
    try {
        n = payroll::dvigniUrnePostavke(*rv::Session::current().cnRV, obseg(),
                                        vrednost(QStringLiteral("dvig")));
    } catch (const db::DbError &e) {
        zubs::uraIzklop();
        rv::sporocilo::napaka(e.number(), windowTitle(), e.description(), this);
        return;
    }
    zubs::uraIzklop();
    // The window stays open with its values; nothing is remembered.
    rv::sporocilo::pokazi(QStringLiteral("Število preračunanih urnih postavk: ") + QString::number(n),
                          rv::sporocilo::OK, QStringLiteral("Opravilo je končano"), this);
}
