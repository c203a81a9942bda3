#include "Paths.h"
#include "SistemskiRazlog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <optional>
#include <pwd.h>
#include <unistd.h>

namespace
{

QString &windowsFolderSetting()
{
    static QString folder;
    return folder;
}

QString &programFolderSetting()
{
    static QString folder;
    return folder;
}

std::optional<QString> &userNameOverride()
{
    static std::optional<QString> name;
    return name;
}

bool hasDrive(const QString &path)
{
    return path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).unicode() < 128 &&
           path.at(0).isLetter();
}

QString joined(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return name;
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

// An entry exists for our purpose also when it is a dangling link: creating a
// file of that name would go through the link, so it must not be renamed.
bool entryExists(const QString &path)
{
    QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

namespace paths
{

QString toHost(const QString &path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (hasDrive(p)) {
        p.remove(0, 2);
        if (!p.startsWith(QLatin1Char('/')))
            p.prepend(QLatin1Char('/'));
    }
    return p;
}

QString resolve(const QString &hostPath)
{
    if (hostPath.isEmpty() || entryExists(hostPath))
        return hostPath;

    const bool absolute = hostPath.startsWith(QLatin1Char('/'));
    const bool trailingSlash = hostPath.size() > 1 && hostPath.endsWith(QLatin1Char('/'));
    const QStringList parts = hostPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);

    QString built = absolute ? QStringLiteral("/") : QString();
    bool matching = true;
    for (const QString &part : parts) {
        QString chosen = part;
        if (matching && part != QLatin1String(".") && part != QLatin1String("..") &&
            !entryExists(joined(built, part))) {
            const QDir dir(built.isEmpty() ? QStringLiteral(".") : built);
            const QStringList entries = dir.entryList(
                QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
            matching = false;
            for (const QString &entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    chosen = entry;
                    matching = true;
                    break;
                }
            }
        }
        built = joined(built, chosen);
    }
    if (trailingSlash && !built.endsWith(QLatin1Char('/')))
        built += QLatin1Char('/');
    return built;
}

QString host(const QString &path)
{
    return resolve(toHost(path));
}

bool isBareName(const QString &path)
{
    return !path.contains(QLatin1Char('\\')) && !path.contains(QLatin1Char('/')) && !hasDrive(path);
}

QString profilePath(const QString &file)
{
    if (isBareName(file))
        return resolve(joined(windowsFolder(), file));
    return host(file);
}

QString windowsFolder()
{
    QString folder = windowsFolderSetting();
    if (folder.isEmpty()) {
        QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
        // The XDG rule: a relative value is invalid and ignored.
        if (config.isEmpty() || !QDir::isAbsolutePath(config))
            config = QDir::homePath() + QStringLiteral("/.config");
        folder = config + QStringLiteral("/rv");
    }
    QDir().mkpath(folder);
    return folder;
}

void setWindowsFolder(const QString &folder)
{
    windowsFolderSetting() = folder;
}

QString programFolder()
{
    const QString &folder = programFolderSetting();
    if (!folder.isEmpty())
        return folder;
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void setProgramFolder(const QString &folder)
{
    programFolderSetting() = folder;
}

QString windowsUserName()
{
    if (userNameOverride())
        return *userNameOverride();
    const passwd *entry = getpwuid(geteuid());
    return entry && entry->pw_name ? QString::fromLocal8Bit(entry->pw_name) : QString();
}

void setWindowsUserName(const QString &name)
{
    userNameOverride() = name;
}

void resetWindowsUserName()
{
    userNameOverride().reset();
}

QString systemError()
{
    return sistemskiRazlog(errno);
}

QString mapaIzmenjave(const QString &pottkdis, const QString &delovniImenik)
{
    QString t = pottkdis;
    const bool zapolnjeno = t > QLatin1String(" ");
    // The value is the payment file's full name, written with either separator.
    const qsizetype loc = std::max(t.lastIndexOf(QLatin1Char('\\')), t.lastIndexOf(QLatin1Char('/')));
    if (zapolnjeno && loc >= 0)
        t = t.left(loc + 1);
    if (zapolnjeno && !t.contains(QLatin1Char('.')) && !t.contains(QLatin1Char(',')))
        return t;
    return delovniImenik;
}

} // namespace paths
