#include "Stroj.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

// The cores' tests: a console application object and no platform plugin, so anything of a core that
// still reached for a window would fail here. The machine is pinned as for the window tests.
int main(int argc, char **argv)
{
    testsupport::pripniStroj();
    const auto zacasna = testsupport::zacasnaMapa();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
