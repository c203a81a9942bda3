// The program's end asked during the commands of the payments' windows and of the print window: the
// payment orders' preparation, the payslips, the ledger voucher, and a print, a preview, a CSV file and
// a spreadsheet of a report.

#include "Izpisizpl.h"
#include "KonecPrograma.h"
#include "Session.h"
#include "TemeljnicaOkna.h"
#include "frmOTISK.h"
#include "pripra.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace konecprograma
{

// Named so that the rows of every group can share one unity source.
namespace placila
{

Zacetek temeljnica(KonecPrograma &t, bool prenesi)
{
    auto *w = t.odpriKot<payments::Izpis_tem>("Izpis_tem");
    if (!w)
        return {};
    KonecPrograma::vpisi(w->Datumdo, QStringLiteral("31012012"));
    return {w, KonecPrograma::klik(prenesi ? w->prenesi : w->Dodaj)};
}

// The payslips of the month's salary run handed to the print window, as the payslips' "V redu" does;
// the print window readied to write its output beside the company, and the button pressed.
Zacetek tisk(KonecPrograma &t, QPushButton *reporting::frmOTISK::*gumb)
{
    rv::Session::current().potIzpisi = QStringLiteral(RV_PROGRAM_DIR) + "/";
    auto *w = t.odpriKot<payments::Izpisizpl>("Izpisizpl");
    if (!w)
        return {};
    KonecPrograma::vpisi(w->Datumod, QStringLiteral("31012012"));
    QTest::mouseClick(w->Dodaj, Qt::LeftButton);
    testpomoc::pump();
    auto *o = qobject_cast<reporting::frmOTISK *>(app::Okna::odprto("frmOTISK"));
    EXPECT_TRUE(o && o->isVisible());
    if (!o)
        return {};
    o->Comboprt->setCurrentIndex(o->Comboprt->findText(reporting::frmOTISK::TiskalnikPdf));
    o->datotekaPdf = t.mapa() + "/izplacilne.pdf";
    o->datotekaCsv = t.mapa() + "/izplacilne.csv";
    o->datotekaXlsx = t.mapa() + "/izplacilne.xlsx";
    return {o, KonecPrograma::klik(o->*gumb)};
}

const Ukaz placila[] = {
    {"Pripra",
     [](KonecPrograma &t) {
         auto *w = t.odpriKot<payments::pripra>("pripra");
         if (!w)
             return Zacetek{};
         KonecPrograma::vpisi(w->Datumod, QStringLiteral("31012012"));
         return Zacetek{w, KonecPrograma::klik(w->Dodaj)};
     },
     "PRIPRAVA PLAČILNIH NALOGOV", false, 1},
    {"Izpisizpl",
     [](KonecPrograma &t) {
         auto *w = t.odpriKot<payments::Izpisizpl>("Izpisizpl");
         if (!w)
             return Zacetek{};
         KonecPrograma::vpisi(w->Datumod, QStringLiteral("31012012"));
         // The payslip form (SP) is built here; "V redu" only hands the run to the print window.
         return Zacetek{w, KonecPrograma::klik(w->sp)};
     },
     "IZPIS IZPLAČILNIH LIST", false},
    {"Temeljnica", [](KonecPrograma &t) { return temeljnica(t, false); }, "PRIPRAVA TEMELJNICE ", false},
    {"TemeljnicaPrenos", [](KonecPrograma &t) { return temeljnica(t, true); }, "PRIPRAVA TEMELJNICE ", false},
    {"Tiskanje", [](KonecPrograma &t) { return tisk(t, &reporting::frmOTISK::Commandtisk); }, "Tiskanje",
     false},
    {"Predogled", [](KonecPrograma &t) { return tisk(t, &reporting::frmOTISK::Command2); },
     "Zaslonski pregled", false},
    {"Csv", [](KonecPrograma &t) { return tisk(t, &reporting::frmOTISK::Command5); }, "Zapis v CSV datoteko",
     false},
    {"Preglednica", [](KonecPrograma &t) { return tisk(t, &reporting::frmOTISK::XGumb); },
     "Prenos v preglednico", false},
};

} // namespace placila

INSTANTIATE_TEST_SUITE_P(Placila, KonecPrograma, ::testing::ValuesIn(placila::placila), imeVrstice);

} // namespace konecprograma
