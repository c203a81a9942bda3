// The REK-1 window driven as an operator: the run of a typed date, the report
// parameters of its commands and the record handed to the engines.

#include "IzpisPdf.h"
#include "ParametriTiska.h"
#include "Prijava.h"
#include "RegistracijaIzpisi.h"
#include "RegistracijaObrazci.h"
#include "Rek1Fixture.h"
#include "Slike.h"
#include "TestPomoc.h"
#include "frmOTISK.h"
#include "frmOXML.h"
#include "rek1/Izpisrek1.h"
#include "text/RWINI1.h"
#include "text/zubs_text.h"
#include "ui/Frmstatus.h"
#include "ui/GridR.h"
#include "ui/frmBrowser.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace sp = rv::sporocilo;

namespace
{

using namespace rek1test;
using returns::rek1::Izpisrek1;

class OknoRek1 : public Rek1Fixture
{
protected:
    void SetUp() override
    {
        Rek1Fixture::SetUp();
        odpriZubsif();
        session.zaokrObrazec = 2;
        app::Okna::pocistiRegister();
        reporting::registrirajOkna();
        returns::registrirajOkna();
        reporting::registrirajTisk();
        sp::nastaviScenarij({[](const sp::Zahteva &) { return int(sp::Ok); }, {}});
    }
    void TearDown() override
    {
        if (testpomoc::tiskViden())
            testpomoc::zapriTisk();
        Rek1Fixture::TearDown();
    }
    // Opened from the menu: its click comes from the event loop, where a window closed before has gone.
    // The operator types once the window manager has given the window the keys.
    Izpisrek1 *odpri()
    {
        testpomoc::pump();
        auto *w = static_cast<Izpisrek1 *>(app::Okna::odpri(QStringLiteral("Izpisrek1")));
        EXPECT_TRUE(testpomoc::aktivirajPriUpravitelju(w))
            << "the window manager did not activate the window";
        return w;
    }
    // The run turned into a Christmas bonus (kind D), shown in an active window on its date.
    Izpisrek1 *odpriBozicnico()
    {
        cn().execute("UPDATE datumobr SET TIP='D', opis='BOŽIČNICA'");
        cn().execute("UPDATE prometvp SET tipobracuna='D'");
        cn().execute("UPDATE prometp SET tipobracuna='D'");
        Izpisrek1 *w = odpri();
        if (!testpomoc::aktivirajPriUpravitelju(w))
            return nullptr;
        vpisi(w->Datumod, "31012024");
        return w;
    }
    // Clicks into a field, types over what it holds and leaves it with Tab, as an operator does. A click
    // into the field that has the focus already (the first of an active window) only puts the cursor
    // where it points, so the operator selects the whole text before typing over it.
    void vpisi(QWidget *polje, const QString &besedilo)
    {
        QTest::mouseClick(polje, Qt::LeftButton);
        polje->setFocus();
        QApplication::processEvents();
        if (auto *c = qobject_cast<QComboBox *>(polje)) {
            c->lineEdit()->selectAll();
            QTest::keyClick(c->lineEdit(), Qt::Key_Delete);
        } else if (auto *e = qobject_cast<QLineEdit *>(polje)) {
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        }
        QTest::keyClicks(testpomoc::kamTipke(), besedilo);
        QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Tab);
        QApplication::processEvents();
    }
    QStringList sporocila() const
    {
        QStringList out;
        for (const auto &z : sp::zgodovina())
            out << z.naslov + ": " + z.besedilo;
        return out;
    }
};

TEST_F(OknoRek1, OpensFromTheMenuFitsTheScreenAndReadsTheRunOfTheDate)
{
    Izpisrek1 *w = odpri();
    EXPECT_EQ(w->windowTitle(), "IZPIS REK1");
    EXPECT_LE(w->frameGeometry().width(), 1024);
    EXPECT_LE(w->frameGeometry().height(), 768);
    EXPECT_TRUE(w->Chkirek->isChecked());
    EXPECT_EQ(w->Procentprispevkov->text(), "100");
    EXPECT_EQ(w->VD->count(), 22);
    // A date without a run: empty payout dates, kind P and "1001" with two blanks.
    vpisi(w->Datumod, "28022024");
    EXPECT_FALSE(w->obracunNajden);
    EXPECT_EQ(w->vrstaObracuna, "P");
    EXPECT_EQ(w->VD->currentText(), "1001  ");
    // The run of the date.
    vpisi(w->Datumod, "31012024");
    EXPECT_TRUE(w->obracunNajden);
    EXPECT_EQ(w->mdatumizpl->displayText(), "10.02.2024");
    EXPECT_EQ(w->Mdatumpri->displayText(), "12.02.2024");
    EXPECT_EQ(w->VD->currentText(), "1001 januar");
    vpisi(w->Zap[0], "0001");
    EXPECT_EQ(w->NazivP[0]->text(), "Priimek0001 Ime");
    vpisi(w->strm[0], "100");
    EXPECT_EQ(w->Nazivstrm[0]->text(), "Uprava");
    QDir().mkpath(testpomoc::slike());
    EXPECT_TRUE(w->grab().save(testpomoc::slike() + "/Izpisrek1.png"));
}

TEST_F(OknoRek1, ReportParametersOfTheCommands)
{
    cn().execute("UPDATE sifzaposleni SET razmerje='Z' WHERE oznaka='0004'");
    oseba("A'B", "55555555");
    struct Primer {
        const char *ukaz, *zap0, *zap1, *strm0, *par1, *par6, *par9;
    } primeri[] = {
        {"Dodaj", "", "", "",
         "& (tipobracuna='A' or tipobracuna='P') and  datumo= datevalue('31.01.2024')  and  delavec<>'0004' ",
         "JANUAR  2024", "& true  and  datum= datevalue('31.01.2024')  and  delavec<>'0004' "},
        {"Command1", "0001", "0003", "100",
         "& (tipobracuna='A' or tipobracuna='P') and  datumo= datevalue('31.01.2024')  and  delavec>='0001' "
         "and  "
         "delavec<='0003'  and  delavec<>'0004'  and  nalog='100'   ",
         "JANUAR  2024",
         "& true  and  datum= datevalue('31.01.2024')  and  delavec>='0001' and  delavec<='0003'  and  "
         "delavec<>'0004'  and  nalog='100'   "},
        {"CMDxml", "A'B", "", "",
         "& (tipobracuna='A' or tipobracuna='P') and  datumo= datevalue('31.01.2024')  and  delavec='A''B'   "
         " and  "
         "delavec<>'0004' ",
         "   2024",
         "& true  and  datum= datevalue('31.01.2024')  and  delavec='A''B'    and  delavec<>'0004' "},
    };
    for (const Primer &p : primeri) {
        Izpisrek1 *w = odpri();
        vpisi(w->Datumod, "31012024");
        vpisi(w->Zap[0], QString::fromUtf8(p.zap0));
        vpisi(w->Zap[1], QString::fromUtf8(p.zap1));
        vpisi(w->strm[0], QString::fromUtf8(p.strm0));
        QTest::mouseClick(w->findChild<QPushButton *>(p.ukaz), Qt::LeftButton);
        QApplication::processEvents();
        const QVariantList par =
            QByteArray(p.ukaz) == "CMDxml" ? testpomoc::parametriXml() : testpomoc::parametriTiska();
        ASSERT_EQ(par.size(), 10) << p.ukaz;
        EXPECT_EQ(par[1].toString(), QString::fromUtf8(p.par1)) << p.ukaz;
        EXPECT_EQ(par[6].toString(), QString::fromUtf8(p.par6)) << p.ukaz;
        EXPECT_EQ(par[9].toString(), QString::fromUtf8(p.par9)) << p.ukaz;
        EXPECT_EQ(par[3].toString(), "10.02.2024");
        EXPECT_EQ(par[4].toString(), "& true ");
        EXPECT_EQ(par[7].toString(), "januar");
        EXPECT_EQ(par[8].toString(), "1");
        EXPECT_EQ(par[0].isValid(), QString(p.ukaz) != "CMDxml") << p.ukaz;
        ASSERT_TRUE(Izpisrek1::rsREK());
        EXPECT_EQ(Izpisrek1::rsREK()->fieldCount(), 243);
        if (QString(p.ukaz) == "CMDxml") {
            auto *x = static_cast<reporting::frmOXML *>(app::Okna::odprto("frmOXML"));
            ASSERT_TRUE(x);
            EXPECT_EQ(x->ImeIzpisa, "XML_iREK1");
            EXPECT_EQ(x->Rs0, Izpisrek1::rsREK());
            EXPECT_FALSE(Izpisrek1::rsREK()->value("ODIP1_N").isNull());
            EXPECT_TRUE(app::Okna::odprto("Izpisrek1")) << "the window stays open after the XML file";
            x->close();
            w->close();
        } else {
            EXPECT_EQ(testpomoc::imeTiska(), QString(p.ukaz) == "Dodaj" ? "POR_rek1" : "POR_rek1ana");
            EXPECT_EQ(testpomoc::tisk().izpis().Rs0, Izpisrek1::rsREK());
            EXPECT_FALSE(testpomoc::tisk().Command3->isVisible());
            EXPECT_EQ(Izpisrek1::rsREK()->recordCount(), QString(p.ukaz) == "Dodaj" ? 1 : 3);
            testpomoc::zapriTisk();
            QApplication::processEvents();
            EXPECT_FALSE(app::Okna::odprto("Izpisrek1") && app::Okna::odprto("Izpisrek1")->isVisible())
                << "the window closes after a print";
        }
    }
    // The blank income code of group 13 is the only message.
    for (const QString &m : sporocila())
        EXPECT_TRUE(m.startsWith("OPOZORILO!: ŠIFRA DOHODNINE (13)")) << m.toStdString();
}

// A record handed to a window is shared with it: the XML made, then "Dodaj" builds the next record
// (the print window), the print window closed, and "Zapiši" in the XML window still open writes the
// record it was handed; the print window likewise keeps its record while a later build replaces the
// REK-1 window's own.
TEST_F(OknoRek1, ARecordHandedToAWindowOutlivesALaterBuildInTheWindowThatHandedIt)
{
    session.potIzpisi = QDir::cleanPath(QStringLiteral(RV_TEST_DATA_DIR "/../../../reports")) + "/";
    Izpisrek1 *w = odpri();
    vpisi(w->Datumod, "31012024");
    QTest::mouseClick(w->CMDxml, Qt::LeftButton);
    QApplication::processEvents();
    auto *x = static_cast<reporting::frmOXML *>(app::Okna::odprto("frmOXML"));
    ASSERT_TRUE(x);
    const std::weak_ptr<db::Recordset> zaXml = Izpisrek1::rsREK();
    QTest::mouseClick(w->Dodaj, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_NE(Izpisrek1::rsREK(), zaXml.lock()) << "the print built a record of its own";
    testpomoc::zapriTisk();
    QApplication::processEvents();
    ASSERT_FALSE(zaXml.expired()) << "the XML window's record lives while the window shows it";
    EXPECT_EQ(x->Rs0, zaXml.lock());
    // "Zapiši" writes the file from the record it was handed.
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(x));
    vpisi(x->XMLpot, dir.path() + "/");
    const QString ime = x->XMLime->text();
    QTest::mouseClick(x->Commandtisk, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_GT(QFileInfo(dir.filePath(ime)).size(), 0) << ime.toStdString();
    EXPECT_TRUE(testpomoc::bytesOf(dir.filePath(ime)).contains("ODIP")) << "written from its record";
    frmBrowser::instance().close();
    if (app::Okna::odprto("frmOXML"))
        app::Okna::odprto("frmOXML")->close();
    QApplication::processEvents();

    // The print window: its record shown, then a new XML build in a REK-1 window opened again.
    w = odpri();
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
    vpisi(w->Datumod, "31012024");
    QTest::mouseClick(w->Dodaj, Qt::LeftButton);
    QApplication::processEvents();
    const std::weak_ptr<db::Recordset> prikazan = testpomoc::tisk().izpis().Rs0;
    ASSERT_FALSE(prikazan.expired());
    w = odpri();
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
    vpisi(w->Datumod, "31012024");
    QTest::mouseClick(w->CMDxml, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_NE(Izpisrek1::rsREK(), prikazan.lock());
    ASSERT_FALSE(prikazan.expired()) << "the print window's record lives while it shows it";
    EXPECT_EQ(testpomoc::tisk().izpis().Rs0, prikazan.lock());
    EXPECT_GT(prikazan.lock()->recordCount(), 0);
    if (app::Okna::odprto("frmOXML"))
        app::Okna::odprto("frmOXML")->close();
    w->close();
    testpomoc::zapriTisk();
    QApplication::processEvents();
    EXPECT_TRUE(prikazan.expired()) << "closed, the print window lets its record go";
}

// A second "Pripravi XML" while the XML window writes its file: the run being written reads its own
// record to its end (the file as an undisturbed write makes it), and the second run waits for it in
// the window, which stays open with it instead of closing.
TEST_F(OknoRek1, ASecondXmlRequestWhileTheFileIsWrittenWaitsForItsEnd)
{
    session.potIzpisi = QDir::cleanPath(QStringLiteral(RV_TEST_DATA_DIR "/../../../reports")) + "/";
    Izpisrek1 *w = odpri();
    vpisi(w->Datumod, "31012024");
    // Writes the file `ime` from the XML window the REK-1 window opens; `medPisanjem` runs at the
    // second turn of events inside the write.
    auto zapisi = [&](const QString &ime, const std::function<void()> &medPisanjem) {
        QTest::mouseClick(w->CMDxml, Qt::LeftButton);
        QApplication::processEvents();
        auto *x = static_cast<reporting::frmOXML *>(app::Okna::odprto("frmOXML"));
        EXPECT_TRUE(x);
        if (!x)
            return;
        ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(x));
        for (const auto &[polje, besedilo] :
             {std::pair{x->XMLpot, dir.path() + "/"}, std::pair{x->XMLime, ime}}) {
            QTest::mouseClick(polje, Qt::LeftButton);
            QTest::keyClick(polje, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(polje, besedilo);
        }
        int obratov = 0;
        QTimer med;
        QObject::connect(&med, &QTimer::timeout, [&] {
            if (++obratov == 2 && medPisanjem)
                medPisanjem();
        });
        med.start(0);
        QTest::mouseClick(x->Commandtisk, Qt::LeftButton);
        med.stop();
        QApplication::processEvents();
        EXPECT_GE(obratov, 2) << "the write let events through";
        frmBrowser::instance().close();
    };
    zapisi("MIRNO.XML", {});
    ASSERT_FALSE(app::Okna::odprto("frmOXML")) << "an undisturbed write closes the window";
    const QByteArray mirno = testpomoc::bytesOf(dir.filePath("MIRNO.XML"));
    ASSERT_GT(mirno.size(), 1000);

    // Two more requests while the file is written: each waits its turn, none is lost.
    std::weak_ptr<db::Recordset> prvi, drugi, tretji;
    zapisi("MOTENO.XML", [&] {
        prvi = Izpisrek1::rsREK();
        QTest::mouseClick(w->CMDxml, Qt::LeftButton);
        drugi = Izpisrek1::rsREK();
        QTest::mouseClick(w->CMDxml, Qt::LeftButton);
        tretji = Izpisrek1::rsREK();
    });
    ASSERT_NE(prvi.lock(), drugi.lock()) << "the second request built a record of its own";
    EXPECT_EQ(testpomoc::bytesOf(dir.filePath("MOTENO.XML")), mirno) << "the file is whole";
    auto *x = static_cast<reporting::frmOXML *>(app::Okna::odprto("frmOXML"));
    ASSERT_TRUE(x && x->isVisible()) << "the second request is not lost";
    EXPECT_EQ(x->Rs0, drugi.lock());
    EXPECT_TRUE(prvi.expired()) << "the first run's record went with its end";
    EXPECT_TRUE(x->Commandtisk->isEnabled());
    x->close();
    QApplication::processEvents();
    ASSERT_EQ(app::Okna::odprto("frmOXML"), x) << "closed, the window takes the run that waited";
    EXPECT_TRUE(x->isVisible());
    EXPECT_EQ(x->Rs0, tretji.lock());
    ASSERT_TRUE(x->Rs0);
    x->close();
    QApplication::processEvents();
    EXPECT_FALSE(app::Okna::odprto("frmOXML"));
    w->close();
    QApplication::processEvents();
}

// The program's end asked while a command lets events through (a build, a write): the command is
// cancelled through its own cancel, its window is not deleted under it and goes at its end, and the
// program ends after it, the operator told what ended how: cancelled only where the command stopped on
// its cancel.
struct KonecMedUkazom {
    const char *ime;
    // Readies the window whose command runs and returns it with the button that starts the command.
    std::function<std::pair<QWidget *, QAbstractButton *>(Izpisrek1 *)> pripravi;
    const char *opis;
    const char *izid = "prekinjeno";
};
const KonecMedUkazom konciMedUkazi[] = {
    // The form without its recipients' part looks at its cancel nowhere: built whole, it is told done.
    {"the REK-1 build after Dodaj",
     [](Izpisrek1 *w) {
         return std::pair<QWidget *, QAbstractButton *>{w, w->Dodaj};
     },
     "IZPIS REK1", "dokončano"},
    {"the REK-1 build for its XML",
     [](Izpisrek1 *w) {
         return std::pair<QWidget *, QAbstractButton *>{w, w->CMDxml};
     },
     "IZPIS REK1"},
    {"the XML window's write",
     [](Izpisrek1 *w) {
         QTest::mouseClick(w->CMDxml, Qt::LeftButton);
         testpomoc::pump();
         auto *x = static_cast<reporting::frmOXML *>(app::Okna::odprto("frmOXML"));
         EXPECT_TRUE(x);
         if (x) {
             x->XMLpot->setText(QDir::tempPath() + "/");
             x->XMLime->setText("KONEC_MED.XML");
         }
         return std::pair<QWidget *, QAbstractButton *>{x, x ? x->Commandtisk : nullptr};
     },
     "Zapis v XML formatu"},
};

class KonecProgramaMedUkazom : public OknoRek1, public ::testing::WithParamInterface<int>
{
};

TEST_P(KonecProgramaMedUkazom, TheCommandIsCancelledItsWindowGoesAtItsEndAndTheProgramEndsAfterIt)
{
    const KonecMedUkazom &p = konciMedUkazi[GetParam()];
    session.potIzpisi = QDir::cleanPath(QStringLiteral(RV_TEST_DATA_DIR "/../../../reports")) + "/";
    Izpisrek1 *w = odpri();
    vpisi(w->Datumod, "31012024");
    const auto [okno, gumb] = p.pripravi(w);
    ASSERT_TRUE(okno && gumb);
    QFile::remove(QDir::tempPath() + "/KONEC_MED.XML");
    sp::pocistiZgodovino();
    // "Konec" chosen at the second turn of events inside the command.
    testpomoc::konecMedUkazom({okno, [gumb] { QTest::mouseClick(gumb, Qt::LeftButton); }, 2}, ended);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(app::Okna::odprto("Izpisrek1"));
    EXPECT_FALSE(QFile::exists(QDir::tempPath() + "/KONEC_MED.XML")) << "the cancelled write left no file";
    EXPECT_TRUE(sporocila().contains("Konec: Program se zapira. Ukazi, ki so še tekli:\r" + QString(p.opis) +
                                     ": " + QString::fromUtf8(p.izid)))
        << qPrintable(sporocila().join("\n"));
}

INSTANTIATE_TEST_SUITE_P(Ukazi, KonecProgramaMedUkazom, ::testing::Range(0, int(std::size(konciMedUkazi))),
                         [](const ::testing::TestParamInfo<int> &i) {
                             return std::string(i.param == 0   ? "Rek1Dodaj"
                                                : i.param == 1 ? "Rek1Xml"
                                                               : "ZapisXml");
                         });

// The printed return reads as the form: every box with its label under the
// form's sections, the amounts right-aligned in one column, on one page, and
// no placeholder or bare box code on paper.
TEST_F(OknoRek1, ThePrintedReturnReadsAsTheForm)
{
    Izpisrek1 *w = odpri();
    vpisi(w->Datumod, "31012024");
    QTest::mouseClick(w->Dodaj, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(Izpisrek1::rsREK());
    const QVariantList par = testpomoc::tisk().izpis().PAR;
    testpomoc::zapriTisk();

    QDir().mkpath(testpomoc::slike());
    const QString pdf = testpomoc::slike() + "/POR_rek1.pdf";
    const QStringList strani =
        testpomoc::izpisVPdf(session, "POR_rek1", par, dir.path(), pdf, Izpisrek1::rsREK().get());
    ASSERT_EQ(strani.size(), 1) << "as few pages as the form";
    EXPECT_TRUE(testpomoc::prvaStranVSliko(pdf, testpomoc::slike() + "/POR_rek1.png"));
    const QString t = strani[0];
    EXPECT_FALSE(t.contains(u'#')) << t.toStdString();
    EXPECT_FALSE(QRegularExpression("\\ba\\d{3}[a-eD]?\\b").match(t).hasMatch()) << t.toStdString();

    const auto vrstice = testpomoc::vrsticePdf(pdf);
    const auto vrstica = [&](const QString &sifra) -> const testpomoc::VrsticaPdf * {
        for (const auto &v : vrstice)
            if (!v.besede.isEmpty() && v.besede.first().besedilo == sifra)
                return &v;
        return nullptr;
    };
    // Sections in the form's order, each box under its section with its label.
    const struct {
        const char *sifra, *oznaka;
    } polja[] = {
        {"015", "Neto izplačilo"},
        {"101", "Plače in nadomestila plač"},
        {"108", "Bonitete"},
        {"124", "Plače invalidov nad kvoto (vrstica 124)"},
        {"201", "Davčna osnova – prvi delodajalec"},
        {"301", "Osnova za prispevke"},
        {"405", "Akontacija dohodnine skupaj"},
        {"501", "Pokojninsko in invalidsko zavarovanje"},
        {"507", "Prispevki delojemalca skupaj"},
        {"606", "Prispevki delodajalca skupaj"},
        {"802", "Število oseb in premije"},
    };
    for (const auto &p : polja) {
        const auto *v = vrstica(p.sifra);
        ASSERT_TRUE(v) << p.sifra;
        EXPECT_TRUE(v->besedilo().startsWith(QString(p.sifra) + " " + QString::fromUtf8(p.oznaka)))
            << v->besedilo().toStdString();
    }
    double prejsnji = 0;
    for (const char *naslov : {"I.", "II.", "III.", "IV.", "V.", "VI.", "VII.", "VIII.", "IX."}) {
        const auto *v = vrstica(naslov);
        ASSERT_TRUE(v) << naslov;
        EXPECT_GT(v->y, prejsnji) << naslov;
        prejsnji = v->y;
    }
    // The amount of every box ends at one right edge, whatever its label's length.
    const QRegularExpression znesek("^-?[\\d.]+,\\d\\d$");
    QList<double> desno;
    QStringList katere;
    for (const auto &v : vrstice) {
        const QString sifra = v.besede.isEmpty() ? QString() : v.besede.first().besedilo;
        if (!QRegularExpression("^[1-8]\\d\\dD?$").match(sifra).hasMatch() && sifra != "015")
            continue;
        // The contribution tables' rows end in their paid amount (d), the counted rows in their amount (b).
        const QString polje = "a" + sifra + (sifra.startsWith('8') ? "b" : sifra.front() >= '5' ? "d" : "");
        // A box the builder leaves without a value stays blank, as on the form.
        if (Izpisrek1::rsREK()->value(polje).isNull())
            continue;
        ASSERT_TRUE(znesek.match(v.besede.last().besedilo).hasMatch()) << v.besedilo().toStdString();
        desno << v.besede.last().desno;
        katere << sifra;
    }
    EXPECT_GE(desno.size(), 50) << katere.join(' ').toStdString();
    for (qsizetype i = 1; i < desno.size(); ++i)
        EXPECT_NEAR(desno[i], desno[0], 0.5) << katere[i].toStdString();
    // The net pay of the run is where the form has it.
    EXPECT_EQ(vrstica("015")->besede.last().besedilo,
              zubs::formatAmount(zubs::vZnesek(Izpisrek1::rsREK()->value("a015"))));
}

TEST_F(OknoRek1, HolidayRunAndOldReturn)
{
    cn().execute("UPDATE datumobr SET TIP='R', opis=NULL");
    Izpisrek1 *w = odpri();
    vpisi(w->Datumod, "31012024");
    EXPECT_EQ(w->VD->currentText(), "1090 ");
    w->Chkirek->setChecked(false);
    QTest::mouseClick(w->Dodaj, Qt::LeftButton);
    EXPECT_EQ(testpomoc::parametriTiska()[1].toString(),
              "& tipobracuna='R' and  datumo= datevalue('31.01.2024') ");
    EXPECT_EQ(testpomoc::parametriTiska()[9].toString(), "& false  and  datum= datevalue('31.01.2024') ");
    EXPECT_EQ(testpomoc::parametriTiska()[7].toString(), "REGRES");
    EXPECT_EQ(Izpisrek1::rsREK()->fieldCount(), 155);
    testpomoc::zapriTisk();

    w = odpri();
    vpisi(w->Datumod, "31012024");
    vpisi(w->Zap[0], "0001");
    QTest::mouseClick(w->stari, Qt::LeftButton);
    const QVariantList &par = testpomoc::parametriTiska();
    ASSERT_EQ(par.size(), 8);
    EXPECT_EQ(par[1].toString(), "& true  and  datumo= datevalue('31.01.2024')  and  delavec='0001'   ");
    EXPECT_EQ(par[3].toDate(), QDate(2024, 2, 10));
    EXPECT_EQ(par[6].toString(), "JANUAR  2024");
    EXPECT_EQ(par[7].toString(), "REGRES");
    EXPECT_EQ(testpomoc::imeTiska(), "POR_rek_2004");
    EXPECT_EQ(Izpisrek1::rsREK()->fieldCount(), 6);
}

TEST_F(OknoRek1, CorrectionWithoutLinkedDocumentIsRefused)
{
    Izpisrek1 *w = odpri();
    vpisi(w->Datumod, "31012024");
    Izpisrek1::rsREK().reset();
    w->xmltip->setEditText("A");
    QTest::mouseClick(w->CMDxml, Qt::LeftButton);
    EXPECT_EQ(sporocila(),
              QStringList({"Opozorilo: Izbrali ste popravek dokumenta, Vezni dokument je obvezen!"}));
    EXPECT_FALSE(Izpisrek1::rsREK());
    EXPECT_FALSE(app::Okna::odprto("frmOXML"));
}

// A run of kind D (a Christmas bonus): the window presets no kind of income for it, and iREK's XML,
// whose kind of income comes from the list alone, is refused while the list is empty or blank, before
// anything is built or handed to the XML window (so no file is written); the operator's pick from the
// list makes it. The return of the old form takes its kind from the run and is made as before.
TEST_F(OknoRek1, AnIrekXmlWithoutAKindOfIncomeIsRefusedNamingTheField)
{
    Izpisrek1 *w = odpriBozicnico();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->vrstaObracuna, "D");
    EXPECT_EQ(w->VD->currentText(), "") << "no preset for a run of kind D";
    const struct {
        const char *vd; // typed into the list's box; nullptr: the first of the list picked by the arrow
        bool irek, zavrnjen;
        const char *a010XML;
    } primeri[] = {
        {"", true, true, ""},           {"   ", true, true, ""},       {"", false, false, "1001"},
        {nullptr, true, false, "1001"}, {"1102", true, false, "1102"},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(std::string(p.vd ? p.vd : "(picked)") + (p.irek ? " iREK" : " REK-1"));
        if (p.vd) {
            vpisi(w->VD, QString::fromLatin1(p.vd));
        } else {
            vpisi(w->VD, "");
            w->VD->setFocus();
            QTest::keyClick(w->VD, Qt::Key_Down);
            EXPECT_EQ(w->VD->currentText(), "1001 PLAČA");
        }
        if (w->Chkirek->isChecked() != p.irek)
            QTest::mouseClick(w->Chkirek, Qt::LeftButton, {}, QPoint(8, w->Chkirek->height() / 2));
        ASSERT_EQ(w->Chkirek->isChecked(), p.irek);
        Izpisrek1::rsREK().reset();
        sp::pocistiZgodovino();
        QTest::mouseClick(w->CMDxml, Qt::LeftButton);
        QApplication::processEvents();
        auto *x = static_cast<reporting::frmOXML *>(app::Okna::odprto("frmOXML"));
        if (p.zavrnjen) {
            EXPECT_EQ(sporocila(), QStringList({"Opozorilo: Vrsta dohodka je obvezna!\r\nIzberite vrsto "
                                                "dohodka s seznama \"Vrsta dohodka\"."}));
            EXPECT_FALSE(x);
            EXPECT_FALSE(Izpisrek1::rsREK()) << "nothing built";
            EXPECT_TRUE(QApplication::focusWidget() == w->VD ||
                        QApplication::focusWidget() == w->VD->lineEdit());
            EXPECT_TRUE(w->VD->currentText().trimmed().isEmpty()) << "nothing filled in for the operator";
            EXPECT_TRUE(QDir(dir.path())
                            .entryList(QDir::Files | QDir::Hidden)
                            .filter("xml", Qt::CaseInsensitive)
                            .isEmpty());
        } else {
            EXPECT_TRUE(sporocila().filter("Vrsta dohodka").isEmpty())
                << sporocila().join("\n").toStdString();
            ASSERT_TRUE(x);
            ASSERT_TRUE(x->Rs0);
            EXPECT_EQ(x->Rs0->text("a010XML"), QString::fromLatin1(p.a010XML));
            x->close();
            QApplication::processEvents();
            ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
        }
    }
}

// The operator's pick of a kind of income stays through the commands that use it: a second XML of
// the same return, or its print after the XML, needs no second pick. The window's buttons go off while
// a command runs; the focus that leaves the pressed button then passes through no field, so the date's
// check (which re-reads the run and presets the kind again) runs only when the operator leaves it.
TEST_F(OknoRek1, TheKindOfIncomePickedStaysThroughTheCommands)
{
    Izpisrek1 *w = odpriBozicnico();
    ASSERT_TRUE(w);
    vpisi(w->VD, "1102");
    ASSERT_TRUE(w->Chkirek->isChecked());
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE("XML " + std::to_string(i));
        sp::pocistiZgodovino();
        Izpisrek1::rsREK().reset();
        QTest::mouseClick(w->CMDxml, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(sporocila().filter("Vrsta dohodka").isEmpty()) << sporocila().join("\n").toStdString();
        auto *x = static_cast<reporting::frmOXML *>(app::Okna::odprto("frmOXML"));
        ASSERT_TRUE(x);
        ASSERT_TRUE(x->Rs0);
        EXPECT_EQ(x->Rs0->text("a010XML"), "1102");
        x->close();
        QApplication::processEvents();
        ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
        EXPECT_EQ(w->VD->currentText(), "1102");
        EXPECT_EQ(QApplication::focusWidget(), w->CMDxml) << "the focus is back on the button pressed";
    }
    // Leaving the date itself still re-reads the run, as a new date must.
    vpisi(w->Datumod, "31012024");
    EXPECT_EQ(w->VD->currentText(), "");
}

// A box shown during the XML command (here the notice of a correction) really takes the focus, and the
// window is activated again when it goes, as a window manager activates it. The focus then lands in no
// field, and the date's check runs only for a date changed: the kind of income picked stays for the next
// XML (of a run of kind D, none would be preset and the XML refused; of a salary run, "1001" would
// replace the pick and the return carry the wrong boxes). After each command the focus is on the button.
TEST_F(OknoRek1, TheKindOfIncomePickedStaysThroughABoxThatTakesTheFocus)
{
    struct Primer {
        const char *tip, *vrsta;
    } primeri[] = {{"D", "1102"}, {"P", "1091"}};
    for (const Primer &p : primeri) {
        SCOPED_TRACE(std::string("run of kind ") + p.tip);
        cn().execute("UPDATE datumobr SET TIP=?", {QString::fromLatin1(p.tip)});
        cn().execute("UPDATE prometvp SET tipobracuna=?", {QString::fromLatin1(p.tip)});
        cn().execute("UPDATE prometp SET tipobracuna=?", {QString::fromLatin1(p.tip)});
        Izpisrek1 *w = odpri();
        const QPointer<Izpisrek1> ziv(w);
        ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
        vpisi(w->Datumod, "31012024");
        vpisi(w->VD, p.vrsta);
        const QString vrsta = w->VD->currentText();
        ASSERT_TRUE(vrsta.startsWith(p.vrsta)) << vrsta.toStdString();
        vpisi(w->xmltip, "D");
        vpisi(w->xmlVdok, "12345");
        // Every box shown is answered by its button once it has the focus, as the operator sees it; as it
        // goes, the window is activated again, as a window manager activates it (at once: the command
        // goes on meanwhile).
        sp::ponastaviScenarij();
        QStringList prikazano;
        QTimer odgovori;
        QObject::connect(&odgovori, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !testpomoc::jeAktivno(box))
                return;
            prikazano << box->text();
            if (QAbstractButton *b = box->buttons().value(0))
                QTest::mouseClick(b, Qt::LeftButton);
            // Offscreen no window manager activates the window again once its box is gone.
            if (!testpomoc::sUpraviteljemOken() && !box->isVisible() && ziv &&
                QApplication::activeWindow() != ziv)
                QApplication::setActiveWindow(ziv);
        });
        odgovori.start(20);
        for (int i = 1; i <= 2; ++i) {
            SCOPED_TRACE("XML " + std::to_string(i));
            sp::pocistiZgodovino();
            prikazano.clear();
            Izpisrek1::rsREK().reset();
            QTest::mouseClick(w->CMDxml, Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_EQ(prikazano.value(0), "Izbrali ste popravek dokumenta.") << "shown as a real box";
            EXPECT_TRUE(sporocila().filter("Vrsta dohodka").isEmpty())
                << sporocila().join("\n").toStdString();
            auto *x = static_cast<reporting::frmOXML *>(app::Okna::odprto("frmOXML"));
            ASSERT_TRUE(x);
            ASSERT_TRUE(x->Rs0);
            EXPECT_EQ(x->Rs0->text("a010XML"), p.vrsta);
            EXPECT_EQ(x->Rs0->text("XMLTIP"), "D");
            x->close();
            QApplication::processEvents();
            ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
            EXPECT_EQ(w->VD->currentText(), vrsta);
            EXPECT_EQ(QApplication::focusWidget(), w->CMDxml) << "the focus is where the operator left it";
        }
        odgovori.stop();
        sp::nastaviScenarij({[](const sp::Zahteva &) { return int(sp::Ok); }, {}});
        w->close();
        testpomoc::pump();
        EXPECT_FALSE(ziv);
    }
}

// Every opening of the window starts as a first filing: after a correction, the window closed and
// opened again from the menu forgets the kind of document and the linked document (and takes the
// individual part again), so the next month's return is filed as a first filing.
TEST_F(OknoRek1, EveryOpeningStartsAsAFirstFiling)
{
    const QString feb = QStringLiteral("2024-02-29");
    cn().execute("INSERT INTO datumobr (datumo, TIP, opis, datumi, datump) VALUES (?, 'P', 'februar', "
                 "'2024-03-11', '2024-03-12')",
                 {feb});
    placa("0001", "10", 1100, 0, "P", "10", feb);
    vrstaP("0001", "99", "5", 1100, 176, 0, 16, "N", feb);
    Izpisrek1 *w = odpri();
    QPointer<Izpisrek1> ziv(w);
    vpisi(w->Datumod, "31012024");
    vpisi(w->xmltip, "D");
    vpisi(w->xmlVdok, "12345");
    QTest::mouseClick(w->CMDxml, Qt::LeftButton);
    testpomoc::pump();
    auto *x = static_cast<reporting::frmOXML *>(app::Okna::odprto("frmOXML"));
    ASSERT_TRUE(x && x->Rs0);
    EXPECT_EQ(x->Rs0->text("XMLTIP"), "D");
    EXPECT_EQ(x->Rs0->text("XMLVDOK"), "12345");
    x->close();
    QTest::mouseClick(w->Chkirek, Qt::LeftButton);
    ASSERT_FALSE(w->Chkirek->isChecked());
    // Closed by the operator, the window goes; the menu then opens it anew.
    QTest::keyClick(w, Qt::Key_Escape);
    testpomoc::pump();
    EXPECT_FALSE(ziv);
    w = odpri();
    ziv = w;
    EXPECT_EQ(w->xmltip->currentText(), "O");
    EXPECT_EQ(w->xmlVdok->text(), "");
    EXPECT_TRUE(w->Chkirek->isChecked());
    vpisi(w->Datumod, "29022024");
    sp::pocistiZgodovino();
    Izpisrek1::rsREK().reset();
    QTest::mouseClick(w->CMDxml, Qt::LeftButton);
    testpomoc::pump();
    EXPECT_TRUE(sporocila().filter("popravek").isEmpty()) << sporocila().join("\n").toStdString();
    x = static_cast<reporting::frmOXML *>(app::Okna::odprto("frmOXML"));
    ASSERT_TRUE(x && x->Rs0);
    EXPECT_EQ(x->Rs0->text("XMLTIP"), "O");
    EXPECT_EQ(x->Rs0->text("XMLVDOK"), "");
    EXPECT_EQ(x->Parametri.value(6).toString(), "   2024");
}

// In the same open window, after January was filed as a correction, the run date of another month
// starts a first filing: "Tip dokumenta" O and no linked document, on the screen and in the XML. A run
// date of the same month keeps what the operator set for the correction.
TEST_F(OknoRek1, ARunDateOfAnotherMonthStartsAFirstFiling)
{
    const struct {
        const char *datum, *iso, *tip, *vezni;
    } primeri[] = {
        {"29022024", "2024-02-29", "O", ""},
        {"31012025", "2025-01-31", "O", ""},
        {"15012024", "2024-01-15", "A", "12345678901"},
    };
    for (const auto &c : primeri) {
        SCOPED_TRACE(c.datum);
        const QString iso = QString::fromLatin1(c.iso);
        cn().execute(
            "INSERT INTO datumobr (datumo, TIP, opis, datumi, datump) VALUES (?, 'P', 'drugi', ?, ?)",
            {iso, iso, iso});
        placa("0001", "10", 1100, 0, "P", "10", iso);
        vrstaP("0001", "99", "5", 1100, 176, 0, 16, "N", iso);
        Izpisrek1 *w = odpri();
        const QPointer<Izpisrek1> ziv(w);
        vpisi(w->Datumod, "31012024");
        vpisi(w->xmltip, "A");
        vpisi(w->xmlVdok, "12345678901");
        QTest::mouseClick(w->CMDxml, Qt::LeftButton);
        testpomoc::pump();
        auto *x = static_cast<reporting::frmOXML *>(app::Okna::odprto("frmOXML"));
        ASSERT_TRUE(x && x->Rs0);
        EXPECT_EQ(x->Rs0->text("XMLTIP"), "A");
        EXPECT_EQ(x->Rs0->text("XMLVDOK"), "12345678901");
        x->close();
        testpomoc::pump();
        ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
        vpisi(w->Datumod, QString::fromLatin1(c.datum));
        EXPECT_EQ(w->VD->currentText(), "1001 drugi");
        EXPECT_EQ(w->xmltip->currentText(), c.tip);
        EXPECT_EQ(w->xmlVdok->text(), c.vezni);
        sp::pocistiZgodovino();
        Izpisrek1::rsREK().reset();
        QTest::mouseClick(w->CMDxml, Qt::LeftButton);
        testpomoc::pump();
        EXPECT_EQ(sporocila().filter("popravek").isEmpty(), *c.vezni == 0)
            << sporocila().join("\n").toStdString();
        x = static_cast<reporting::frmOXML *>(app::Okna::odprto("frmOXML"));
        ASSERT_TRUE(x && x->Rs0);
        EXPECT_EQ(x->Rs0->text("XMLTIP"), c.tip);
        EXPECT_EQ(x->Rs0->text("XMLVDOK"), c.vezni);
        x->close();
        w->close();
        testpomoc::pump();
        EXPECT_FALSE(ziv);
    }
}

// The program's end while a built return waits in the XML window, not yet written, asks before it
// drops it: "Ne" keeps the program and the return as it was; "Da" ends the program without the file.
TEST_F(OknoRek1, TheProgramsEndAsksBeforeDroppingAReturnNotYetWritten)
{
    bool konec = false;
    app::nastaviKonecPrograma([&konec] { konec = true; });
    struct Ponastavi {
        ~Ponastavi() { app::ponastaviKonecPrograma(); }
    } ponastavi;
    session.potIzpisi = QDir::cleanPath(QStringLiteral(RV_TEST_DATA_DIR "/../../../reports")) + "/";
    Izpisrek1 *w = odpri();
    vpisi(w->Datumod, "31012024");
    QTest::mouseClick(w->CMDxml, Qt::LeftButton);
    testpomoc::pump();
    const QPointer<reporting::frmOXML> x = static_cast<reporting::frmOXML *>(app::Okna::odprto("frmOXML"));
    ASSERT_TRUE(x && x->Rs0);
    const std::shared_ptr<db::Recordset> zapis = x->Rs0;
    const QString ime = x->XMLime->text().trimmed();
    ASSERT_FALSE(ime.isEmpty());
    for (const int odgovor : {int(sp::Ne), int(sp::Da)}) {
        SCOPED_TRACE(odgovor == sp::Da ? "Da" : "Ne");
        sp::pocistiZgodovino();
        sp::nastaviScenarij({[odgovor](const sp::Zahteva &) { return odgovor; }, {}});
        EXPECT_EQ(zub::izhod(), odgovor == sp::Da);
        testpomoc::pump();
        ASSERT_EQ(sp::zgodovina().size(), 1) << sporocila().join("\n").toStdString();
        const sp::Zahteva z = sp::zgodovina().first();
        EXPECT_EQ(z.naslov, "Zapis v XML formatu");
        EXPECT_EQ(z.besedilo,
                  "Podatki za datoteko XML " + ime +
                      " so pripravljeni, datoteka pa še ni zapisana.\rKončam program brez zapisa?");
        EXPECT_EQ(z.gumbi & 7, sp::DaNe);
        EXPECT_TRUE(z.gumbi & sp::Nevarno);
        if (odgovor == sp::Ne) {
            EXPECT_FALSE(konec);
            ASSERT_TRUE(x);
            EXPECT_TRUE(x->isVisible());
            EXPECT_EQ(x->Rs0, zapis);
        }
    }
    EXPECT_TRUE(konec);
    EXPECT_FALSE(x);
}

TEST_F(OknoRek1, CancelledIndividualPartHandsNothingOn)
{
    Izpisrek1 *w = odpri();
    vpisi(w->Datumod, "31012024");
    // "Prekini" pressed as soon as the progress window shows.
    int klicev = 0;
    {
        const testpomoc::ObNapredku pritisni([&](Frmstatus &st) {
            if (++klicev == 1)
                QMetaObject::invokeMethod(
                    &st, [&st] { st.Command1->click(); }, Qt::QueuedConnection);
        });
        QTest::mouseClick(w->CMDxml, Qt::LeftButton);
    }
    EXPECT_EQ(klicev, 1);
    EXPECT_FALSE(app::Okna::odprto("frmOXML"));
    EXPECT_TRUE(sporocila().contains("Opozorilo: Priprava je bila prekinjena, obrazec ni bil izdelan."))
        << sporocila().join("\n").toStdString();
}

// Two jobs at once in two windows: the XML window mails its file through a transport that takes the
// message and hangs, and meanwhile a REK-1 build runs in the REK-1 window. Each keeps its own progress
// window and its own "Prekini": the first job's window stays shown through the second and stops the
// first when pressed, a press in the first is not undone by the second's start, and the second's
// press stops only the second.
TEST_F(OknoRek1, AJobStartedInAnotherWindowLeavesTheFirstJobsProgressAndCancelAlone)
{
    session.potIzpisi = QDir::cleanPath(QStringLiteral(RV_TEST_DATA_DIR "/../../../reports")) + "/";
    if (session.potIni.isEmpty())
        session.potIni = dir.filePath("rv.ini");
    const QString visi = dir.filePath("visi");
    const QString prenos = dir.filePath("visi.sh");
    {
        QFile f(prenos);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\ncat > /dev/null\ntouch \"$(dirname \"$0\")/visi\"\nsleep 600 &\nwait\n");
    }
    QFile::setPermissions(prenos, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    RWINI1::pisiIniNiz("PROGRAM", "sendmail", session.potIni, prenos);
    const QString posiljanje = QStringLiteral("Pošiljanje po E pošti");
    const QString prevzeto = QStringLiteral(
        "Zapis v XML formatu: Poštni prenos je sporočilo prevzel, ni pa potrdil, da ga je poslal (pošiljanje "
        "je preklicano). Preden ga pošljete znova, preverite, ali je prispelo.");
    const QString drugiPrekinjen =
        QStringLiteral("Opozorilo: Priprava je bila prekinjena, obrazec ni bil izdelan.");
    struct Primer {
        const char *ime;
        bool prekiniPrvega;  // "Prekini" of the mail pressed before the build starts
        bool prekiniDrugega; // "Prekini" of the build pressed as soon as its window shows
    };
    const Primer primeri[] = {
        {"the build runs to its end meanwhile", false, false},
        {"the build is cancelled meanwhile", false, true},
        {"the mail is cancelled, then the build runs", true, false},
    };
    for (const Primer &pr : primeri) {
        SCOPED_TRACE(pr.ime);
        QFile::remove(visi);
        sp::pocistiZgodovino();
        QPointer<Izpisrek1> w = odpri();
        vpisi(w->Datumod, "31012024");
        QTest::mouseClick(w->CMDxml, Qt::LeftButton);
        QApplication::processEvents();
        QPointer<reporting::frmOXML> x = static_cast<reporting::frmOXML *>(app::Okna::odprto("frmOXML"));
        ASSERT_TRUE(x);
        ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(x));
        QTest::mouseClick(x->XMLpot, Qt::LeftButton);
        QTest::keyClick(x->XMLpot, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(x->XMLpot, dir.path() + "/");
        QTest::mouseClick(x->Check1, Qt::LeftButton);
        QTest::mouseClick(x->Eposta, Qt::LeftButton);
        QTest::keyClicks(x->Eposta, "davki@primer.si");

        bool drugiTekel = false, prviVidenPoDrugem = false;
        QStringList okna; // the captions of the progress windows the build opened
        QTimer gleda;
        QObject::connect(&gleda, &QTimer::timeout, [&] {
            Frmstatus *prvo = testpomoc::napredek(posiljanje);
            if (drugiTekel || !QFile::exists(visi) || !prvo)
                return;
            drugiTekel = true;
            if (pr.prekiniPrvega)
                QTest::mouseClick(prvo->Command1, Qt::LeftButton);
            {
                // The second job, started and ended while the first one waits.
                const testpomoc::ObNapredku ob([&](Frmstatus &st) {
                    if (st.windowTitle() == posiljanje)
                        return;
                    okna << st.windowTitle();
                    if (pr.prekiniDrugega)
                        QMetaObject::invokeMethod(
                            &st, [&st] { QTest::mouseClick(st.Command1, Qt::LeftButton); },
                            Qt::QueuedConnection);
                });
                QApplication::setActiveWindow(w);
                QTest::mouseClick(w->Command1, Qt::LeftButton);
            }
            // The first job's window is still shown, with its own "Prekini".
            prvo = testpomoc::napredek(posiljanje);
            prviVidenPoDrugem = prvo != nullptr;
            if (prvo && !pr.prekiniPrvega)
                QTest::mouseClick(prvo->Command1, Qt::LeftButton);
        });
        gleda.start(50);
        QTest::mouseClick(x->Commandtisk, Qt::LeftButton);
        gleda.stop();
        QApplication::processEvents();
        const QStringList sporocila = this->sporocila();
        EXPECT_TRUE(drugiTekel);
        EXPECT_EQ(okna, QStringList{"Priprava analitičnih podatkov "});
        EXPECT_EQ(prviVidenPoDrugem, !pr.prekiniPrvega);
        // The first job ends by its own cancel: the transport had taken the message.
        EXPECT_TRUE(sporocila.contains(prevzeto)) << sporocila.join("\n").toStdString();
        EXPECT_EQ(sporocila.contains(drugiPrekinjen), pr.prekiniDrugega)
            << sporocila.join("\n").toStdString();
        // The build that ran to its end handed its return to the print window.
        EXPECT_EQ(testpomoc::tiskViden(), !pr.prekiniDrugega);
        EXPECT_EQ(testpomoc::napredek(), nullptr);
        if (testpomoc::tiskViden())
            testpomoc::zapriTisk();
        if (x)
            x->close();
        if (w)
            w->close();
        QApplication::processEvents();
    }
}

TEST_F(OknoRek1, NoRunOnTheDate)
{
    Izpisrek1 *w = odpri();
    vpisi(w->Datumod, "28022024");
    QTest::mouseClick(w->Dodaj, Qt::LeftButton);
    EXPECT_EQ(sporocila(), QStringList({"Napaka: Na ta datum ni obračuna!"}));
    EXPECT_TRUE(app::Okna::odprto("Izpisrek1"));
}

// A run date typed in a short form into the masked box ("310124" shows as "31.01.24", "3101" as "31.01.")
// is completed as the window completes it and reads the run of that date.
TEST_F(OknoRek1, AShortRunDateReadsTheRunOfTheDateItNames)
{
    const QString leto = QString::number(QDate::currentDate().year());
    const struct {
        const char *vneseno;
        QString datum;
        bool najden;
    } primeri[] = {{"310124", "31.01.2024", true}, {"3101", "31.01." + leto, leto == "2024"}};
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.vneseno);
        Izpisrek1 *w = odpri();
        vpisi(w->Datumod, p.vneseno);
        EXPECT_NE(QApplication::focusWidget(), w->Datumod) << "the date is taken and the focus goes on";
        EXPECT_EQ(w->Datumod->displayText(), p.datum);
        EXPECT_EQ(w->obracunNajden, p.najden);
        if (p.najden) {
            EXPECT_EQ(w->mdatumizpl->displayText(), "10.02.2024");
        }
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(OknoRek1, RangeFieldsAndTheirPickList)
{
    oseba("0010", "10101010");
    Izpisrek1 *w = odpri();
    // An upper bound below the lower one keeps the focus; texts compare character by character.
    vpisi(w->Zap[0], "0010");
    vpisi(w->Zap[1], "0005");
    QApplication::processEvents();
    EXPECT_TRUE(w->Zap[1]->hasFocus());
    vpisi(w->Zap[1], "0010");
    QApplication::processEvents();
    EXPECT_FALSE(w->Zap[1]->hasFocus());
    // An unknown employee keeps the focus too; emptying the lower bound disables the upper one.
    vpisi(w->Zap[0], "9999");
    QApplication::processEvents();
    EXPECT_TRUE(w->Zap[0]->hasFocus());
    vpisi(w->Zap[0], "");
    EXPECT_FALSE(w->Zap[1]->isEnabled());
    EXPECT_EQ(w->NazivP[0]->text(), "");
    // Down arrow opens the cost-centre list at the first code not below the typed one.
    QTest::mouseClick(w->strm[0], Qt::LeftButton);
    w->strm[0]->setFocus();
    w->strm[0]->setEditText("150");
    QTest::keyClick(w->strm[0]->lineEdit(), Qt::Key_Down);
    GridR &g = GridR::instance();
    ASSERT_TRUE(g.isVisible());
    ASSERT_TRUE(g.rs);
    EXPECT_EQ(g.rs->text("nalog"), "200");
    EXPECT_EQ(w->strm[0]->currentText(), "200");
    g.close();
}

TEST_F(OknoRek1, ACommaBecomesAPointAndALetterInThePartBecomesOne)
{
    Izpisrek1 *w = odpri();
    QTest::mouseClick(w->Procentprispevkov, Qt::LeftButton);
    w->Procentprispevkov->selectAll();
    QTest::keyClicks(w->Procentprispevkov, "50,5");
    EXPECT_EQ(w->Procentprispevkov->text(), "50.5");
    vpisi(w->izplacilo, "x");
    EXPECT_EQ(w->izplacilo->text(), "1");
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w->Dodaj);
}

TEST_F(OknoRek1, ACumulativeStartDateCoversEveryRunUpToTheDate)
{
    Izpisrek1 *w = odpri();
    vpisi(w->Datumod, "31012024");
    // The hidden field holds a date only when the window memory restores one.
    w->Datumkum->setText("01.01.2024");
    w->Chkirek->setChecked(false);
    QTest::mouseClick(w->Dodaj, Qt::LeftButton);
    EXPECT_EQ(testpomoc::parametriTiska()[1].toString(),
              "& (tipobracuna='A' or tipobracuna='P') and  datumo>= datevalue('01.01.2024') "
              "and  datumo<= datevalue('31.01.2024') ");
    EXPECT_EQ(testpomoc::parametriTiska()[9].toString(),
              "& true  and  datum>= datevalue('01.01.2024') and  datum<= datevalue('31.01.2024') ");
    // The lines of the range are those of the one run here.
    EXPECT_EQ(Izpisrek1::rsREK()->money("a101"), Money::fromInt(2695));
}

} // namespace
