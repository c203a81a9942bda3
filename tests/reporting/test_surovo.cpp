#include "Risanje.h"
#include "Surovo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace reporting;

namespace
{

struct Opravilo {
    QString tiskalnik, dokument;
    QByteArray bajti;
};

class SurovoVrsta : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vrstaTiskalnika() = [this](const QString &t, const QString &d, const QByteArray &b, QString *napaka) {
            if (zavrni) {
                *napaka = "Tiskalnik ni dosegljiv.";
                return false;
            }
            opravila.append({t, d, b});
            return true;
        };
    }
    void TearDown() override { vrstaTiskalnika() = cupsSurovo; }
    QList<Opravilo> opravila;
    bool zavrni = false;
};

TEST_F(SurovoVrsta, TwoLinesAndAnEscapeLineMakeOneJob)
{
    SurovoTiskanje s("LP1");
    s.PisiSurovo("A\r\n", false);
    s.PisiSurovo("B\r\n", false);
    s.PosljiKode(kodeIzSeznama("27,E"), true, "GENERICAPI", false);
    ASSERT_EQ(opravila.size(), 1);
    EXPECT_EQ(opravila.at(0).tiskalnik, "LP1");
    EXPECT_EQ(opravila.at(0).dokument, "POS");
    EXPECT_EQ(opravila.at(0).bajti, QByteArray::fromHex("410d0a420d0a1b45"));
    EXPECT_EQ(s.stevecVrstic, 2);
    EXPECT_TRUE(s.napake.isEmpty());
}

TEST_F(SurovoVrsta, CodesByMode)
{
    struct Primer {
        const char *nacin;
        bool zaslon;
        double y; // the position on the page when the codes come
        QStringList opravila;
        int koncanih, novihStrani;
        QByteArray prehod;
    };
    const QByteArray kode("\x1b"
                          "E");
    const Primer primeri[] = {
        {"GENERICAPI", true, 0, {}, 0, 0, {}},
        {"GENERIC", false, 0, {"KODE"}, 1, 0, {}},
        {"", false, 0, {"KODE"}, 1, 0, {}},
        {"GENERICXP", false, 5000, {}, 0, 1, QByteArray("\x02\x00", 2) + kode},
        {"GENERICXP", false, 0, {}, 0, 0, QByteArray("\x02\x00", 2) + kode},
    };
    for (const Primer &pr : primeri) {
        opravila.clear();
        SnemalniCilj cilj(16000);
        cilj.currentY = pr.y;
        SurovoTiskanje s("LP1");
        int koncanih = 0;
        QByteArray prehod;
        s.koncajDokument = [&] {
            EXPECT_TRUE(opravila.isEmpty()) << "the driver's pages go first";
            ++koncanih;
        };
        s.prehod = [&](const QByteArray &b) { prehod = b; };
        s.PosljiKode(QString::fromLatin1(kode), true, pr.nacin, pr.zaslon, &cilj);
        QStringList d;
        for (const Opravilo &o : opravila)
            d << o.dokument;
        EXPECT_EQ(d, pr.opravila) << pr.nacin << pr.y;
        EXPECT_EQ(koncanih, pr.koncanih) << pr.nacin;
        EXPECT_EQ(int(cilj.pregledStrani.size()), pr.novihStrani) << pr.nacin << pr.y;
        EXPECT_EQ(prehod, pr.prehod) << pr.nacin << pr.y;
        if (pr.prehod.size()) {
            EXPECT_DOUBLE_EQ(cilj.currentY, 0);
        }
    }
}

TEST_F(SurovoVrsta, RefusedJobsAreKeptForTheReport)
{
    zavrni = true;
    SurovoTiskanje s("LP9");
    s.PisiSurovo("A\r\n", false);
    s.zakljuci();
    ASSERT_EQ(s.napake.size(), 1);
    EXPECT_EQ(s.napake.at(0), QString::fromUtf8("Tiskalnik ni dosegljiv."));
}

// The CUPS queue through `lp`: a stand-in command on the PATH takes the job
// (or refuses it as the spooler does).
TEST(SurovoCups, RawJobThroughLp)
{
    QTemporaryDir dir;
    const QString lp = dir.filePath("lp");
    const QByteArray stara = qgetenv("PATH");
    qputenv("PATH", dir.path().toLocal8Bit() + ":" + stara);
    struct Primer {
        QByteArray skript;
        bool uspeh;
        const char *napaka;
    };
    const Primer primeri[] = {
        {"#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/args\"\ncat > \"$(dirname \"$0\")/job\"\n", true, ""},
        {"#!/bin/sh\ncat >/dev/null\necho 'lp: The printer or class does not exist.' >&2\nexit 1\n", false,
         "lp: The printer or class does not exist."},
    };
    for (const Primer &pr : primeri) {
        QFile f(lp);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pr.skript);
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QString napaka;
        EXPECT_EQ(cupsSurovo("LP1", "POS", QByteArray::fromHex("410d0a1b45"), &napaka), pr.uspeh);
        EXPECT_TRUE(napaka.contains(QString::fromUtf8(pr.napaka))) << napaka.toStdString();
        if (pr.uspeh) {
            QFile a(dir.filePath("args")), j(dir.filePath("job"));
            ASSERT_TRUE(a.open(QIODevice::ReadOnly) && j.open(QIODevice::ReadOnly));
            EXPECT_EQ(a.readAll().trimmed(), QByteArray("-d LP1 -t POS -o raw"));
            EXPECT_EQ(j.readAll(), QByteArray::fromHex("410d0a1b45"));
        }
    }
    qputenv("PATH", stara);
    QString napaka;
    qputenv("PATH", dir.filePath("nic").toLocal8Bit());
    EXPECT_FALSE(cupsSurovo("LP1", "POS", "x", &napaka));
    EXPECT_FALSE(napaka.isEmpty());
    qputenv("PATH", stara);
}

} // namespace
