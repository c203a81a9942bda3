// The program's end asked during the commands of the returns' windows: REK-1 and its XML write, the
// annual income data, M-4, the statistical forms. (REK-2 and its orders need contract payments the month
// has not: their rows are in the contracts' own tests.) The dialogs among them are also closed by the
// operator during their commands.

#include "KonecPrograma.h"
#include "Session.h"
#include "annual/Izpisdoh.h"
#include "frmOXML.h"
#include "pension/Izpism4.h"
#include "rek1/Izpisrek1.h"
#include "stat/ObrazecOkno.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

namespace konecprograma
{

// Named so that the rows of every group can share one unity source.
namespace vracila
{

// The REK-1 window on the month's salary run.
returns::rek1::Izpisrek1 *rek1(KonecPrograma &t)
{
    auto *w = t.odpriKot<returns::rek1::Izpisrek1>("Izpisrek1");
    if (w)
        KonecPrograma::vpisi(w->Datumod, QStringLiteral("31012012"));
    return w;
}

// A statistical form's window on the month's salary run: the button its command starts from.
Zacetek obrazec(KonecPrograma &t, const char *ime, bool xml)
{
    auto *w = t.odpriKot<returns::stat::ObrazecOkno>(ime);
    if (!w)
        return {};
    KonecPrograma::vpisi(w->Datumod, QStringLiteral("31012012"));
    return {w, KonecPrograma::klik(xml ? w->CMDxml : w->Dodaj)};
}

const Ukaz vracila[] = {
    // The form without its recipients' part looks at its cancel nowhere: built whole, it is told done.
    {"Rek1Dodaj",
     [](KonecPrograma &t) {
         auto *w = rek1(t);
         return w ? Zacetek{w, KonecPrograma::klik(w->Dodaj)} : Zacetek{};
     },
     "IZPIS REK1", false},
    {"Rek1Xml",
     [](KonecPrograma &t) {
         auto *w = rek1(t);
         return w ? Zacetek{w, KonecPrograma::klik(w->CMDxml)} : Zacetek{};
     },
     "IZPIS REK1", true},
    {"ZapisXml",
     [](KonecPrograma &t) {
         // The installation's XML definitions.
         rv::Session::current().potIzpisi = QStringLiteral(RV_PROGRAM_DIR) + "/";
         auto *w = rek1(t);
         if (!w)
             return Zacetek{};
         QTest::mouseClick(w->CMDxml, Qt::LeftButton);
         testpomoc::pump();
         auto *x = qobject_cast<reporting::frmOXML *>(app::Okna::odprto("frmOXML"));
         EXPECT_TRUE(x && testpomoc::aktivirajPriUpravitelju(x)) << "the window manager did not activate it";
         if (!x)
             return Zacetek{};
         KonecPrograma::vpisi(x->XMLpot, t.mapa() + "/");
         KonecPrograma::vpisi(x->XMLime, QStringLiteral("REK1.XML"));
         return Zacetek{x, KonecPrograma::klik(x->Commandtisk)};
     },
     "Zapis v XML formatu", true},
    // Closed during the gathering, it shows the gathering's own end before it goes.
    {"Izpisdoh",
     [](KonecPrograma &t) {
         auto *w = t.odpriKot<returns::annual::Izpisdoh>("Izpisdoh");
         if (!w)
             return Zacetek{};
         KonecPrograma::vpisi(w->Datumod, QStringLiteral("01012012"));
         KonecPrograma::vpisi(w->Datumdo, QStringLiteral("31122012"));
         return Zacetek{w, KonecPrograma::klik(w->Command1)};
     },
     "IZPIS PODATKOV ZA DOHODNINO", true, 2, nullptr, "Priprava podatkov"},
    {"Izpism4Kreiraj",
     [](KonecPrograma &t) {
         auto *w = t.odpriKot<returns::pension::Izpism4>("Izpism4");
         if (!w)
             return Zacetek{};
         KonecPrograma::vpisi(w->Datumod, QStringLiteral("01012012"));
         KonecPrograma::vpisi(w->Datumdo, QStringLiteral("31122012"));
         KonecPrograma::vpisi(w->Urleto, QStringLiteral("2088"));
         return Zacetek{w, KonecPrograma::klik(w->kreiraj)};
     },
     "IZPIS PODATKOV ZA M4", false},
    {"Izpism4Izpis",
     [](KonecPrograma &t) {
         auto *w = t.odpriKot<returns::pension::Izpism4>("Izpism4");
         if (!w)
             return Zacetek{};
         KonecPrograma::vpisi(w->Datumod, QStringLiteral("01012012"));
         KonecPrograma::vpisi(w->Datumdo, QStringLiteral("31122012"));
         return Zacetek{w, KonecPrograma::klik(w->izpis)};
     },
     "IZPIS PODATKOV ZA M4", false},
    {"Obrazec1", [](KonecPrograma &t) { return obrazec(t, "Izpisobr1", false); }, "IZPIS OBRAZCA 1", false},
    {"Obrazec1Xml", [](KonecPrograma &t) { return obrazec(t, "Izpisobr1", true); }, "IZPIS OBRAZCA 1", false},
    {"Obrazec3", [](KonecPrograma &t) { return obrazec(t, "Izpisobr3", false); },
     "IZPIS OBRAZCA 3 (za regres)", false},
};

} // namespace vracila

INSTANTIATE_TEST_SUITE_P(Vracila, KonecPrograma, ::testing::ValuesIn(vracila::vracila), imeVrstice);
// The dialogs among them.
INSTANTIATE_TEST_SUITE_P(Vracila, ZapiranjeMedUkazom,
                         ::testing::ValuesIn(izberiVrstice(vracila::vracila,
                                                           {"Izpisdoh", "Izpism4Kreiraj", "Izpism4Izpis",
                                                            "Obrazec1", "Obrazec1Xml", "Obrazec3"})),
                         imeVrstice);

} // namespace konecprograma
