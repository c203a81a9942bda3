#include "ui/Namizje.h"

#include <QApplication>
#include <gtest/gtest.h>

// Widgets need an application object; tests run with the offscreen platform.
int main(int argc, char **argv)
{
    // The offscreen screen is the 1024 x 768 the windows are made to fit.
    QByteArray platforma = qgetenv("QT_QPA_PLATFORM");
    if (platforma.isEmpty() || platforma == "offscreen")
        platforma = QByteArray("offscreen:configfile=") + RV_ZASLON;
    qputenv("QT_QPA_PLATFORM", platforma);
    QApplication app(argc, argv);
    // The same Slovenian texts and keyboard conventions as the program.
    rv::ui::nastaviNamizje();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
