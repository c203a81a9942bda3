// The two commands of the README as a fresh clone runs them: the start builds the
// program and what its first run needs, and starts it without a word from Qt; both take a job limit.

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

// The cores the scripts count by default, as they count them.
QByteArray jedraStroja()
{
    QProcess p;
    p.start("nproc", {});
    p.waitForFinished(30000);
    return p.readAllStandardOutput().trimmed();
}

// A copy of the clone whose tools (cmake, ninja, ctest and the program) only note what they were asked.
struct KlonZOrodji {
    QTemporaryDir d;
    QString klon = d.filePath("klon");
    QString zapis = d.filePath("zapis");

    void pripravi()
    {
        ASSERT_TRUE(d.isValid());
        const QString orodja = d.filePath("orodja");
        for (const QString &m : {klon + "/scripts", klon + "/build/program", orodja, d.filePath("tmp")})
            ASSERT_TRUE(QDir().mkpath(m));
        for (const char *s : {"run.sh", "build.sh", "test.sh"})
            ASSERT_TRUE(QFile::copy(kIzvor + "/scripts/" + s, klon + "/scripts/" + s)) << s;
        pisi(klon + "/scripts/install-deps.sh", "#!/usr/bin/env bash\n");
        for (const char *orodje : {"cmake", "ninja", "ctest"})
            pisi(orodja + "/" + orodje,
                 QByteArray("#!/usr/bin/env bash\necho \"") + orodje + " $*\" >> " + zapis.toUtf8() + "\n");
        // The program notes the runtime folder it was given and its permissions.
        pisi(klon + "/build/program/rv",
             "#!/usr/bin/env bash\necho \"rv $XDG_RUNTIME_DIR $(stat -c %a \"$XDG_RUNTIME_DIR\")\" >> " +
                 zapis.toUtf8() + "\n");
    }

    // Runs scripts/<skripta> with JOBS set to `posli` (unset when empty); the lines the tools noted.
    QList<QByteArray> pozeni(const QString &skripta, const QByteArray &posli)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PATH", d.filePath("orodja") + ":" + env.value("PATH"));
        env.remove("XDG_RUNTIME_DIR");
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.remove("JOBS");
        if (!posli.isEmpty())
            env.insert("JOBS", QString::fromLatin1(posli));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TMPDIR", d.filePath("tmp"));
        p.setProcessEnvironment(env);
        p.start("bash", {klon + "/scripts/" + skripta});
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        EXPECT_EQ(p.readAllStandardError(), QByteArray());
        return beri(zapis).trimmed().split('\n');
    }
};

// scripts/run.sh builds only the program, with as many compilers as JOBS says (every core by default).
TEST(UkaziReadme, RunBuildsOnlyTheProgramAndStartsItWithARuntimeFolder)
{
    const QByteArray jedra = jedraStroja();
    for (const QByteArray &posli : {QByteArray(), QByteArray("2")}) {
        SCOPED_TRACE(posli.isEmpty() ? "JOBS unset" : "JOBS=" + posli.toStdString());
        KlonZOrodji k;
        ASSERT_NO_FATAL_FAILURE(k.pripravi());
        const QList<QByteArray> vrstice = k.pozeni("run.sh", posli);
        ASSERT_EQ(vrstice.size(), 3) << beri(k.zapis).toStdString();
        EXPECT_TRUE(vrstice[0].startsWith("cmake -G Ninja -S . -B build"));
        EXPECT_EQ(vrstice[1], "ninja -C build -j" + (posli.isEmpty() ? jedra : posli) +
                                  " rv rvtemplates rvizpisi rvpomoc")
            << "no tests";
        EXPECT_EQ(vrstice[2],
                  "rv " + k.d.filePath("tmp").toUtf8() + "/runtime-" + QByteArray::number(getuid()) + " 700");
    }
}

// scripts/test.sh builds everything and runs both passes, each once, with the same job limit.
TEST(UkaziReadme, TestRunsBothPassesOnceWithTheJobLimit)
{
    const QByteArray jedra = jedraStroja();
    for (const QByteArray &posli : {QByteArray(), QByteArray("2")}) {
        SCOPED_TRACE(posli.isEmpty() ? "JOBS unset" : "JOBS=" + posli.toStdString());
        KlonZOrodji k;
        ASSERT_NO_FATAL_FAILURE(k.pripravi());
        const QByteArray j = posli.isEmpty() ? jedra : posli;
        const QList<QByteArray> vrstice = k.pozeni("test.sh", posli);
        ASSERT_EQ(vrstice.size(), 4) << beri(k.zapis).toStdString();
        EXPECT_TRUE(vrstice[0].startsWith("cmake -G Ninja -S . -B build"));
        EXPECT_EQ(vrstice[1], "ninja -C build -j" + j);
        EXPECT_EQ(vrstice[2], "ctest --output-on-failure -j" + j + " -LE xcb");
        EXPECT_EQ(vrstice[3], "ctest --output-on-failure -j" + j + " -L xcb");
    }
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
