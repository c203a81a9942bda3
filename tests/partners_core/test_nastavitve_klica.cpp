// The dialer's settings file and its modem command file.

#include "NastavitveKlica.h"
#include "Paths.h"
#include "Pomoc.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace partners;

namespace
{

QString nk8(const char *s)
{
    return QString::fromUtf8(s);
}

class NastavitveKlicaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir().mkpath(dir.filePath("prog"));
        QDir().mkpath(dir.filePath("ktesvel"));
        paths::setProgramFolder(dir.filePath("prog"));
        nastaviMapoKtesvel(dir.filePath("ktesvel"));
    }
    void TearDown() override
    {
        paths::setProgramFolder(QString());
        nastaviMapoKtesvel(QString());
    }
    void pisi(const QString &ime, const QByteArray &b)
    {
        QFile f(dir.filePath(ime));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
    QTemporaryDir dir;
    NastavitveKlica n;
};

TEST_F(NastavitveKlicaTest, WithoutAFileTheDefaultsHoldAndThePortStaysZero)
{
    n.Klic_indir = "x";
    n.Klic_ponovni = 5;
    n.Klic_zvok = 1;
    EXPECT_FALSE(citajNastavitve(n));
    EXPECT_EQ(n.MPORT, 0);
    EXPECT_EQ(n.Klic_indir, "");
    EXPECT_EQ(n.Klic_nacin, "P");
    EXPECT_EQ(n.Klic_ponovni, 30);
    EXPECT_EQ(n.Klic_maxcas, "60");
    EXPECT_EQ(n.Klic_autoplay, "1");
    EXPECT_EQ(n.Klic_zvok, 1); // a key without a default keeps its last value
    EXPECT_FALSE(odpriModem(n));
    EXPECT_EQ(n.stUkazov(), 0);
}

struct PrimerKlic {
    const char *vrstica;
    std::function<QString(const NastavitveKlica &)> clan;
    const char *pricakovano;
};

TEST_F(NastavitveKlicaTest, EachLineOfTheSettingsFileAsTheTableNormalisesIt)
{
    const auto port = [](const NastavitveKlica &k) { return QString::number(k.MPORT); };
    const QList<PrimerKlic> primeri = {
        {"PORT=7", port, "1"},
        {"PORT=0", port, "1"},
        {"PORT=abc", port, "1"},
        {"  port = 2  ", port, "2"},
        {"PORT 3", port, "3"},
        {"PORT=2 ; druga vrata", port, "2"},
        {"; PORT=3", port, "0"},
        {"[KLIC]", port, "0"},
        {"VMES=75", [](const NastavitveKlica &k) { return QString::number(k.Klic_vcakaj); }, "60"},
        {"VMES=-5", [](const NastavitveKlica &k) { return QString::number(k.Klic_vcakaj); }, "-5"},
        {"IOTEL=4", [](const NastavitveKlica &k) { return QString::number(k.Klic_iotel); }, "6"},
        {"IOTEL=9", [](const NastavitveKlica &k) { return QString::number(k.Klic_iotel); }, "9"},
        {"IOTEL=0", [](const NastavitveKlica &k) { return QString::number(k.Klic_iotel); }, "0"},
        {"INDIR=", [](const NastavitveKlica &k) { return k.Klic_indir; }, ""},
        {"NACIN=", [](const NastavitveKlica &k) { return k.Klic_nacin; }, "P"},
        {"nacin=T", [](const NastavitveKlica &k) { return k.Klic_nacin; }, "T"},
        {"MAXCAS=abc", [](const NastavitveKlica &k) { return k.Klic_maxcas; }, "0"},
        {"MAXCAS=45", [](const NastavitveKlica &k) { return k.Klic_maxcas; }, "45"},
        {"AUTOPLAY= 2 ", [](const NastavitveKlica &k) { return k.Klic_autoplay; }, "2"},
        {"PONOVNI_KLIC=2.5", [](const NastavitveKlica &k) { return QString::number(k.Klic_ponovni); }, "2"},
        {"PONOVNI_KLIC=3.5", [](const NastavitveKlica &k) { return QString::number(k.Klic_ponovni); }, "4"},
        {"PONOVITEV=1 2", [](const NastavitveKlica &k) { return QString::number(k.Klic_ponovitev); }, "12"},
        {"LOKALNO=\"0;\" ; izhod", [](const NastavitveKlica &k) { return k.Klic_lokalno; }, "\"0;\""},
        {"TIP_DATOTEKE=GSM", [](const NastavitveKlica &k) { return k.MFTIP; }, "GSM"},
        {"DEF_MODEM=X.DEF", [](const NastavitveKlica &k) { return k.Klic_defmodem; }, "X.DEF"},
    };
    for (const PrimerKlic &p : primeri) {
        SCOPED_TRACE(p.vrstica);
        NastavitveKlica k;
        pisi("prog/KLIC.INI", QByteArray(p.vrstica) + "\r\n");
        EXPECT_FALSE(citajNastavitve(k));
        EXPECT_EQ(p.clan(k), nk8(p.pricakovano));
    }
}

TEST_F(NastavitveKlicaTest, ANumberOutsideSixteenBitsStopsTheReadingAndNamesTheValue)
{
    pisi("prog/KLIC.INI", "PORT=2\r\nPONOVITEV=70000\r\nZVOK=1\r\n");
    EXPECT_EQ(citajNastavitve(n), std::optional<QString>("70000"));
    EXPECT_EQ(napakaCitanja + "70000", nk8("NAPAKA MED ČITANJEM INICIALIZACIJSKE DATOTEKE70000"));
    EXPECT_EQ(n.MPORT, 2);
    EXPECT_EQ(n.Klic_ponovitev, 0);
    EXPECT_EQ(n.Klic_zvok, 0);
}

TEST_F(NastavitveKlicaTest, TheMessageFoldersAreMadeWhileTheFileIsRead)
{
    pisi("prog/KLIC.INI", "INDIR=" + dir.filePath("in/a").toUtf8() + "\r\n");
    EXPECT_FALSE(citajNastavitve(n));
    EXPECT_TRUE(QFileInfo(dir.filePath("in/a")).isDir());
    pisi("blok", "x");
    pisi("prog/KLIC.INI", "OUTDIR=" + dir.filePath("blok/b").toUtf8() + "\r\nZVOK=1\r\n");
    EXPECT_EQ(citajNastavitve(n), std::optional<QString>(dir.filePath("blok/b")));
    EXPECT_EQ(n.Klic_zvok, 0);
}

TEST_F(NastavitveKlicaTest, TheFileIsWrittenWholeInItsOrderAndReadsBack)
{
    n.MPORT = 2;
    n.MFTIP = "GSM";
    n.Klic_indir = "C:\\Tel\\in";
    n.Klic_lokalno = "0";
    n.Klic_omrezna = "01";
    n.Klic_mednarodna = "386";
    n.Klic_ponovitev = 3;
    n.Klic_prekinitev = -1;
    n.Klic_nacin = "T";
    n.Klic_vcakaj = 10;
    n.Klic_iotel = 6;
    n.Klic_pokazi = 1;
    ASSERT_TRUE(shrani_ini(n, datotekaKlic()));
    EXPECT_EQ(
        testpomoc::bytesOf(dir.filePath("prog/KLIC.INI")),
        QByteArray("[KLIC]\r\nPORT= 2 \r\nTIP_DATOTEKE=GSM\r\nINDIR=C:\\Tel\\in\r\nOUTDIR=\r\nLOKALNO=0\r\n"
                   "OMREZNA_SKUPINA=01\r\nMEDNARODNA=386\r\nPONOVITEV= 3 \r\nPREKINITEV=-1 \r\n"
                   "PONOVNI_KLIC= 30 \r\nNACIN=T\r\nMAXCAS=60\r\nAUTOPLAY=1\r\nVMES= 10 \r\nIOTEL= 6 \r\n"
                   "IOREC= 0 \r\nODPRI_OKNO= 1 \r\nZVOK= 0 \r\n"));
    n.Klic_indir.clear();
    NastavitveKlica k;
    ASSERT_TRUE(shrani_ini(n, datotekaKlic()));
    EXPECT_FALSE(citajNastavitve(k));
    EXPECT_EQ(k.MPORT, 2);
    EXPECT_EQ(k.Klic_prekinitev, -1);
    EXPECT_EQ(k.Klic_omrezna, "01");
    EXPECT_EQ(k.Klic_vcakaj, 10);
    EXPECT_EQ(k.Klic_pokazi, 1);
    n.MPORT = 0;
    ASSERT_TRUE(shrani_ini(n, datotekaKlic()));
    EXPECT_FALSE(citajNastavitve(k));
    EXPECT_EQ(k.MPORT, 1);
}

TEST_F(NastavitveKlicaTest, AFailedWriteIsReportedAndLeavesNoCutFile)
{
    QDir().mkpath(dir.filePath("prog/KLIC.INI"));
    EXPECT_FALSE(shrani_ini(n, dir.filePath("prog/KLIC.INI")));
    EXPECT_FALSE(shrani_ini(n, dir.filePath("ni/KLIC.INI")));
    EXPECT_FALSE(QFile::exists(dir.filePath("ni/KLIC.INI")));
}

TEST_F(NastavitveKlicaTest, ThePerInstallationFolderComesFirst)
{
    pisi("prog/KLIC.INI", "PORT=2\r\n");
    pisi("ktesvel/klic.ini", "PORT=3\r\n");
    EXPECT_EQ(datotekaKlic(), dir.filePath("ktesvel/klic.ini"));
    EXPECT_FALSE(citajNastavitve(n));
    EXPECT_EQ(n.MPORT, 3);
    n.MPORT = 4;
    ASSERT_TRUE(shrani_ini(n, datotekaKlic()));
    EXPECT_EQ(testpomoc::bytesOf(dir.filePath("prog/KLIC.INI")), QByteArray("PORT=2\r\n"));
    EXPECT_TRUE(testpomoc::bytesOf(dir.filePath("ktesvel/klic.ini")).startsWith("[KLIC]\r\nPORT= 4 \r\n"));
    // The command file is looked for there whichever settings file was used.
    QFile::remove(dir.filePath("ktesvel/klic.ini"));
    pisi("prog/MODEM.DEF", "PORT=2\r\n");
    pisi("ktesvel/MODEM.DEF", "PORT=4\r\n");
    EXPECT_FALSE(odpriModem(n));
    EXPECT_EQ(n.MPORT, 4);
    QFile::remove(dir.filePath("ktesvel/MODEM.DEF"));
    EXPECT_FALSE(odpriModem(n));
    EXPECT_EQ(n.MPORT, 2);
}

TEST_F(NastavitveKlicaTest, TheCommandFilesPortOverridesTheSettings)
{
    pisi("prog/KLIC.INI", "PORT=2\r\n");
    pisi("prog/MODEM.DEF", "PORT=7\r\n");
    EXPECT_FALSE(citajNastavitve(n));
    EXPECT_EQ(n.MPORT, 2);
    EXPECT_FALSE(odpriModem(n));
    EXPECT_EQ(n.MPORT, 1);
}

TEST_F(NastavitveKlicaTest, CommandLinesFillTheTable)
{
    const QByteArray def = "; ukazi modema\r\n"
                           "MODEM=Testni modem\r\n"
                           "reset=ATZ,OK,5\r\n"
                           "INIT=AT&F,VCON\r\n"
                           "VINIT1=AT+VSM\r\n"
                           "DIAL=\"ATD;X,Y\",VCON , 20\r\n"
                           "BEEP1 = AT+VTS=[933,0,12] ,OK,3 ; pisk\r\n"
                           "PLAYSTOP=16,3\r\n"
                           "RECSTOP=16;33\r\n"
                           "DIAL_SUFFIX=;X\r\n"
                           "DEBUG=1\r\n"
                           "TIP_DATOTEKE=VOX\r\n"
                           "[MODEM]\r\n"
                           "HANGUP=\r\n";
    pisi("prog/MODEM.DEF", def);
    EXPECT_FALSE(odpriModem(n));
    const QList<UkazModema> pricakovano = {
        {"RESET", "ATZ", "OK", 5},        {"INIT", "AT&F", "VCON", 0},       {"VINIT1", "AT+VSM", "", 0},
        {"DIAL", "ATD;X,Y", "VCON ", 20}, {"BEEP1", "AT+VTS=[933", "0", 12},
    };
    EXPECT_EQ(n.UKAZI, pricakovano);
    EXPECT_EQ(n.Mime, "Testni modem");
    EXPECT_EQ(n.Mplaystop, QByteArray("\x10\x03", 2));
    EXPECT_EQ(n.Mrecstop, QByteArray("\x10", 1));
    EXPECT_EQ(n.Dial_suffix, "");
    EXPECT_TRUE(n.M_DEBUG);
    EXPECT_EQ(n.MFTIP, "VOX");
    EXPECT_EQ(n.ukaz("reset"), nullptr);
    // A second reading gives the same table; a later DEBUG other than "1" switches it off.
    pisi("prog/MODEM.DEF", def + "DEBUG=2\r\n");
    EXPECT_FALSE(odpriModem(n));
    EXPECT_EQ(n.UKAZI, pricakovano);
    EXPECT_FALSE(n.M_DEBUG);
}

TEST_F(NastavitveKlicaTest, TheHundredAndFirstCommandTakesEntryHundred)
{
    QByteArray def;
    for (int i = 1; i <= 101; ++i)
        def += "U" + QByteArray::number(i) + "=AT" + QByteArray::number(i) + "\r\n";
    def += "U1=ATX\r\n";
    EXPECT_FALSE(citajModem(n, def, "MODEM.DEF"));
    ASSERT_EQ(n.stUkazov(), 100);
    EXPECT_EQ(n.UKAZI.at(99).ime, "U101");
    EXPECT_EQ(n.UKAZI.at(0).ukaz, "ATX");
    EXPECT_EQ(n.ukaz("U100"), nullptr);
}

TEST_F(NastavitveKlicaTest, AFaultyLineStopsTheCommandFileAndNamesIt)
{
    for (const char *slaba : {"PLAYSTOP=16,300", "PORT=70000", "RESET=ATZ,OK,70000"}) {
        SCOPED_TRACE(slaba);
        pisi("prog/MODEM.DEF", QByteArray("INIT=AT\r\n") + slaba + "\r\nVINIT1=AT\r\n");
        NastavitveKlica k;
        EXPECT_EQ(odpriModem(k), std::optional<QString>(dir.filePath("prog/MODEM.DEF")));
        ASSERT_EQ(k.stUkazov(), 1);
        EXPECT_EQ(k.UKAZI.at(0).ime, "INIT");
    }
}

TEST_F(NastavitveKlicaTest, TheCommandIndexIsExactAndGrows)
{
    EXPECT_EQ(n.INDUKAZ("A"), 1);
    n.UKAZI[0].ime = "A";
    EXPECT_EQ(n.INDUKAZ("A"), 1);
    EXPECT_EQ(n.INDUKAZ("a"), 2);
    EXPECT_EQ(n.stUkazov(), 2);
}

TEST(VzemiPolje, FieldsAsTheValueGivesThem)
{
    struct P {
        const char *vrednost;
        const char *polje;
        const char *ostanek;
    };
    for (const P &p : std::initializer_list<P>{{"a,b", "a", "b"},
                                               {"a , b", "a ", "b"},
                                               {"a,", "a", ""},
                                               {"a;b", "a", ""},
                                               {"\"a,b\";c", "a,b", ""},
                                               {"abc", "abc", ""},
                                               {"", "", ""}}) {
        SCOPED_TRACE(p.vrednost);
        QString v = QString::fromUtf8(p.vrednost);
        EXPECT_EQ(vzemiPolje(v), QString::fromUtf8(p.polje));
        EXPECT_EQ(v, QString::fromUtf8(p.ostanek));
    }
}

} // namespace
