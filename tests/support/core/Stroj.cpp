#include "Stroj.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QtGlobal>
#include <ctime>

namespace testsupport
{

void pripniStroj()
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

std::unique_ptr<QTemporaryDir> zacasnaMapa()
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
    const QString domov = mapa->path() + QStringLiteral("/domov");
    QDir().mkpath(domov);
    qputenv("HOME", QFile::encodeName(domov));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(domov + QStringLiteral("/.config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(domov + QStringLiteral("/.local/share")));
    qputenv("XDG_STATE_HOME", QFile::encodeName(domov + QStringLiteral("/.local/state")));
    // Kept between runs: the font cache would otherwise be built again by every process.
    qputenv("XDG_CACHE_HOME", QByteArrayLiteral(RV_BUILD_DIR "/test-cache"));
    return mapa;
}

} // namespace testsupport
