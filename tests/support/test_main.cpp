#include "DnevnikFokusa.h"
#include "Stroj.h"
#include "ui/Aplikacija.h"
#include "ui/Namizje.h"

#include <QByteArray>
#include <QGuiApplication>
#include <cstdio>
#include <gtest/gtest.h>

// Widgets need an application object; tests run with the offscreen platform.
int main(int argc, char **argv)
{
    testsupport::pripniStroj();
    const auto zacasna = testsupport::zacasnaMapa();
    // The offscreen screen is the 1024 x 768 the windows are made to fit.
    QByteArray platforma = qgetenv("QT_QPA_PLATFORM");
    if (platforma.isEmpty() || platforma == "offscreen")
        platforma = QByteArray("offscreen:configfile=") + RV_ZASLON;
    qputenv("QT_QPA_PLATFORM", platforma);
    // The program's own application object, with its guard around every handler.
    rv::ui::Aplikacija app(argc, argv);
    // The same Slovenian texts and keyboard conventions as the program.
    rv::ui::nastaviNamizje();
    // On an X server a failure of the keys can say what moved them a moment before.
    testpomoc::zacniDnevnikFokusa();
    ::testing::InitGoogleTest(&argc, argv);
    const int izid = RUN_ALL_TESTS();
    // The same suites run offscreen and on an X server with a window manager: a failure says where.
    if (izid != 0)
        std::printf("Failed on the window system \"%s\".\n", qPrintable(QGuiApplication::platformName()));
    return izid;
}
