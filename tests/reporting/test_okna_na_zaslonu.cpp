// The report window with its preview, dialogs and self-placed windows open wholly
// inside a 1024 x 768 screen: with the title bar and borders a window manager
// adds, never above the top edge nor below the bottom one.

#include "IzpisFixture.h"
#include "Okna.h"
#include "ParametriTiska.h"
#include "TestPomoc.h"
#include "Zaslon.h"
#include "entry/FRMVNOSUR.h"
#include "frmOTISK.h"
#include "ui/Namizje.h"

#include <QDialog>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace
{

using namespace reporting;
using testpomoc::pump;

using testpomoc::posnemiNaZaslonu;
using testpomoc::preveriNaZaslonu;

using OknaNaZaslonu = testrep::IzpisFixture;
using reporting::frmOTISK;
using reporting::Zaslon;

} // namespace

// Dialogs without an owner, of any size, and windows that place themselves near the top.
TEST_F(OknaNaZaslonu, DialogsAndSelfPlacedWindowsStayInside)
{
    const struct {
        const char *primer;
        QSize velikost;
        QPoint kam; // (-1, -1): not placed by its own code
    } primeri[] = {
        {"a small dialog", {300, 120}, {-1, -1}},
        {"a dialog taller than the screen", {900, 900}, {-1, -1}},
        {"a window placed at the top edge", {600, 400}, {200, 0}},
        {"a window placed past the bottom right", {600, 400}, {900, 700}},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.primer);
        QDialog d;
        d.resize(p.velikost);
        if (p.kam.x() >= 0)
            d.move(p.kam);
        d.show();
        ASSERT_TRUE(testpomoc::pocakajOkno(&d, testpomoc::Odziv::Prikazano));
        preveriNaZaslonu(&d);
    }
}

// A dialog over a shown window of its own stays centred on it, and inside the screen.
TEST_F(OknaNaZaslonu, ADialogOverItsShownOwnerIsCentredOnItAndInside)
{
    const struct {
        const char *primer;
        QRect lastnik;
        QSize velikost;
    } primeri[] = {
        {"in the middle", {200, 200, 600, 400}, {300, 120}},
        {"an owner at the top edge, a tall dialog", {100, 40, 600, 300}, {400, 700}},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.primer);
        QWidget lastnik;
        lastnik.setGeometry(p.lastnik);
        lastnik.show();
        // Framed by the window manager, as the operator sees it before its dialog opens.
        ASSERT_TRUE(testpomoc::pocakajOkno(&lastnik, testpomoc::Odziv::Okvirjeno));
        QDialog d(&lastnik);
        d.resize(p.velikost);
        d.show();
        ASSERT_TRUE(testpomoc::pocakajOkno(&d, testpomoc::Odziv::Prikazano));
        pump();
        preveriNaZaslonu(&d);
        EXPECT_LE(qAbs(d.geometry().center().x() - lastnik.geometry().center().x()), 40);
    }
}

TEST_F(OknaNaZaslonu, TheReportWindowAndItsPreviewOpenInsideTheScreen)
{
    zaposleni();
    frmOTISK &o = testpomoc::tiskaj("POR_zapstrm", {QVariant(), QVariant()});
    ASSERT_TRUE(testpomoc::pocakajOkno(&o, testpomoc::Odziv::Prikazano));
    pump();
    preveriNaZaslonu(&o);
    EXPECT_TRUE(posnemiNaZaslonu(&o, "frmOTISK_1024x768.png"));
    QTest::mouseClick(o.Command2, Qt::LeftButton);
    ASSERT_NE(o.zaslon(), nullptr);
    Zaslon &z = *o.zaslon();
    ASSERT_TRUE(testpomoc::pocakajOkno(&z, testpomoc::Odziv::Prikazano));
    pump();
    preveriNaZaslonu(&z);
    EXPECT_TRUE(posnemiNaZaslonu(&z, "Zaslon_1024x768.png"));
    z.close();
    delete testpomoc::oknoTiska();
}
