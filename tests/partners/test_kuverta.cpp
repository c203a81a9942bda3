// The envelope layout file, the address block and one printed envelope.

#include "KuvertaPostavitev.h"
#include "Paths.h"
#include "Risanje.h"
#include "Tiskalniki.h"
#include "db/AdoTypes.h"
#include "db/Recordset.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

using namespace partners;

namespace
{

QString u8(const char *s)
{
    return QString::fromUtf8(s);
}

class KuvertaTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString ini() const { return dir.filePath("KUVERTA.INI"); }
    void pisi(const QByteArray &b)
    {
        QFile f(ini());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
    QByteArray preberi()
    {
        QFile f(ini());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static std::unique_ptr<db::Recordset> partner(const QVariant &naziv, const QVariant &kontakt,
                                                  const QVariant &ulica, const QVariant &posta,
                                                  const QVariant &kraj)
    {
        auto rs = std::make_unique<db::Recordset>();
        for (const char *p : {"Naziv", "Konos1", "Ulica", "posta", "Kraj"})
            rs->appendField(p, ado::adVarWChar, 50);
        rs->openFabricated();
        rs->addNew();
        rs->setValue("Naziv", naziv);
        rs->setValue("Konos1", kontakt);
        rs->setValue("Ulica", ulica);
        rs->setValue("posta", posta);
        rs->setValue("Kraj", kraj);
        rs->update();
        rs->moveFirst();
        return rs;
    }
    static std::unique_ptr<db::Recordset> delavec(const QString &priimek, const QString &ime)
    {
        auto rs = std::make_unique<db::Recordset>();
        for (const char *p : {"priimek", "ime", "Ulica", "posta", "Kraj"})
            rs->appendField(p, ado::adVarWChar, 50);
        rs->openFabricated();
        rs->addNew();
        rs->setValue("priimek", priimek);
        rs->setValue("ime", ime);
        rs->setValue("Ulica", u8("Trg 1"));
        rs->setValue("posta", "1000");
        rs->setValue("Kraj", "Ljubljana");
        rs->update();
        rs->moveFirst();
        return rs;
    }
    QTemporaryDir dir;
};

TEST_F(KuvertaTest, ReadsDefaultsAndTheFilesValues)
{
    EXPECT_EQ(citajKUV(ini()), PostavitevKuverte());
    struct Primer {
        QByteArray datoteka;
        PostavitevKuverte pricakovano;
    };
    PostavitevKuverte ena;
    ena.firma = 1;
    PostavitevKuverte vse{"200", "100.5", "12", "0", 2, 0, 1};
    const Primer primeri[] = {
        {"[KUVERTA]\r\nFIRMA= 1 \r\nSIRINA=\r\n", ena},
        {"[kuverta]\r\nsirina= 200 \r\nVISINA=100.5mm\r\nLEVI_ROB=12\r\nZGORNJI_ROB=abc\r\n"
         "FIRMA= 2 \r\nKONTAKTNA= 0 \r\nBIN= 1 \r\n",
         vse},
        {"[DRUGO]\r\nSIRINA=1\r\n", PostavitevKuverte()},
    };
    for (const Primer &p : primeri) {
        pisi(p.datoteka);
        EXPECT_EQ(citajKUV(ini()), p.pricakovano) << p.datoteka.constData();
    }
}

TEST_F(KuvertaTest, WritesTheWholeFileInItsOrder)
{
    PostavitevKuverte p{" 231x", "110", "130", "40", 0, 2, 1};
    ASSERT_TRUE(shraniKUV(p, ini()));
    EXPECT_EQ(preberi(),
              QByteArray("[KUVERTA]\r\nSIRINA= 231x\r\nVISINA=110\r\nLEVI_ROB=130\r\nZGORNJI_ROB=40\r\n"
                         "FIRMA= 0 \r\nKONTAKTNA= 2 \r\nBIN= 1 \r\n"));
    PostavitevKuverte nazaj{"231", "110", "130", "40", 0, 2, 1};
    EXPECT_EQ(citajKUV(ini()), nazaj);
}

// Values far outside what an envelope needs: a switch is held at a whole
// number's end, and a measure written back is read back whole.
TEST_F(KuvertaTest, LargeValuesAreHeldAndComeBackWhole)
{
    pisi("[KUVERTA]\r\nSIRINA=12345678901234567890\r\nVISINA=1000000000000000\r\n"
         "LEVI_ROB=0.00001\r\nZGORNJI_ROB=-99999999999999999999.5\r\n"
         "FIRMA=99999999999\r\nKONTAKTNA=-99999999999\r\nBIN=2147483648\r\n");
    const PostavitevKuverte p = citajKUV(ini());
    EXPECT_EQ(p.firma, std::numeric_limits<int>::max());
    EXPECT_EQ(p.kontaktna, std::numeric_limits<int>::min());
    EXPECT_EQ(p.bin, std::numeric_limits<int>::max());
    const struct {
        QString PostavitevKuverte::*mera;
        double vrednost;
    } mere[] = {{&PostavitevKuverte::sirina, 1.23456789012346e19},
                {&PostavitevKuverte::visina, 1e15},
                {&PostavitevKuverte::levo, 0.00001},
                {&PostavitevKuverte::zgoraj, -1e20}};
    for (const auto &m : mere) {
        EXPECT_FALSE((p.*m.mera).contains(u'e')) << (p.*m.mera).toStdString();
        EXPECT_DOUBLE_EQ(vrednostPolja(p.*m.mera), m.vrednost) << (p.*m.mera).toStdString();
    }
    // Written and read again: the same values.
    ASSERT_TRUE(shraniKUV(p, ini()));
    EXPECT_EQ(citajKUV(ini()), p) << preberi().constData();
}

TEST_F(KuvertaTest, AFailedWriteLeavesTheEarlierFile)
{
    pisi("[KUVERTA]\r\nSIRINA=99\r\n");
    EXPECT_FALSE(shraniKUV(PostavitevKuverte(), dir.filePath("ni/KUVERTA.INI")));
    EXPECT_EQ(preberi(), QByteArray("[KUVERTA]\r\nSIRINA=99\r\n"));
}

TEST_F(KuvertaTest, FieldValuesReadAsNumbers)
{
    const std::pair<const char *, double> primeri[] = {{"40", 40}, {"  12.5", 12.5}, {"12,5", 12},
                                                       {"7mm", 7}, {"abc", 0},       {"", 0},
                                                       {"-3", -3}, {"1.2.3", 1.2}};
    for (const auto &[t, v] : primeri)
        EXPECT_DOUBLE_EQ(vrednostPolja(QString::fromLatin1(t)), v) << t;
}

TEST_F(KuvertaTest, AddressBlockOfPartnersAndEmployees)
{
    struct Primer {
        const char *ime;
        std::unique_ptr<db::Recordset> rs;
        VrstaKuverte vrsta;
        int firma, kontaktna;
        bool zaTisk;
        QStringList vrstice;
    };
    Primer primeri[] = {
        {"vse",
         partner(" Podjetje d.o.o. ", " Ana Novak ", " Cesta 5 ", "1000", " Ljubljana "),
         VrstaKuverte::Partner,
         1,
         1,
         true,
         {"Podjetje d.o.o.", "Ana Novak", "Cesta 5", "", "1000   Ljubljana"}},
        {"brez kontakta",
         partner("P", QVariant(), "Cesta 5", "2000", "Maribor"),
         VrstaKuverte::Partner,
         1,
         1,
         true,
         {"P", "Cesta 5", "", "2000   Maribor"}},
        {"brez ulice",
         partner("P", "K", QVariant(), "2000", "Maribor"),
         VrstaKuverte::Partner,
         1,
         1,
         true,
         {"P", "K", "", "", "2000   Maribor"}},
        {"podjetje izklopljeno",
         partner("P", "K", "U", "1", "K"),
         VrstaKuverte::Partner,
         0,
         2,
         true,
         {"K", "U", "", "1   K"}},
        {"kontakt izklopljen",
         partner("P", "K", "U", "1", "K"),
         VrstaKuverte::Partner,
         2,
         0,
         true,
         {"P", "U", "", "1   K"}},
        {"delavec v tisku",
         delavec(" Novak ", " Janez "),
         VrstaKuverte::Delavec,
         0,
         0,
         true,
         {"Novak  Janez ", "Trg 1", "", "1000   Ljubljana"}},
        {"delavec v predogledu",
         delavec(" Novak ", " Janez "),
         VrstaKuverte::Delavec,
         0,
         0,
         false,
         {"Novak Janez", "Trg 1", "", "1000   Ljubljana"}},
    };
    for (Primer &p : primeri)
        EXPECT_EQ(naslovKuverte(*p.rs, p.vrsta, p.firma, p.kontaktna, p.zaTisk), p.vrstice) << p.ime;
}

TEST_F(KuvertaTest, BlockOnTheRecordingTargetInMillimetres)
{
    reporting::SnemalniCilj cilj;
    const QFont pisava(QStringLiteral("Liberation Sans"), 10);
    const QStringList v{"A", "B", "", "1000   Ljubljana"};
    const auto izid = narisiKuverto(cilj, v, 130, 40, pisava);
    ASSERT_EQ(izid.size(), 4);
    const double vrstica = cilj.visinaBesedila("X") / reporting::TwipovNaMm;
    EXPECT_GT(vrstica, 3.0);
    EXPECT_LT(vrstica, 6.0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(izid.at(i).besedilo, v.at(i));
        EXPECT_NEAR(izid.at(i).xMm, 130, 1e-9);
        EXPECT_NEAR(izid.at(i).yMm, 40 + i * vrstica, 1e-9);
    }
    // The blank line at the corner in the target's own font, then the envelope font.
    using Z = reporting::ZapisRisanja;
    const reporting::SeznamRisanja &s = cilj.tekoci;
    ASSERT_GE(s.size(), 8);
    EXPECT_EQ(s.at(0), (Z{"CurrentX", reporting::Lastnost, 0}));
    EXPECT_EQ(s.at(1), (Z{"CurrentY", reporting::Lastnost, 0}));
    EXPECT_EQ(s.at(2), (Z{"Print", reporting::Metoda, " "}));
    EXPECT_EQ(s.at(3), (Z{"FontName", reporting::Lastnost, "Liberation Sans"}));
    EXPECT_EQ(s.at(8), (Z{"CurrentY", reporting::Lastnost, 40 * reporting::TwipovNaMm}));
    EXPECT_EQ(s.at(9), (Z{"CurrentX", reporting::Lastnost, 130 * reporting::TwipovNaMm}));
    EXPECT_EQ(s.at(10), (Z{"Print", reporting::Metoda, "A"}));
    EXPECT_EQ(s.back(), (Z{"Print", reporting::Metoda, "1000   Ljubljana"}));
}

QString pdfBesedilo(const QString &pdf)
{
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(KuvertaTest, PrintsOneEnvelopeToPdf)
{
    const QString pdf = dir.filePath("kuverta.pdf");
    QPrinter p(QPrinter::HighResolution);
    QString pot = pdf;
    ASSERT_TRUE(reporting::pripraviTiskalnik(p, "PDF", false, 0, pot, QString(), nullptr));
    const auto rs = partner(u8("Šuštar & Žnidaršič d.o.o."), u8("Špela Čuk"), u8("Gosposka ulica 3"), "1000",
                            "Ljubljana");
    const QStringList v = naslovKuverte(*rs, VrstaKuverte::Partner, 1, 1, true);
    ASSERT_TRUE(natisniKuverto(p, v, 130, 40, QFont(QStringLiteral("Liberation Sans"), 10), false));
    const QString t = pdfBesedilo(pdf);
    EXPECT_TRUE(t.contains(u8("Šuštar & Žnidaršič d.o.o."))) << t.toStdString();
    EXPECT_TRUE(t.contains(u8("Špela Čuk")));
    EXPECT_TRUE(t.contains(u8("1000   Ljubljana")) || t.contains(u8("1000 Ljubljana")));
    // The name's first word stands at the left and top positions of the printable area.
    QProcess bbox;
    bbox.start("pdftotext", {"-bbox", pdf, "-"});
    ASSERT_TRUE(bbox.waitForFinished(30000));
    const QString html = QString::fromUtf8(bbox.readAllStandardOutput());
    const QRegularExpression re(u8("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>Šuštar<"));
    const auto m = re.match(html);
    ASSERT_TRUE(m.hasMatch()) << html.toStdString();
    const double x = m.captured(1).toDouble() * 25.4 / 72, y = m.captured(2).toDouble() * 25.4 / 72;
    EXPECT_GE(x, 130);
    EXPECT_LT(x, 150);
    EXPECT_GE(y, 40);
    EXPECT_LT(y, 60);
}

TEST_F(KuvertaTest, FeederSetsTheEnvelopeForTheJobAndPutsThePaperBack)
{
    QPrinter p(QPrinter::HighResolution);
    QString pot = dir.filePath("podajalec.pdf");
    ASSERT_TRUE(reporting::pripraviTiskalnik(p, "PDF", false, 0, pot, QString(), nullptr));
    p.setPageSize(QPageSize(QPageSize::A4));
    p.setPaperSource(QPrinter::Auto);
    ASSERT_TRUE(natisniKuverto(p, {"A"}, 10, 10, QFont(), true));
    EXPECT_EQ(p.pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(p.paperSource(), QPrinter::Auto);
    // The page printed was the #10 envelope (4 1/8 x 9 1/2 inches).
    QProcess info;
    info.start("pdfinfo", {pot});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString izpis = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(izpis.contains("297 x 684")) << izpis.toStdString();
}

TEST_F(KuvertaTest, AFailedJobPutsThePaperBackAndAnswersFalse)
{
    QPrinter p(QPrinter::HighResolution);
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(dir.filePath("ni/mape/kuverta.pdf"));
    p.setPageSize(QPageSize(QPageSize::A4));
    EXPECT_FALSE(natisniKuverto(p, {"A"}, 10, 10, QFont(), true));
    EXPECT_EQ(p.pageLayout().pageSize().id(), QPageSize::A4);
}

} // namespace
