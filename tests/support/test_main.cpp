#include "ui/Namizje.h"

#include <QApplication>
#include <gtest/gtest.h>

// Widgets need an application object; tests run with the offscreen platform.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // The same Slovenian texts and keyboard conventions as the program.
    rv::ui::nastaviNamizje();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
