// The two commands of the README as a fresh clone runs them: the start builds the
// program and what its first run needs, and starts it without a word from Qt.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace
{

// The clone: the folder three above this suite's data folder (which need not exist).
const QString kIzvor = QDir::cleanPath(QStringLiteral(RV_TEST_DATA_DIR "/../../.."));

void pisi(const QString &pot, const QByteArray &vsebina)
{
    QFile f(pot);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << pot.toStdString();
    f.write(vsebina);
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QByteArray beri(const QString &pot)
{
    QFile f(pot);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// scripts/run.sh in a copy of the clone whose tools only note what they were asked.
TEST(UkaziReadme, RunBuildsOnlyTheProgramAndStartsItWithARuntimeFolder)
{
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    const QString klon = d.filePath("klon");
    const QString orodja = d.filePath("orodja");
    for (const QString &m : {klon + "/scripts", klon + "/build/program", orodja, d.filePath("tmp")})
        ASSERT_TRUE(QDir().mkpath(m));
    for (const char *s : {"run.sh", "build.sh"})
        ASSERT_TRUE(QFile::copy(kIzvor + "/scripts/" + s, klon + "/scripts/" + s)) << s;
    pisi(klon + "/scripts/install-deps.sh", "#!/usr/bin/env bash\n");
    const QString zapis = d.filePath("zapis");
    pisi(orodja + "/cmake", "#!/usr/bin/env bash\necho \"cmake $*\" >> " + zapis.toUtf8() + "\n");
    pisi(orodja + "/ninja", "#!/usr/bin/env bash\necho \"ninja $*\" >> " + zapis.toUtf8() + "\n");
    // The program notes the runtime folder it was given and its permissions.
    pisi(klon + "/build/program/rv",
         "#!/usr/bin/env bash\necho \"rv $XDG_RUNTIME_DIR $(stat -c %a \"$XDG_RUNTIME_DIR\")\" >> " +
             zapis.toUtf8() + "\n");

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PATH", orodja + ":" + env.value("PATH"));
    env.remove("XDG_RUNTIME_DIR");
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("TMPDIR", d.filePath("tmp"));
    p.setProcessEnvironment(env);
    p.start("bash", {klon + "/scripts/run.sh"});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(p.readAllStandardError(), QByteArray());
    const QList<QByteArray> vrstice = beri(zapis).trimmed().split('\n');
    ASSERT_EQ(vrstice.size(), 3) << beri(zapis).toStdString();
    EXPECT_TRUE(vrstice[0].startsWith("cmake -G Ninja -S . -B build"));
    EXPECT_EQ(vrstice[1], "ninja -C build rv rvtemplates rvizpisi rvpomoc") << "no tests";
    EXPECT_EQ(vrstice[2],
              "rv " + d.filePath("tmp").toUtf8() + "/runtime-" + QByteArray::number(getuid()) + " 700");
}

// Without a screen the README's line gives one the windows fit, and the start says the same.
TEST(UkaziReadme, TheLineForAMachineWithoutAScreenGivesAScreenTheProgramFits)
{
    const QByteArray vrstica = "xvfb-run -s \"-screen 0 1280x1024x24\" bash scripts/run.sh";
    EXPECT_TRUE(beri(kIzvor + "/README.md").contains("    " + vrstica + "\n"));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    p.setProcessEnvironment(env);
    // Only the check of the screen, which comes before the program starts.
    QTemporaryDir d;
    ASSERT_TRUE(QDir().mkpath(d.filePath("scripts")));
    for (const char *s : {"run.sh"})
        ASSERT_TRUE(QFile::copy(kIzvor + "/scripts/" + s, d.filePath(QString("scripts/") + s)));
    pisi(d.filePath("scripts/install-deps.sh"), "#!/usr/bin/env bash\n");
    pisi(d.filePath("scripts/build.sh"), "#!/usr/bin/env bash\n");
    p.start("bash", {d.filePath("scripts/run.sh")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(p.readAllStandardError().contains(vrstica));
}

} // namespace
