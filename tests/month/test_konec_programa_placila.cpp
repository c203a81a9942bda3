// The program's end asked during the commands of the payments' windows and of the print window: the
// payment orders' preparation, the payslips, the ledger voucher, and a print, a preview, a CSV file and
// a spreadsheet of a report.

#include "Dogovori.h"
#include "Faks.h"
#include "Izpisizpl.h"
#include "KonecPrograma.h"
#include "Paths.h"
#include "Session.h"
#include "Sifrant.h"
#include "TemeljnicaOkna.h"
#include "frmOTISK.h"
#include "pripra.h"
#include "text/codepages.h"
#include "ui/PloscaRtf.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTextEdit>
#include <memory>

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

// The desktop of a fax as a script: the fax printer installed, the fax program's window in front once
// the job is in its queue; what was handed over and typed is noted.
struct FaksNamizje : reporting::FaksOkolje {
    QStringList oddano;
    QStringList vtipkano;
    QStringList tiskalniki() override { return {QStringLiteral("FAX-Ured")}; }
    std::optional<reporting::OknoSpredaj> spredaj() override
    {
        return oddano.isEmpty() ? reporting::OknoSpredaj{1, QStringLiteral("Izpis na tiskalnik")}
                                : reporting::OknoSpredaj{3, QStringLiteral("Pošlji faks")};
    }
    bool tipkaj(quint64, const QString &tipke) override
    {
        vtipkano << tipke;
        return true;
    }
    bool oddaj(const QString &tiskalnik, const QString &, const QString &, QString *) override
    {
        oddano << tiskalnik;
        return true;
    }
    void cakaj(int) override { QCoreApplication::processEvents(); }
};

// Where the fax stands when the program's end is asked.
enum class FaksDo {
    Strani,   // its pages are drawn: nothing may reach the fax program
    Oddano,   // its pages were handed to the fax program, which is waited for
    Klicanje, // the fax program's window is being typed into, its last step still to come
};

// A partner's note printed from its notes window ("Natisni"), whose print window offers the fax; the
// fax program is the scripted desktop, and the button FAX pressed.
Zacetek faks(KonecPrograma &t, FaksDo doKod)
{
    rv::Session::current().potIzpisi = QStringLiteral(RV_PROGRAM_DIR) + "/";
    auto *s = t.odpriKot<codelists::Sifrant>("sifStranke");
    if (!s)
        return {};
    s->gumb(QStringLiteral("Dogovori"));
    testpomoc::pump();
    auto *d = qobject_cast<partners::Dogovori *>(app::Okna::odprto("Dogovori"));
    EXPECT_TRUE(d && testpomoc::aktivirajPriUpravitelju(d))
        << "the window manager did not activate the notes";
    if (!d)
        return {};
    QTest::mouseClick(d->Novi, Qt::LeftButton);
    QTest::mouseClick(d->plosca->RACTXT->viewport(), Qt::LeftButton);
    QTest::keyClicks(d->plosca->RACTXT, QStringLiteral("Dobava vsak ponedeljek."));
    auto *natisni = d->findChild<QAction *>(QStringLiteral("mnutisk"));
    EXPECT_TRUE(natisni);
    if (!natisni)
        return {};
    natisni->trigger();
    testpomoc::pump();
    auto *o = qobject_cast<reporting::frmOTISK *>(app::Okna::odprto("frmOTISK"));
    EXPECT_TRUE(o && o->isVisible() && o->Command3->isVisible());
    if (!o)
        return {};
    // FAX.INI beside the company, with the fax program's script.
    paths::setProgramFolder(t.mapa());
    QFile ini(reporting::datotekaFaks());
    EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(zubs::encodeWindows1250(
        QStringLiteral("[IZBRANI]\r\nomrezna=02\r\n[FAX-Ured]\r\nTISKALNIK=FAX-Ured\r\nOkno=Pošlji faks\r\n"
                       "sek=5\r\nNT=2\r\nT1=#PFAX#{TAB}\r\nT2=%p\r\n")));
    ini.close();
    auto namizje = std::make_unique<FaksNamizje>();
    FaksNamizje *n = namizje.get();
    reporting::nastaviFaksOkolje(std::move(namizje));
    t.poTestu = [n, doKod] {
        if (doKod == FaksDo::Strani)
            EXPECT_TRUE(n->oddano.isEmpty()) << "the cut pages were handed to the fax printer";
        else
            EXPECT_EQ(n->oddano, QStringList{QStringLiteral("FAX-Ured")});
        // The script's first step types the number, its last sends it: never taken.
        EXPECT_EQ(n->vtipkano.size(), doKod == FaksDo::Klicanje ? 1 : 0) << qPrintable(n->vtipkano.join("|"));
        reporting::nastaviFaksOkolje(nullptr);
        paths::setProgramFolder(QString());
    };
    o->Mfax = QStringLiteral("02/123-45-67");
    std::function<bool()> kdaj;
    if (doKod == FaksDo::Oddano)
        kdaj = [n] { return !n->oddano.isEmpty(); };
    else if (doKod == FaksDo::Klicanje)
        kdaj = [n] { return !n->vtipkano.isEmpty(); };
    return {o, KonecPrograma::klik(o->Command3), kdaj};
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
    // The end asked while the fax's pages are drawn.
    {"Faks", [](KonecPrograma &t) { return faks(t, FaksDo::Strani); }, "Pošiljanje faksa", true},
    // Asked once the pages are with the fax program, in the wait for it and between the steps typed into
    // its window: nothing is sent, and the operator is told the pages wait there.
    {"FaksOddan", [](KonecPrograma &t) { return faks(t, FaksDo::Oddano); }, "Pošiljanje faksa", true, 1,
     "strani so oddane programu za faks, faks ni poslan"},
    {"FaksKlicanje", [](KonecPrograma &t) { return faks(t, FaksDo::Klicanje); }, "Pošiljanje faksa", true, 1,
     "strani so oddane programu za faks, faks ni poslan"},
};

} // namespace placila

INSTANTIATE_TEST_SUITE_P(Placila, KonecPrograma, ::testing::ValuesIn(placila::placila), imeVrstice);
// The voucher's posting, whose window stays open once it has handed its lines on.
INSTANTIATE_TEST_SUITE_P(Placila, ZapiranjeMedUkazom,
                         ::testing::ValuesIn(izberiVrstice(placila::placila, {"TemeljnicaPrenos"})),
                         imeVrstice);

} // namespace konecprograma
