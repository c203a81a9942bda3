#include "ui/Aplikacija.h"
#include "ui/Namizje.h"

#include <QApplication>
#include <QFileInfo>
#include <ctime>
#include <gtest/gtest.h>

// Tests read nothing of the machine they run on: text is drawn with the tests'
// own font set (DejaVu under the usual family names), numbers and dates in the
// C locale, times in UTC; the program sets its Slovenian forms itself.
static void pripniStroj()
{
    const QByteArray pisave = QByteArrayLiteral(RV_TEST_SUPPORT_DIR "/fonts.conf");
    if (QFileInfo::exists(QString::fromLocal8Bit(pisave)))
        qputenv("FONTCONFIG_FILE", pisave);
    qunsetenv("FONTCONFIG_PATH");
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("LANG", "C.UTF-8");
    qunsetenv("LANGUAGE");
    qputenv("TZ", "UTC");
    tzset();
    // Temporary companies in memory where the machine has it: every commit of a test's database would
    // otherwise wait for the disk, and hundreds of suites run side by side.
    if (!qEnvironmentVariableIsSet("TMPDIR") && QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        qputenv("TMPDIR", "/dev/shm");
}

// Widgets need an application object; tests run with the offscreen platform.
int main(int argc, char **argv)
{
    pripniStroj();
    // The offscreen screen is the 1024 x 768 the windows are made to fit.
    QByteArray platforma = qgetenv("QT_QPA_PLATFORM");
    if (platforma.isEmpty() || platforma == "offscreen")
        platforma = QByteArray("offscreen:configfile=") + RV_ZASLON;
    qputenv("QT_QPA_PLATFORM", platforma);
    // The program's own application object, with its guard around every handler.
    rv::ui::Aplikacija app(argc, argv);
    // The same Slovenian texts and keyboard conventions as the program.
    rv::ui::nastaviNamizje();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
