#include <QCoreApplication>
#include <ctime>
#include <gtest/gtest.h>

// The common core's own tests: a console application object and no platform
// plugin, so anything of it that still reached for a window would fail here.
int main(int argc, char **argv)
{
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("LANG", "C.UTF-8");
    qunsetenv("LANGUAGE");
    qputenv("TZ", "UTC");
    tzset();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
