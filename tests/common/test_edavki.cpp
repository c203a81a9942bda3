#include "ui/Sporocilo.h"
#include "ui/zub_forme.h"
#include "zub_edavki.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QXmlStreamReader>

#include <functional>

#include <gtest/gtest.h>

namespace
{

QByteArray beri(const QString &pot)
{
    QFile f(pot);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void pisi(const QString &pot, const QByteArray &vsebina)
{
    QFile f(pot);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << pot.toStdString();
    f.write(vsebina);
}

// The names in the archive as the usual unzip lists them.
QStringList vsebinaArhiva(const QString &arhiv)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), arhiv});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {QStringLiteral("<unzip failed: %1>").arg(QString::fromLocal8Bit(p.readAllStandardError()))};
    return QString::fromLocal8Bit(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

QString unzipL(const QString &arhiv)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-l"), arhiv});
    p.waitForFinished(60000);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

class Paket : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath("izvoz");
        rv::sporocilo::nastaviScenarij({});
        rv::sporocilo::pocistiZgodovino();
    }
    void TearDown() override
    {
        rv::sporocilo::ponastaviScenarij();
        rv::sporocilo::pocistiZgodovino();
    }
    QString pot(const QString &ime) const { return dir.path() + QLatin1Char('/') + ime; }
    QStringList sporocila() const
    {
        QStringList s;
        for (const auto &z : rv::sporocilo::zgodovina())
            s << z.besedilo;
        return s;
    }
    QTemporaryDir dir;
};

const QByteArray kPrazenZip = QByteArray::fromHex("504B0506") + QByteArray(18, '\0');

} // namespace

TEST_F(Paket, EmptyArchiveIsTheEndRecordAlone)
{
    pisi(pot("VIR24.ZIP"), QByteArray(500, 'x'));
    EXPECT_TRUE(zub::kreirajZIP(pot("VIR24.ZIP")));
    EXPECT_EQ(beri(pot("VIR24.ZIP")), kPrazenZip);
    // unzip knows it for an archive without entries (and answers with a warning).
    QProcess p;
    p.start("unzip", {"-l", pot("VIR24.ZIP")});
    p.waitForFinished(60000);
    EXPECT_TRUE(p.readAllStandardError().contains("zipfile is empty"));
    EXPECT_FALSE(zub::kreirajZIP(pot("ni/VIR24.ZIP")));
}

TEST_F(Paket, FilesGoInUnderTheirBareNames)
{
    pisi(pot("izvoz/VIR24_DOH.xml"), "<Doh/>");
    pisi(pot("izvoz/VIR24_DPZ.xml"), "<Dpz/>");
    const QString arhiv = pot("VIR24.ZIP");
    ASSERT_TRUE(zub::pripraviPaket(arhiv, pot("izvoz/VIR24_DOH.xml")));
    // A second file joins the entries already there; the program's own path form serves too.
    ASSERT_TRUE(zub::pripraviPaket(arhiv, "C:" + pot("izvoz/VIR24_DPZ.xml").replace('/', '\\')));
    EXPECT_EQ(vsebinaArhiva(arhiv), QStringList({"VIR24_DOH.xml", "VIR24_DPZ.xml"}));
    const QString seznam = unzipL(arhiv);
    EXPECT_TRUE(seznam.contains(" VIR24_DOH.xml\n")) << seznam.toStdString();
    EXPECT_FALSE(seznam.contains("izvoz")) << seznam.toStdString();

    const auto &z = rv::sporocilo::zgodovina();
    ASSERT_EQ(z.size(), 2);
    EXPECT_EQ(z[0].besedilo, "Pripravljen paket za oddajo na E-DAVKE:\r" + arhiv);
    EXPECT_EQ(z[0].gumbi, rv::sporocilo::OK | rv::sporocilo::Informacija);
}

TEST_F(Paket, WritingTheSameFileAgainReplacesItsEntry)
{
    const QString arhiv = pot("VIR24.ZIP");
    pisi(pot("izvoz/VIR24_DOH.xml"), "<Doh>prva</Doh>");
    ASSERT_TRUE(zub::pripraviPaket(arhiv, pot("izvoz/VIR24_DOH.xml")));
    pisi(pot("izvoz/VIR24_DOH.xml"), "<Doh>popravljena</Doh>");
    ASSERT_TRUE(zub::pripraviPaket(arhiv, pot("izvoz/VIR24_DOH.xml")));
    EXPECT_EQ(vsebinaArhiva(arhiv), QStringList({"VIR24_DOH.xml"}));
    QProcess p;
    p.start("unzip", {"-p", arhiv, "VIR24_DOH.xml"});
    p.waitForFinished(60000);
    EXPECT_EQ(p.readAllStandardOutput(), "<Doh>popravljena</Doh>");
}

TEST_F(Paket, AFailureIsToldAndNoSuccessIsClaimed)
{
    pisi(pot("izvoz/VIR24_DOH.xml"), "<Doh/>");
    pisi(pot("POKVARJEN.ZIP"), "to ni arhiv");
    struct Primer {
        const char *opis;
        QString arhiv;
        QString datoteka;
    };
    const Primer primeri[] = {
        {"missing data file", pot("VIR24.ZIP"), pot("izvoz/NI.xml")},
        {"archive that is no ZIP", pot("POKVARJEN.ZIP"), pot("izvoz/VIR24_DOH.xml")},
        {"archive in a missing folder", pot("ni/VIR24.ZIP"), pot("izvoz/VIR24_DOH.xml")},
        {"no archive named", QString(), pot("izvoz/VIR24_DOH.xml")},
    };
    for (const Primer &p : primeri) {
        rv::sporocilo::pocistiZgodovino();
        EXPECT_FALSE(zub::pripraviPaket(p.arhiv, p.datoteka)) << p.opis;
        ASSERT_EQ(sporocila().size(), 1) << p.opis;
        EXPECT_TRUE(
            sporocila()[0].startsWith("Paketa za oddajo na E-DAVKE ni bilo mogoče pripraviti:\r" + p.arhiv))
            << p.opis;
        EXPECT_EQ(rv::sporocilo::zgodovina()[0].gumbi, rv::sporocilo::OK | rv::sporocilo::Kriticno);
    }
    EXPECT_EQ(beri(pot("POKVARJEN.ZIP")), "to ni arhiv");
    // No package is started for a data file that is not there.
    EXPECT_FALSE(QFile::exists(pot("VIR24.ZIP")));
}

// ---------------------------------------------------------------- XML lines

TEST(XmlVrstice, LinesEndInCrLfAndValuesAreEscaped)
{
    using Pisec = std::function<void(QTextStream &)>;
    const std::pair<Pisec, QByteArray> primeri[] = {
        {[](QTextStream &t) { zub::XMLodpri(t, "Paket", ""); }, "<Paket>\r\n"},
        {[](QTextStream &t) { zub::XMLodpri(t, "Paket", " "); }, "<Paket>\r\n"},
        {[](QTextStream &t) { zub::XMLodpri(t, "Paket", "urn:x"); }, "<Paket xmlns=\"urn:x\">\r\n"},
        {[](QTextStream &t) { zub::XMLodpri(t, "Paket", "urn:\"a&b\""); },
         "<Paket xmlns=\"urn:&quot;a&amp;b&quot;\">\r\n"},
        {[](QTextStream &t) { zub::XMLzapri(t, "Paket"); }, "</Paket>\r\n"},
        {[](QTextStream &t) { zub::XMLpolje(t, "DatumPaketa", ""); }, "<DatumPaketa></DatumPaketa>\r\n"},
        {[](QTextStream &t) { zub::XMLpolje(t, "Naziv", "Kovač & sin <d.o.o.>"); },
         "<Naziv>Kova\xC4\x8D &amp; sin &lt;d.o.o.&gt;</Naziv>\r\n"},
        {[](QTextStream &t) { zub::XMLpolje(t, "Opis", "\"Rek\" 'O'"); }, "<Opis>\"Rek\" 'O'</Opis>\r\n"},
    };
    for (const auto &[pisi, pricakovano] : primeri) {
        QByteArray bajti;
        QBuffer buf(&bajti);
        buf.open(QIODevice::WriteOnly);
        QTextStream t(&buf);
        t.setEncoding(QStringConverter::Utf8);
        pisi(t);
        t.flush();
        EXPECT_EQ(bajti, pricakovano);
    }
}

TEST(XmlVrstice, AWholeFileReadsBackAsXml)
{
    QByteArray bajti;
    QBuffer buf(&bajti);
    buf.open(QIODevice::WriteOnly);
    QTextStream t(&buf);
    t << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    zub::XMLodpri(t, "Document", "urn:iso:std:iso:20022:tech:xsd:pain.001.001.03");
    zub::XMLpolje(t, "Nm", "A&B <Šport>");
    zub::XMLzapri(t, "Document");
    t.flush();
    EXPECT_TRUE(bajti.contains("<Nm>A&amp;B &lt;\xC5\xA0port&gt;</Nm>\r\n"));
    QXmlStreamReader r(bajti);
    QString ime;
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("Nm"))
            ime = r.readElementText();
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    EXPECT_EQ(ime, "A&B <Šport>");
}

// ---------------------------------------------------------------- accounts

TEST(Racun, DigitsAndBic)
{
    const std::pair<QString, QString> stevke[] = {
        {"SI56 0510-0801-2345-678", "051008012345678"},
        {"12-34", "1234"},
        {"", ""},
        {"SI56 0510 0801 2345 6789", "510080123456789"}, // more than 15: the last 15
        {"a-b-c", ""},
    };
    for (const auto &[vhod, izhod] : stevke)
        EXPECT_EQ(zub::cistiTRR(vhod), izhod) << vhod.toStdString();

    const std::pair<QString, QString> biki[] = {
        {"051008012345678", "ABANSI2X"},
        {"010000001012345", "BAKOSI2X"},
        {"011000012345678", "BSLJSI2X"},
        {"241000012345678", "KREKSI22"},
        {"901000012345678", "PBSLSI22"},
        {"991000012345678", ""},
        {"", ""},
        {"0", ""},
    };
    for (const auto &[racun, bic] : biki)
        EXPECT_EQ(zub::BICizTRR(racun), bic) << racun.toStdString();
    EXPECT_EQ(zub::BICizTRR(zub::cistiTRR("SI56 0510-0801-2345-678")), "ABANSI2X");
}
