// Reports for line printers: text raw to the printer's queue with line and
// page counting, printer codes in the job, the preview in a fixed font.

#include "IzpisFixture.h"
#include "ParametriTiska.h"
#include "Slike.h"
#include "Surovo.h"
#include "Zaslon.h"
#include "frmOTISK.h"
#include "text/codepages.h"

#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace reporting;

namespace
{

class SuroviIzpisTest : public testrep::IzpisFixture
{
protected:
    void SetUp() override
    {
        IzpisFixture::SetUp();
        m_vrsta = vrstaTiskalnika();
        // The queue is a file: every job is appended with its name.
        vrstaTiskalnika() = [this](const QString &tiskalnik, const QString &dokument, const QByteArray &bajti,
                                   QString *) {
            opravila.append({tiskalnik, dokument, bajti});
            QFile f(dir.filePath("vrsta.bin"));
            if (!f.open(QIODevice::Append))
                return false;
            f.write(bajti);
            return true;
        };
        seja.cnRV->beginTrans();
        for (int n = 1; n <= 10; ++n)
            seja.cnRV->execute("INSERT INTO sifzaposleni (oznaka, priimek, aktiven) VALUES (?, ?, 1)",
                               {QString("%1").arg(n, 4, 10, QChar('0')), QString("Priimek%1").arg(n)});
        seja.cnRV->commitTrans();
        QDir().mkpath(dir.filePath("izpisi"));
        seja.potIzpisi = dir.filePath("izpisi") + "/";
    }
    void TearDown() override
    {
        vrstaTiskalnika() = m_vrsta;
        IzpisFixture::TearDown();
    }

    std::unique_ptr<Izpis> definicija(const QString &nastavitve, const QString &hcrta = "-,120")
    {
        QString t =
            "[NASTAVITVE]\n" + nastavitve +
            "\n[RS]\nRSNUM=1\nSQL11=SELECT oznaka, priimek FROM sifzaposleni ORDER BY oznaka\nCN1=CNRV\n"
            "[GLAVA]\nT1=SEZNAM DELAVCEV\n"
            "[GLAVA0]\nT1=Nadaljevanje\n"
            "[TELO]\nNRS=1\n[TELO1]\nRS=1\nKONEC_STRANI=1\n[ZACETEK1]\nT1E=27,E\n"
            "[POLJA1]\nNP=2\nP1=Šifra\nP1D=RS1.oznaka\nP2=Priimek\nP2D=RS1.priimek\nhcrta=" +
            hcrta + "\n";
        t.replace("\n", "\r\n");
        QFile f(seja.potIzpisi + "POR_surovo.INI");
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(zubs::encodeWindows1250(t));
        f.close();
        auto i = std::make_unique<Izpis>(seja);
        i->ImeIzpisa = "POR_surovo";
        i->nastaviDefinicijo(seja.potIzpisi + "POR_surovo.INI");
        i->okno.tiskalnik = "IGLICNI";
        return i;
    }

    // A print on the printer: the driver's own target only counts what is drawn on it.
    Izpis::IzidTiska natisni(Izpis &i)
    {
        SnemalniCilj gonilnik;
        i.cilj = &gonilnik;
        i.vrstaIzhoda = "PRINTER";
        const auto izid = i.tiskobr();
        i.cilj = nullptr;
        gonilnikZapisov = gonilnik.tekoci.size();
        return izid;
    }

    struct Opravilo {
        QString tiskalnik, dokument;
        QByteArray bajti;
    };
    QList<Opravilo> opravila;
    qsizetype gonilnikZapisov = 0;

private:
    Vrsta m_vrsta;
};

TEST_F(SuroviIzpisTest, TwoPagesOfLinesGoRawToTheQueue)
{
    auto i = definicija("NACIN=GenericAPI\nGENVRSTIC=8\nCP=SCZ");
    i->kodnaStran = "SCZ"; // as the report window reads it
    const auto izid = natisni(*i);
    ASSERT_FALSE(izid.napaka) << izid.opis.toStdString();
    EXPECT_TRUE(izid.surovo);

    // Page 1 holds GENVRSTIC = 8 lines; page 2 begins with the GLAVA0 section. The
    // printer codes of ZACETEK1 end the first job; the rule is HCRTA with "=", and
    // the totals row begins with a lone CR.
    const QList<QByteArray> pricakovano = {
        "SEZNAM DELAVCEV",
        "\x1b"
        "ESifra  Priimek",
        "0001   Priimek1",
        "0002   Priimek2",
        "0003   Priimek3",
        "0004   Priimek4",
        "0005   Priimek5",
        "0006   Priimek6",
        "Nadaljevanje",
        "SEZNAM DELAVCEV",
        "Sifra  Priimek",
        "0007   Priimek7",
        "0008   Priimek8",
        "0009   Priimek9",
        "0010   Priimek10",
        "=============",
        "\r",
        "=============",
        "",
    };
    QFile f(dir.filePath("vrsta.bin"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> vrstice = f.readAll().split('\n');
    ASSERT_EQ(vrstice.size(), pricakovano.size());
    for (qsizetype k = 0; k < vrstice.size(); ++k) {
        const QByteArray p = pricakovano.at(k) + (k + 1 < vrstice.size() ? "\r" : "");
        EXPECT_EQ(vrstice.at(k), p) << "line " << k + 1;
    }
    ASSERT_EQ(opravila.size(), 2);
    for (const auto &o : opravila) {
        EXPECT_EQ(o.tiskalnik, "IGLICNI");
        EXPECT_EQ(o.dokument, "POS");
    }
    EXPECT_TRUE(opravila.at(0).bajti.endsWith("\r\n\x1b"
                                              "E"));
    // Nothing went through the printer driver's own document.
    EXPECT_EQ(gonilnikZapisov, 0);

    // Without GENVRSTIC a page holds 66 lines: the whole list stays on one page.
    opravila.clear();
    auto brez = definicija("NACIN=GENERICAPI");
    ASSERT_FALSE(natisni(*brez).napaka);
    QByteArray vse;
    for (const auto &o : opravila)
        vse += o.bajti;
    EXPECT_FALSE(vse.contains("Nadaljevanje"));
    EXPECT_EQ(vse.count("\r\n"), 15); // title, headings, 10 rows, rule, totals, rule
}

TEST_F(SuroviIzpisTest, PreviewUsesTheFixedFontSizedByTheRuleWidth)
{
    const struct {
        const char *hcrta;
        double velikost;
    } primeri[] = {{"-,200", 6}, {"-,181", 6}, {"-,180", 8}, {"-,133", 8},
                   {"-,120", 9}, {"-,95", 10}, {"-", 10}};
    for (const auto &p : primeri) {
        auto i = definicija("NACIN=GENERICAPI\nGENVRSTIC=8\nFONT=Arial,12,B", p.hcrta);
        const auto strani = vPregled(*i);
        ASSERT_GE(strani.size(), 2) << p.hcrta;
        QStringList pisave;
        QList<double> velikosti;
        for (const auto &stran : strani)
            for (const auto &z : stran) {
                if (z.ime == "FontName")
                    pisave << z.argument.toString();
                if (z.ime == "FontSize")
                    velikosti << z.argument.toDouble();
            }
        EXPECT_EQ(QSet<QString>(pisave.begin(), pisave.end()), QSet<QString>{"Courier new"}) << p.hcrta;
        ASSERT_FALSE(velikosti.isEmpty());
        for (double v : velikosti)
            EXPECT_EQ(v, p.velikost) << p.hcrta;
    }
    // The preview sends nothing to the printer.
    EXPECT_TRUE(opravila.isEmpty());
}

TEST_F(SuroviIzpisTest, RefusedJobIsReportedAsTheRunsError)
{
    vrstaTiskalnika() = [](const QString &tiskalnik, const QString &dokument, const QByteArray &,
                           QString *napaka) {
        *napaka =
            QString("Tiskalnik %1 ni sprejel opravila %2:\rlp: printer not found").arg(tiskalnik, dokument);
        return false;
    };
    auto i = definicija("NACIN=GENERICAPI");
    const auto izid = natisni(*i);
    ASSERT_TRUE(izid.napaka);
    EXPECT_TRUE(izid.opis.contains("printer not found")) << izid.opis.toStdString();
    EXPECT_TRUE(sporociloNapakeTiska(izid.opis).startsWith(testrep::u8("MED TISKOM JE PRIŠLO DO NAPAKE! ")));
}

TEST_F(SuroviIzpisTest, PrinterCodesOutsideTheRawMode)
{
    const struct {
        const char *nacin;
        const char *izhod;
        int kodeOpravil;
        int koncanihDokumentov;
    } primeri[] = {
        {"NACIN=GENERICXP", "PRINTER", 1, 0}, // through the pass-through escape
        {"", "PRINTER", 1, 1},                // the driver's document so far ends first
        {"NACIN=GENERICAPI", "ZASLON", 0, 0}, // a preview sends nothing
        {"", "ZASLON", 0, 0},
    };
    for (const auto &p : primeri) {
        opravila.clear();
        auto i = definicija(p.nacin);
        int koncanih = 0;
        i->koncajDokument = [&] { ++koncanih; };
        SnemalniCilj cilj;
        i->cilj = &cilj;
        i->vrstaIzhoda = p.izhod;
        const auto izid = i->tiskobr();
        EXPECT_FALSE(izid.napaka) << izid.opis.toStdString();
        ASSERT_EQ(opravila.size(), p.kodeOpravil) << p.nacin << " " << p.izhod;
        for (const auto &o : opravila) {
            EXPECT_EQ(o.dokument, "KODE");
            EXPECT_EQ(o.bajti, QByteArray("\x1b"
                                          "E"));
        }
        EXPECT_EQ(koncanih, p.koncanihDokumentov) << p.nacin;
    }
}

class SuroviIzpisOknoTest : public SuroviIzpisTest
{
protected:
    void TearDown() override
    {
        delete testpomoc::oknoTiska();
        SuroviIzpisTest::TearDown();
    }
};

TEST_F(SuroviIzpisOknoTest, ReportWindowPrintsRawPreviewsInCourierAndReportsARefusal)
{
    definicija("NACIN=GENERICAPI\nGENVRSTIC=8\nCP=SCZ");
    frmOTISK &o = testpomoc::tiskaj("POR_surovo", {QVariant()});
    ASSERT_EQ(o.Combotip->count(), 1);

    QTest::mouseClick(o.Command2, Qt::LeftButton);
    ASSERT_NE(o.zaslon(), nullptr);
    Zaslon &z = *o.zaslon();
    EXPECT_EQ(z.pregledStrani.size() - 1, 1); // the preview breaks pages by the picture's height
    EXPECT_TRUE(opravila.isEmpty());
    z.resize(1000, 700);
    EXPECT_TRUE(z.grab().save(testpomoc::slike() + "/Zaslon_surovo.png"));

    o.Comboprt->setCurrentIndex(0);
    const QString tiskalnik = o.Comboprt->currentText();
    QTest::mouseClick(o.Commandtisk, Qt::LeftButton);
    EXPECT_FALSE(o.nalozeno());
    EXPECT_TRUE(rv::sporocilo::zgodovina().isEmpty());
    ASSERT_EQ(opravila.size(), 2);
    EXPECT_EQ(opravila.at(0).tiskalnik, tiskalnik);
    EXPECT_TRUE(
        opravila.at(1).bajti.startsWith("Sifra  Priimek\r\n0001   Priimek1\r\n")); // CP from the window

    vrstaTiskalnika() = [](const QString &, const QString &, const QByteArray &, QString *napaka) {
        *napaka = "lp: printer not found";
        return false;
    };
    frmOTISK &p = testpomoc::tiskaj("POR_surovo", {QVariant()});
    QTest::mouseClick(p.Commandtisk, Qt::LeftButton);
    ASSERT_EQ(rv::sporocilo::zgodovina().size(), 1);
    EXPECT_EQ(rv::sporocilo::zgodovina().at(0).besedilo,
              testrep::u8("MED TISKOM JE PRIŠLO DO NAPAKE! lp: printer not found\rlp: printer not found"));
}

} // namespace
