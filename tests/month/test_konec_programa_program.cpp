// The program's end asked during the main window's own commands of the "Datoteka" menu: they run on
// no window of the registry's, so the row's window is the hidden one their busy helper holds them on.

#include "AKazalo.h"
#include "KonecPrograma.h"
#include "Session.h"

#include <QAction>

namespace konecprograma
{

namespace
{

// A command of the main window's menu, as the operator chooses it; every question answered Yes or Ok.
Zacetek ukazMenija(KonecPrograma &t, const char *kontrola)
{
    AKazalo *glavno = AKazalo::instance();
    EXPECT_NE(glavno, nullptr);
    if (!glavno)
        return {};
    // The program registers every command before it builds its main window; here the window came
    // first, so its menu is set again as at the login.
    glavno->uporabiPravice(rv::Session::current().nivoUporabnika);
    QAction *a = glavno->akcija(QString::fromUtf8(kontrola));
    EXPECT_TRUE(a && a->isEnabled()) << kontrola;
    if (!a)
        return {};
    sp::nastaviScenarij(
        {[&t](const sp::Zahteva &z) {
             t.obvestila << z.naslov + ": " + z.besedilo;
             return int((z.gumbi & 7) == sp::DaNe || (z.gumbi & 7) == sp::DaNePreklici ? sp::Da : sp::Ok);
         },
         {}});
    auto *nosilec = qobject_cast<QWidget *>(app::Okna::poselUkazov().parent());
    EXPECT_NE(nosilec, nullptr);
    return Zacetek{nosilec, [a] { a->trigger(); }};
}

const Ukaz program[] = {
    // The end asked while the company's connections are closed for the compaction.
    {"Vzdrzevanje", [](KonecPrograma &t) { return ukazMenija(t, "vzdrževanje"); }, "Vzdrževanje", false, 1},
    // The end asked before the tables are changed.
    {"Ponastavitev2012", [](KonecPrograma &t) { return ukazMenija(t, "ponastavi2012"); },
     "Ponastavitev lestvic in olajšav 2012", false, 1},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Program, KonecPrograma, ::testing::ValuesIn(program), imeVrstice);

} // namespace konecprograma
