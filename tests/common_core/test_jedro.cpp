#include "CelaDatoteka.h"
#include "Money.h"
#include "zub_edavki.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

TEST(Jedro, RunsUnderAConsoleApplication)
{
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    EXPECT_FALSE(QCoreApplication::instance()->inherits("QGuiApplication"));
}

TEST(Jedro, MoneyRoundsAsNamed)
{
    EXPECT_EQ(Money::fromRaw(62812).round(3, Money::Rounding::HalfEven).raw(), 62810);
    EXPECT_EQ(Money::fromRaw(62815).round(3, Money::Rounding::HalfEven).raw(), 62820);
}

// The package tells its caller what to show instead of showing it.
TEST(Jedro, ThePackageReturnsItsMessage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString datoteka = dir.filePath("VIR24_DOH.xml");
    QFile f(datoteka);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<Doh/>");
    f.close();
    struct Primer {
        const char *opis;
        QString arhiv;
        QString datoteka;
        bool uspeh;
        QString zacetek;
    };
    const QString arhiv = dir.filePath("VIR24.ZIP");
    const Primer primeri[] = {
        {"a file into a new package", arhiv, datoteka, true,
         "Pripravljen paket za oddajo na E-DAVKE:\r" + arhiv},
        {"a missing data file", arhiv, dir.filePath("NI.xml"), false,
         "Paketa za oddajo na E-DAVKE ni bilo mogoče pripraviti:\r" + arhiv + "\rDatoteke "},
        {"no package named", QString(), datoteka, false,
         "Paketa za oddajo na E-DAVKE ni bilo mogoče pripraviti:\r\rIme paketa ni podano."},
    };
    for (const Primer &p : primeri) {
        QString sporocilo;
        EXPECT_EQ(zub::pripraviPaket(p.arhiv, p.datoteka, sporocilo), p.uspeh) << p.opis;
        EXPECT_TRUE(sporocilo.startsWith(p.zacetek)) << p.opis << ": " << sporocilo.toStdString();
    }
    EXPECT_TRUE(QFile::exists(arhiv));
}

} // namespace
