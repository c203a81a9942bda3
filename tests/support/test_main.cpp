#include "ui/Aplikacija.h"
#include "ui/Namizje.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <ctime>
#include <gtest/gtest.h>
#include <memory>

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
}

// Temporary companies in memory where the machine has it: every commit of a test's database would
// otherwise wait for the disk, and hundreds of suites run side by side. Each process has a folder of
// its own there, gone when it ends, with what the program leaves in the temporary folder (exports
// handed to an office program) inside it.
static std::unique_ptr<QTemporaryDir> zacasnaMapa()
{
    QString osnova = qEnvironmentVariable("TMPDIR");
    if (osnova.isEmpty())
        osnova = QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm")
                                                                    : QDir::tempPath();
    auto mapa = std::make_unique<QTemporaryDir>(osnova + QStringLiteral("/rvtest-XXXXXX"));
    if (!mapa->isValid())
        return nullptr;
    // Tests that act as another user reach their files through it, as through /tmp.
    QFile::setPermissions(mapa->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                            QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                            QFile::ExeOther);
    qputenv("TMPDIR", QFile::encodeName(mapa->path()));
    return mapa;
}

// Widgets need an application object; tests run with the offscreen platform.
int main(int argc, char **argv)
{
    pripniStroj();
    const auto zacasna = zacasnaMapa();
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
