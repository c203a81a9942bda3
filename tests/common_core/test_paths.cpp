#include "Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <optional>

namespace
{

void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

// Sets an environment variable for one test and puts the old value back.
class EnvGuard
{
public:
    explicit EnvGuard(const char *name) : m_name(name)
    {
        if (qEnvironmentVariableIsSet(name))
            m_old = qgetenv(name);
    }
    ~EnvGuard()
    {
        if (m_old)
            qputenv(m_name, *m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    std::optional<QByteArray> m_old;
};

} // namespace

struct ToHostCase {
    const char *written;
    const char *host;
};

class PathsToHost : public ::testing::TestWithParam<ToHostCase>
{
};

TEST_P(PathsToHost, MapsSeparatorsAndDrive)
{
    EXPECT_EQ(paths::toHost(QString::fromUtf8(GetParam().written)).toStdString(), GetParam().host);
}

INSTANTIATE_TEST_SUITE_P(Paths, PathsToHost,
                         ::testing::Values(ToHostCase{"C:\\RV\\rv.ini", "/RV/rv.ini"},
                                           ToHostCase{"c:\\", "/"}, ToHostCase{"D:", "/"},
                                           ToHostCase{"C:rv.ini", "/rv.ini"},
                                           ToHostCase{"RVizpisieur\\POR_1.INI", "RVizpisieur/POR_1.INI"},
                                           ToHostCase{"..\\podatki\\RV.MDB", "../podatki/RV.MDB"},
                                           ToHostCase{"/home/rv/rv.ini", "/home/rv/rv.ini"},
                                           ToHostCase{"\\\\strežnik\\rv\\x.ini", "//strežnik/rv/x.ini"},
                                           // Only an ASCII letter before the colon is a drive.
                                           ToHostCase{"1:\\x", "1:/x"}, ToHostCase{"Č:\\x", "Č:/x"},
                                           ToHostCase{"", ""}));

class PathsResolve : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = dir.path();
        touch(root + "/RV.MDB");
        touch(root + "/RVizpisieur/POR_1.INI");
        touch(root + "/Data/rv.mdb");
        touch(root + "/Data/RV.MDB");
        touch(root + "/Črke/Šifre.ini");
    }
    QTemporaryDir dir;
    QString root;
};

TEST_F(PathsResolve, MatchesEachComponentIgnoringCase)
{
    const struct {
        const char *asked;
        const char *found;
    } cases[] = {
        {"/rv.mdb", "/RV.MDB"},
        {"/RV.MDB", "/RV.MDB"},
        {"/rvizpisieur/por_1.ini", "/RVizpisieur/POR_1.INI"},
        {"/RVIZPISIEUR", "/RVizpisieur"},
        {"/rvizpisieur/", "/RVizpisieur/"},
        // A file about to be created keeps the name it was given, in the folder found.
        {"/RVIZPISIEUR/Nova.ini", "/RVizpisieur/Nova.ini"},
        {"/manjka/Sub/X.ini", "/manjka/Sub/X.ini"},
        // An exact match wins over another spelling; otherwise the first in name order.
        {"/Data/rv.mdb", "/Data/rv.mdb"},
        {"/data/Rv.Mdb", "/Data/RV.MDB"},
        {"/črke/šIFRE.INI", "/Črke/Šifre.ini"},
        {"/./rv.mdb", "/./RV.MDB"},
        {"/rvizpisieur/../rv.mdb", "/RVizpisieur/../RV.MDB"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(paths::resolve(root + QString::fromUtf8(c.asked)), root + QString::fromUtf8(c.found))
            << c.asked;
    }
}

TEST_F(PathsResolve, RelativePathStaysRelative)
{
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(root));
    const QString found = paths::resolve("rvizpisieur/por_1.ini");
    QDir::setCurrent(before);
    EXPECT_EQ(found, "RVizpisieur/POR_1.INI");
}

TEST_F(PathsResolve, HostMapsAWindowsPathToTheExistingFile)
{
    QString windows = root;
    windows.replace('/', '\\');
    EXPECT_EQ(paths::host("C:" + windows + "\\rvizpisieur\\por_1.ini"), root + "/RVizpisieur/POR_1.INI");
}

TEST(PathsBareName, NamesWithoutAFolder)
{
    const struct {
        const char *path;
        bool bare;
    } cases[] = {{"RV_FORME.INI", true},     {"TOSREG", true},    {"", true},
                 {"izpisi\\POR.INI", false}, {"./rv.ini", false}, {"C:rv.ini", false}};
    for (const auto &c : cases)
        EXPECT_EQ(paths::isBareName(c.path), c.bare) << c.path;
}

class PathsFolders : public ::testing::Test
{
protected:
    void TearDown() override
    {
        paths::setWindowsFolder(QString());
        paths::setProgramFolder(QString());
        paths::resetWindowsUserName();
    }
    QTemporaryDir dir;
};

TEST_F(PathsFolders, WindowsFolderDefaultsUnderTheXdgConfigFolder)
{
    EnvGuard xdg("XDG_CONFIG_HOME");
    EnvGuard home("HOME");
    qputenv("XDG_CONFIG_HOME", (dir.path() + "/xdg").toLocal8Bit());
    EXPECT_EQ(paths::windowsFolder(), dir.path() + "/xdg/rv");
    EXPECT_TRUE(QFileInfo(dir.path() + "/xdg/rv").isDir());

    // Unset, or relative (which the XDG rules ignore): the home folder's .config.
    qputenv("HOME", (dir.path() + "/home").toLocal8Bit());
    for (const char *value : {"", "relative/config"}) {
        qputenv("XDG_CONFIG_HOME", value);
        EXPECT_EQ(paths::windowsFolder(), dir.path() + "/home/.config/rv") << value;
    }
}

// A test process keeps the program's settings, Qt's (a file dialog's history) and its caches out of the
// user's home: the home is its own temporary folder's, the caches the build tree's.
TEST_F(PathsFolders, ATestProcessLeavesTheUsersHomeAlone)
{
    const QString mapa = qEnvironmentVariable("TMPDIR");
    ASSERT_TRUE(mapa.contains("/rvtest-")) << mapa.toStdString();
    for (const QString &pot : {QDir::homePath(), paths::windowsFolder(),
                               QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                               QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)})
        EXPECT_TRUE(pot.startsWith(mapa + "/")) << pot.toStdString();
    EXPECT_TRUE(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
                    .startsWith(QStringLiteral(RV_BUILD_DIR "/")));
}

TEST_F(PathsFolders, WindowsFolderCanBeRedirectedAndIsCreated)
{
    const QString folder = dir.path() + "/a/b";
    paths::setWindowsFolder(folder);
    EXPECT_EQ(paths::windowsFolder(), folder);
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST_F(PathsFolders, ProfilePathPutsBareNamesInTheWindowsFolder)
{
    paths::setWindowsFolder(dir.path());
    touch(dir.path() + "/RV_FORME.INI");
    EXPECT_EQ(paths::profilePath("rv_forme.ini"), dir.path() + "/RV_FORME.INI");
    EXPECT_EQ(paths::profilePath("TOSREG"), dir.path() + "/TOSREG");
    EXPECT_EQ(paths::profilePath(dir.path() + "/rv_forme.ini"), dir.path() + "/RV_FORME.INI");
}

TEST_F(PathsFolders, ProgramFolderDefaultsToTheExecutablesFolder)
{
    EXPECT_EQ(paths::programFolder(), QCoreApplication::applicationDirPath());
    paths::setProgramFolder(dir.path());
    EXPECT_EQ(paths::programFolder(), dir.path());
    paths::setProgramFolder(QString());
    EXPECT_EQ(paths::programFolder(), QCoreApplication::applicationDirPath());
}

TEST_F(PathsFolders, UserNameCanBeOverridden)
{
    const QString own = paths::windowsUserName();
    EXPECT_FALSE(own.isEmpty());
    paths::setWindowsUserName("marko");
    EXPECT_EQ(paths::windowsUserName(), "marko");
    paths::setWindowsUserName(QString());
    EXPECT_EQ(paths::windowsUserName(), QString());
    paths::resetWindowsUserName();
    EXPECT_EQ(paths::windowsUserName(), own);
}

// The exchange folder is the folder of the company's payment file, written as Linux or as Windows
// writes it; a file named without a folder, or nothing, leaves the working folder.
TEST(PathsExchangeFolder, FolderOfThePaymentFile)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    ASSERT_FALSE(tmp.path().contains('.')) << "a point in a folder's name sends the files elsewhere";
    const QString out = tmp.path() + "/out";
    ASSERT_TRUE(QDir().mkpath(out));
    const QString delo = tmp.path() + "/delo/";
    QString windows = out;
    windows.replace('/', '\\');
    windows.prepend("C:");
    const struct {
        QString pottkdis, mapa;
    } primeri[] = {
        {out + "/TKDIS.TXT", out + "/"},
        {windows + "\\TKDIS.TXT", windows + "\\"},
        {out + "/", out + "/"},
        {out, tmp.path() + "/"},
        {"TKDIS.TXT", delo},
        {"", delo},
        {" ", delo},
        {tmp.path() + "/iz.menjava/TKDIS.TXT", delo},
        {"A:", "A:"},
    };
    for (const auto &p : primeri)
        EXPECT_EQ(paths::mapaIzmenjave(p.pottkdis, delo), p.mapa) << p.pottkdis.toStdString();

    // A file appended to the folder lands in it, whichever way the folder was written.
    for (const QString &pottkdis : {out + "/TKDIS.TXT", windows + "\\TKDIS.TXT"}) {
        const QString pot = paths::host(paths::mapaIzmenjave(pottkdis, delo) + "VIR.DAT");
        EXPECT_EQ(pot, out + "/VIR.DAT") << pottkdis.toStdString();
        QFile f(pot);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << pot.toStdString();
        f.close();
        EXPECT_TRUE(QFile::exists(out + "/VIR.DAT"));
        QFile::remove(pot);
    }
}
