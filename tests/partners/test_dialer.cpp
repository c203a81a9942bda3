// The dialer window driven as an operator drives it, over a simulated modem.

#include "DialerFixture.h"
#include "Prijava.h"
#include "nastavi.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

using partners::DIALER;
using testsupport::DialerFixture;
namespace sp = rv::sporocilo;

namespace
{

QString t8(const char *s)
{
    return QString::fromUtf8(s);
}

using Dialer = DialerFixture;

TEST(PretvoriStevilko, DialStringsAsTheNumbersAreWritten)
{
    struct P {
        const char *omrezna, *mednarodna, *stevilka, *rezultat;
    };
    partners::NastavitveKlica n;
    n.Klic_lokalno = "0,";
    for (const P &p : std::initializer_list<P>{
             {"01", "386", "(01) 234 5678", "0, 234 5678"},
             {"01", "386", "01/234 5678", "0,234 5678"},
             {"1", "386", "+386(1) 2345678", "0, 2345678"},
             {"1", "386", "+386 (1) 2345678", "0,386 , 2345678"},
             {"1", "386", "+43(1)234", "0,43,234"},
             {"1", "386", "+386 41 123", "0,386 41 123"},
             {"01", "386", "041 123 456 int. 12", "0,041 123 456"},
             {"01", "386", "(02) 333", "0,02 333"},
             {"01", "386", " a ", "A"},
             {"01", "386", "A", "A"},
             {"01", "386", "tel.", "0,"},
             {"01", "386", "", "0,"},
             {"01", "386", "04-1.2", "0,0412"},
         }) {
        SCOPED_TRACE(p.stevilka);
        n.Klic_omrezna = p.omrezna;
        n.Klic_mednarodna = p.mednarodna;
        EXPECT_EQ(partners::Pretvori_stevilko(t8(p.stevilka), n), t8(p.rezultat));
    }
}

TEST_F(Dialer, LoadsTheSettingsAndPreselectsTheTelephoningDevice)
{
    klicIni("IOTEL=9\r\nTIP_DATOTEKE=WAV\r\n");
    DIALER &w = odpriDialer();
    EXPECT_EQ(w.windowTitle(), "TELEFONSKI TAJNIK");
    EXPECT_EQ(w.listio->count(), 7);
    EXPECT_EQ(w.listio->currentText(), t8("zvočna kartica"));
    EXPECT_EQ(w.Mzadnjaenota, 6);
    EXPECT_EQ(w.N().MFTIP, "GSM"); // the command file is read after the settings
    EXPECT_EQ(w.N().stUkazov(), 29);
    EXPECT_TRUE(w.Option1[0]->isChecked());
    EXPECT_TRUE(w.Dnevnik->isChecked());
    EXPECT_EQ(w.sirinaTwip(), 8300);
    prilega(w);
    for (const auto &[iotel, besedilo] :
         std::initializer_list<std::pair<int, const char *>>{{9, "zvočna kartica"},
                                                             {6, "Slušalke/zvočnik in mikrofon"},
                                                             {7, "Slušalke/zvočnik in mikrofon"},
                                                             {3, "Mikrofon"},
                                                             {0, "Telefonska linija"}}) {
        w.N().Klic_iotel = qint16(iotel);
        w.TEL_ENOTA();
        EXPECT_EQ(w.listio->currentText(), t8(besedilo)) << iotel;
    }
}

TEST_F(Dialer, TheButtonsPerDeviceInAndOutsideACall)
{
    DIALER &w = odpriDialer();
    // dial, hide, cancel, play, record
    struct P {
        int polozaj;
        bool klic;
        const char *gumbi;
    };
    for (const P &p : std::initializer_list<P>{{0, false, "11000"},
                                               {1, false, "01111"},
                                               {2, false, "01110"},
                                               {3, false, "01101"},
                                               {4, false, "11010"},
                                               {5, false, "11011"},
                                               {6, false, "01111"},
                                               {0, true, "01111"},
                                               {1, true, "01111"},
                                               {3, true, "01101"},
                                               {4, true, "01111"},
                                               {6, true, "01111"}}) {
        w.modem().Mklic = p.klic;
        izberiEnoto(w, p.polozaj);
        w.listio_Click();
        const QString s = QString("%1%2%3%4%5")
                              .arg(int(w.Toolbar1Gumb[0]->isEnabled()))
                              .arg(int(w.Toolbar1Gumb[1]->isEnabled()))
                              .arg(int(w.Toolbar1Gumb[2]->isEnabled()))
                              .arg(int(w.Toolbar2Gumb[0]->isEnabled()))
                              .arg(int(w.Toolbar2Gumb[2]->isEnabled()));
        EXPECT_EQ(s, p.gumbi) << p.polozaj << " " << p.klic;
    }
    w.modem().Mklic = false;
    EXPECT_TRUE(sim.vse.isEmpty());
}

TEST_F(Dialer, ASwitchOfDeviceDuringACallTellsTheModem)
{
    DIALER &w = odpriDialer();
    izberiEnoto(w, 2);
    EXPECT_TRUE(sim.vse.isEmpty()); // outside a call nothing is sent
    ASSERT_TRUE(w.modem().odpriPort().opravljeno());
    w.modem().Mklic = true;
    izberiEnoto(w, 4);
    EXPECT_EQ(sim.ukazi, (QList<QByteArray>{"AT+VLS=14", "AT+VPO"}));
    EXPECT_EQ(w.Status->text(), t8("Telefonska linija in zvočnik OK"));
    sim.ukazi.clear();
    w.listio_Click(); // the same device again
    izberiEnoto(w, 3);
    EXPECT_TRUE(sim.ukazi.isEmpty());
    EXPECT_EQ(w.Status->text(), "Mikrofon ");
    izberiEnoto(w, 6);
    EXPECT_EQ(sim.ukazi, QList<QByteArray>{"AT+VLS=9A"});
    w.modem().Mklic = false;
}

TEST_F(Dialer, TheMessageFileNameGetsTheExtension)
{
    DIALER &w = odpriDialer();
    struct P {
        const char *tip, *vnos, *rezultat;
    };
    for (const P &p : std::initializer_list<P>{{"GSM", "pozdrav", "pozdrav.GSM"},
                                               {"GSM", "a.b", "a.b"},
                                               {"GSM", "", ".GSM"},
                                               {"", "ime", "ime."}}) {
        w.N().MFTIP = p.tip;
        QTest::mouseClick(w.TextDAT, Qt::LeftButton);
        w.TextDAT->selectAll();
        QTest::keyClick(w.TextDAT, Qt::Key_Delete);
        QTest::keyClicks(w.TextDAT, p.vnos);
        QTest::mouseClick(w.STEVILKA, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(w.TextDAT->text(), p.rezultat);
        EXPECT_EQ(w.OUTDAT, p.rezultat);
    }
    klik(w.Option1[1]);
    EXPECT_EQ(w.TextDAT->text(), "");
    testsupport::pisiDatoteko(dir.filePath("in/KLIC1.GSM"), "x");
    klik(w.Option1[0]);
    klik(w.Option1[1]);
    ASSERT_EQ(w.File1->count(), 1);
    QTest::mouseClick(w.File1->viewport(), Qt::LeftButton, {},
                      w.File1->visualItemRect(w.File1->item(0)).center());
    EXPECT_EQ(w.TextDAT->text(), "KLIC1.GSM");
    EXPECT_EQ(w.INDAT, "KLIC1.GSM");
    // A folder that is not there lists nothing.
    w.N().Klic_outdir = dir.filePath("ni");
    klik(w.Option1[0]);
    EXPECT_EQ(w.File1->count(), 0);
}

TEST_F(Dialer, TheLogCheckBoxWidensAndNarrowsTheWindow)
{
    DIALER &w = odpriDialer();
    // A window manager carries out a resize when it answers: the width is waited for.
    const auto sirina = [&w](int twip) {
        return QTest::qWaitFor([&w, twip] { return w.sirinaTwip() == twip; });
    };
    klik(w.Dnevnik);
    EXPECT_TRUE(sirina(5000)) << w.sirinaTwip();
    EXPECT_FALSE(w.monitor->isVisible());
    EXPECT_FALSE(w.brisi->isVisible());
    klik(w.Dnevnik);
    EXPECT_TRUE(sirina(8300)) << w.sirinaTwip();
    EXPECT_TRUE(w.monitor->isVisible());
    EXPECT_TRUE(w.brisi->isEnabled());
}

TEST_F(Dialer, ClosingAnIdleWindowClosesThePort)
{
    QPointer<DIALER> w = &odpriDialer();
    ASSERT_TRUE(w->modem().odpriPort().opravljeno());
    w->zapri->trigger();
    testpomoc::pump();
    EXPECT_FALSE(w);
}

TEST_F(Dialer, TheHideButtonOutsideACallKeepsTheWindowAndItsSettings)
{
    DIALER &w = odpriDialer();
    klik(w.Toolbar1Gumb[1]);
    EXPECT_FALSE(w.isVisible());
    klicIni("PONOVITEV=5\r\n");
    EXPECT_EQ(app::Okna::odpri("DIALER"), &w);
    EXPECT_EQ(w.N().Klic_ponovitev, 1); // not read again while the window stays loaded
}

TEST_F(Dialer, EnterStartsNothingWithoutANumberOrWithTheMicrophone)
{
    DIALER &w = odpriDialer();
    QTest::mouseClick(w.STEVILKA, Qt::LeftButton);
    QTest::keyClicks(w.STEVILKA, "   ");
    QTest::keyClick(w.STEVILKA, Qt::Key_Return);
    izberiEnoto(w, 3);
    w.STEVILKA->setText("0123");
    QTest::mouseClick(w.STEVILKA, Qt::LeftButton);
    QTest::keyClick(w.STEVILKA, Qt::Key_Return);
    testpomoc::pump();
    EXPECT_TRUE(sim.vse.isEmpty());
    EXPECT_FALSE(w.modem().Mklic);
}

// --- calls -----------------------------------------------------------------

class DialerKlic : public DialerFixture
{
protected:
    // The modem's talk only: the company's databases are not asked.
    void SetUp() override
    {
        DialerFixture::SetUp();
        testsupport::NacinSqlServer::suitaBrezStavkov();
    }
    DIALER &pripravi(const QString &stevilka = "0123")
    {
        DIALER &w = odpriDialer();
        w.Lfirma->setText(" Banka d.d. ");
        w.Loseba->setText("Ana, , Bor");
        w.STEVILKA->setText(stevilka);
        return w;
    }
    void klici(DIALER &w)
    {
        QTest::mouseClick(w.STEVILKA, Qt::LeftButton);
        QTest::keyClick(w.STEVILKA, Qt::Key_Return);
        testpomoc::pump();
    }
    int stevilo(const QString &s) const { return int(statusi.count(s)); }
    QByteArray dial() const { return "ATDP0123"; }
};

TEST_F(DialerKlic, NoAnswerEndsAfterOneAttemptAndTheLogIsExact)
{
    klicIni("PONOVITEV=3\r\n");
    DIALER &w = pripravi();
    sim.odgovor(dial(), {{"\r\nNO ANSWER\r\n", 0}});
    const QString prej = w.Status->text();
    klici(w);
    EXPECT_EQ(sim.ukazi.count(dial()), 1);
    EXPECT_EQ(stevilo("NI ODGOVORA"), 1);
    EXPECT_TRUE(statusi.contains(t8("kličem - 0123")));
    EXPECT_EQ(w.Status->text(), prej);
    EXPECT_EQ(sim.ukazi.mid(6), (QList<QByteArray>{"AT+VRA=5", "AT+VLS=1", dial(), "ATH"}));
    const QStringList v = w.dnevnik().split("\r\n");
    ASSERT_EQ(v.size(), 7) << w.dnevnik().toStdString();
    EXPECT_EQ(v.at(0), "");
    const QLocale loc;
    EXPECT_TRUE(v.at(1).startsWith(loc.toString(QDate::currentDate(), QLocale::ShortFormat) + " - "))
        << v.at(1).toStdString();
    EXPECT_TRUE(v.at(1).endsWith(t8(" Št.: 0123")));
    EXPECT_EQ(v.mid(2), (QStringList{"Banka d.d.", "Ana, , Bor", "Zveza ni bila vzpostavljena.  ",
                                     QString(59, '-'), ""}));
    EXPECT_EQ(w.Mtrajanje, " ");
    EXPECT_FALSE(w.modem().portOdprt());
    EXPECT_FALSE(w.modem().Mklic);
    EXPECT_TRUE(w.Toolbar1Gumb[0]->isEnabled());
    EXPECT_TRUE(w.isVisible());
}

TEST_F(DialerKlic, ABusyLineIsDialledAgainAfterTheCountdown)
{
    klicIni("PONOVITEV=3\r\nPONOVNI_KLIC=2\r\nZVOK=0\r\nNACIN=T\r\nLOKALNO=0\r\n");
    DIALER &w = pripravi("00123");
    sim.odgovor("ATDT00123", {{"\r\nBUSY\r\n", 0}});
    klici(w);
    EXPECT_EQ(sim.ukazi.count("ATDT00123"), 3);
    EXPECT_EQ(sim.ukazi.count("ATM0"), 1);
    EXPECT_EQ(stevilo("ZASEDENO"), 3);
    EXPECT_GE(stevilo(t8("Ponovni klic čez 2s")), 3);
    EXPECT_GE(stevilo(t8("Ponovni klic čez 1s")), 3);
    EXPECT_EQ(w.dnevnik().count("Zveza ni bila vzpostavljena."), 3);
    EXPECT_EQ(sim.ukazi.count("ATH"), 3);
}

TEST_F(DialerKlic, ACancelInTheCountdownEndsTheCallAndStaysSet)
{
    klicIni("PONOVITEV=3\r\nPONOVNI_KLIC=30\r\n");
    DIALER &w = pripravi();
    sim.odgovor(dial(), {{"\r\nBUSY\r\n", 0}});
    QObject::connect(&w, &DIALER::statusSpremenjen, &w, [&w](const QString &s) {
        if (s.startsWith(t8("Ponovni klic")) && w.Toolbar1Gumb[1]->isEnabled())
            QTimer::singleShot(0, w.Toolbar1Gumb[1], &QToolButton::click);
    });
    klici(w);
    EXPECT_LT(ura.ms(), 5000); // not the thirty seconds of the countdown
    EXPECT_EQ(sim.ukazi.count(dial()), 1);
    EXPECT_TRUE(w.modem().Mprekini);
    EXPECT_FALSE(w.modem().Mskrij);
    EXPECT_TRUE(w.isVisible());
}

TEST_F(DialerKlic, TheNumberAIsAnsweredWithATA)
{
    DIALER &w = pripravi("a");
    sim.odgovor("ATA", {{"\r\nNO ANSWER\r\n", 0}});
    klici(w);
    EXPECT_TRUE(sim.ukazi.contains("ATA"));
    EXPECT_FALSE(sim.ukazi.contains(dial()));
}

TEST_F(DialerKlic, NoAttemptsDialNothing)
{
    klicIni("PONOVITEV=0\r\n");
    DIALER &w = pripravi();
    klici(w);
    EXPECT_FALSE(sim.ukazi.contains(dial()));
    const QStringList v = w.dnevnik().split("\r\n");
    EXPECT_EQ(v.mid(2), (QStringList{"Banka d.d.", "Ana, , Bor", QString(59, '-'), ""}));
}

TEST_F(DialerKlic, AConnectedCallEndsAtItsTimeLimit)
{
    klicIni("PREKINITEV=1\r\n");
    DIALER &w = pripravi();
    sim.odgovor(dial(), {{"\r\nVCON\r\n", 0}});
    klici(w);
    EXPECT_EQ(stevilo("PRIKINITEV ZVEZE"), 1);
    EXPECT_TRUE(statusi.contains("00:00:01"));
    EXPECT_TRUE(w.Mtrajanje.startsWith("00:00:0")) << w.Mtrajanje.toStdString();
    EXPECT_TRUE(w.dnevnik().contains("Trajanje zveze: " + w.Mtrajanje + "\r\n"));
}

TEST_F(DialerKlic, ABusyToneInAConnectedCallEndsItAsBusy)
{
    DIALER &w = pripravi();
    sim.odgovor(dial(), {{"\r\nVCON\r\n\x10"
                          "b",
                          0}});
    klici(w);
    EXPECT_EQ(stevilo("ZASEDENO"), 1);
    EXPECT_EQ(w.Mtrajanje, " ");
    EXPECT_TRUE(w.dnevnik().contains("<b>"));
    EXPECT_TRUE(w.dnevnik().contains("Zveza ni bila vzpostavljena."));
}

TEST_F(DialerKlic, AutoplayTwiceThenARecordingOfTheCaller)
{
    klicIni("AUTOPLAY=2\r\n");
    testsupport::pisiDatoteko(dir.filePath("out/OUT.GSM"), "pozdrav");
    DIALER &w = pripravi();
    w.setProperty("OUTDAT", "OUT.GSM");
    w.setProperty("INDAT", "IN.GSM");
    klik(w.Check1);
    klik(w.Check2);
    sim.odgovor(dial(), {{"\r\nVCON\r\n", 0}});
    sim.sprejemGlasu << "AT+VTX";
    sim.oddajaGlasu << "AT+VRX";
    sim.odgovor("AT+VRX", {{"\r\nCONNECT\r\n", 0}});
    sim.posnetek = QByteArray(500, 'g');
    klici(w);
    ASSERT_EQ(sim.glasovi.size(), 2);
    EXPECT_EQ(sim.glasovi.at(0), QByteArray("pozdrav\x10\x03"));
    EXPECT_EQ(datoteka("in/IN.GSM"), QByteArray(500, 'g') + "\x10s\x10\x03\r\nVCON\r\n");
    EXPECT_FALSE(w.Check1->isChecked());
    EXPECT_FALSE(w.Check2->isChecked());
    EXPECT_TRUE(w.dnevnik().contains(t8("Predvajanje: ") + dir.filePath("out/OUT.GSM") + "\r\n"));
    EXPECT_TRUE(w.dnevnik().contains(t8("Snemanje: ") + dir.filePath("in/IN.GSM") + "\r\n"));
    EXPECT_TRUE(sim.ukazi.contains("AT+VTS=1"));
    EXPECT_TRUE(sim.ukazi.contains("AT+VTS=2"));
    EXPECT_EQ(sim.ukazi.last(), "ATH");
    EXPECT_NE(w.Mtrajanje, " ");
}

TEST_F(DialerKlic, ScreenshotDuringACall)
{
    DIALER &w = pripravi();
    w.List1->addItem("01 234 56 78");
    sim.odgovor(dial(), {{"\r\nVCON\r\n", 0}});
    bool posneto = false;
    QObject::connect(&w, &DIALER::statusSpremenjen, &w, [&](const QString &s) {
        if (!posneto && s == "00:00:01") {
            posneto = true;
            posnetek(w, "DIALER");
            w.modem().Mprekini = true;
        }
    });
    klici(w);
    EXPECT_TRUE(posneto);
}

TEST_F(DialerKlic, ClosingTheProgramDuringACallWaitsForTheCallToReturn)
{
    DIALER &w = pripravi();
    QPointer<DIALER> p = &w;
    sim.odgovor(dial(), {{"\r\nVCON\r\n", 0}});
    QList<rv::ui::PoselOkna::Stanje> stanja;
    QObject::connect(&w, &DIALER::statusSpremenjen, &w, [&stanja](const QString &s) {
        if (s == "00:00:01")
            QTimer::singleShot(0, [&stanja] {
                app::Okna::zapriVse([&stanja](const rv::ui::PoselOkna::Stanje &t) { stanja << t; });
            });
    });
    klici(w);
    EXPECT_EQ(sim.ukazi.last(), "ATH");
    testpomoc::pump();
    EXPECT_FALSE(p);
    // The call was cut by the window's cancel: told as such, once it had returned.
    ASSERT_EQ(stanja.size(), 1);
    EXPECT_TRUE(stanja[0].prekinjen);
}

// The operator's "Zapri" during a call: its helper stops the call as its cancel does (hung up), the window
// is not deleted under it and closes at the call's end.
TEST_F(DialerKlic, ClosingTheWindowDuringACallStopsItAndClosesAtItsEnd)
{
    DIALER &w = pripravi();
    QPointer<DIALER> p = &w;
    sim.odgovor(dial(), {{"\r\nVCON\r\n", 0}});
    bool zaprto = false, zivMed = false;
    QObject::connect(&w, &DIALER::statusSpremenjen, &w, [&](const QString &s) {
        if (s != "00:00:01" || zaprto)
            return;
        zaprto = true;
        QTimer::singleShot(0, [&] {
            p->zapri->trigger();
            zivMed = !p.isNull() && p->modem().Mprekini && p->modem().Mstopplay;
        });
    });
    klici(w);
    ASSERT_TRUE(zaprto);
    EXPECT_TRUE(zivMed) << "stopped, not deleted under its call";
    EXPECT_EQ(sim.ukazi.last(), "ATH");
    testpomoc::pump();
    EXPECT_FALSE(p) << "closed at the call's end";
}

// The program's end asked while a busy line is being hung up: the cancel it raises is not lost to the
// countdown's start, so the line is not dialled again and the call is told as cut.
TEST_F(DialerKlic, ClosingTheProgramDuringAHangUpDialsNoMore)
{
    klicIni("PONOVITEV=3\r\nPONOVNI_KLIC=2\r\n");
    DIALER &w = pripravi();
    QPointer<DIALER> p = &w;
    sim.odgovor(dial(), {{"\r\nBUSY\r\n", 0}});
    sim.odgovor("ATH", {{"\r\nOK\r\n", 200}});
    QList<rv::ui::PoselOkna::Stanje> stanja;
    bool zaprto = false;
    QTimer med;
    QObject::connect(&med, &QTimer::timeout, [&] {
        if (zaprto || !sim.ukazi.contains("ATH"))
            return;
        zaprto = true;
        app::Okna::zapriVse([&stanja](const rv::ui::PoselOkna::Stanje &t) { stanja << t; });
    });
    med.start(0);
    klici(w);
    med.stop();
    ASSERT_TRUE(zaprto);
    EXPECT_EQ(sim.ukazi.count(dial()), 1);
    testpomoc::pump();
    EXPECT_FALSE(p);
    ASSERT_EQ(stanja.size(), 1);
    EXPECT_TRUE(stanja[0].prekinjen);
}

// The program's end ("Konec") asked during a call: the call is stopped through its own cancel and hung
// up, the window is not deleted under it and goes at its end, the program ends after it, and the
// operator is told the call was stopped.
TEST_F(DialerKlic, TheProgramsEndDuringACallStopsItAndTellsSo)
{
    bool ended = false;
    app::nastaviKonecPrograma([&ended] { ended = true; });
    struct Ponastavi {
        ~Ponastavi() { app::ponastaviKonecPrograma(); }
    } ponastavi;
    DIALER &w = pripravi();
    const QPointer<DIALER> p = &w;
    sim.odgovor(dial(), {{"\r\nVCON\r\n", 0}});
    bool vprasano = false, zivMed = false, konecMed = true;
    QObject::connect(&w, &DIALER::statusSpremenjen, &w, [&](const QString &s) {
        if (s != "00:00:01" || vprasano)
            return;
        vprasano = true;
        QTimer::singleShot(0, [&] {
            zub::izhod();
            zivMed = !p.isNull();
            konecMed = ended;
        });
    });
    rv::sporocilo::pocistiZgodovino();
    klici(w);
    ASSERT_TRUE(vprasano);
    EXPECT_TRUE(zivMed) << "not deleted under its call";
    EXPECT_FALSE(konecMed) << "the program waits for the call";
    EXPECT_EQ(sim.ukazi.last(), "ATH");
    testpomoc::pump();
    EXPECT_TRUE(p.isNull()) << "the window went at the call's end";
    EXPECT_TRUE(ended);
    const QStringList b = testpomoc::besedilaSporocil();
    ASSERT_FALSE(b.isEmpty());
    EXPECT_EQ(b.last(), "Program se zapira. Ukazi, ki so še tekli:\rTELEFONSKI TAJNIK: prekinjeno")
        << qPrintable(b.join("\n"));
}

// --- messages --------------------------------------------------------------

class DialerSporocila : public DialerFixture
{
protected:
    // The modem's talk only: the company's databases are not asked.
    void SetUp() override
    {
        DialerFixture::SetUp();
        testsupport::NacinSqlServer::suitaBrezStavkov();
    }
    DIALER &pripravi(int enota)
    {
        DIALER &w = odpriDialer();
        izberiEnoto(w, enota);
        sim.sprejemGlasu << "AT+VTX";
        sim.oddajaGlasu << "AT+VRX";
        sim.odgovor("AT+VTX", {{"\r\nCONNECT\r\n", 0}});
        sim.odgovor("AT+VRX", {{"\r\nCONNECT\r\n", 0}});
        return w;
    }
    void ime(DIALER &w, const QString &t)
    {
        QTest::mouseClick(w.TextDAT, Qt::LeftButton);
        w.TextDAT->selectAll();
        QTest::keyClicks(w.TextDAT, t);
        QTest::mouseClick(w.STEVILKA, Qt::LeftButton);
    }
    static QByteArray sporocilo(int n)
    {
        QByteArray b;
        for (int i = 0; i < n; ++i)
            b += char(i % 251 == 16 ? 17 : i % 251);
        return b;
    }
};

TEST_F(DialerSporocila, TheEndMarkIsAddedOnlyWhenMissing)
{
    for (const QByteArray &s : {QByteArray("abc"), QByteArray("abc\x10\x03")}) {
        DIALER &w = pripravi(2);
        testsupport::pisiDatoteko(dir.filePath("out/OUT.GSM"), s);
        ime(w, "OUT.GSM");
        sim.vse.clear();
        sim.glasovi.clear();
        klik(w.Toolbar2Gumb[0]);
        ASSERT_EQ(sim.glasovi.size(), 1);
        EXPECT_EQ(sim.glasovi.at(0), QByteArray("abc\x10\x03"));
        EXPECT_EQ(sim.vse.contains("abc\x10\x03\n"), s == "abc");
        EXPECT_TRUE(sim.ukazi.contains("AT+VLS=3")); // IO2 for the headset
        EXPECT_EQ(sim.ukazi.last(), "ATH");
        EXPECT_EQ(w.Status->text(), "PRIPRAVLJEN");
        EXPECT_FALSE(w.modem().portOdprt());
        w.close();
        testpomoc::pump();
    }
}

TEST_F(DialerSporocila, AMessageLargerThanTheBufferArrivesWhole)
{
    DIALER &w = pripravi(1);
    QByteArray s = sporocilo(30000);
    s[100] = 0x11;
    s[101] = 0x13;
    s[200] = 0x10;
    s[201] = 0x10;
    testsupport::pisiDatoteko(dir.filePath("out/OUT.GSM"), s);
    ime(w, "OUT.GSM");
    sim.omejiBranje(100000);
    klik(w.Toolbar2Gumb[0]);
    ASSERT_EQ(sim.glasovi.size(), 1);
    EXPECT_EQ(sim.glasovi.at(0).size(), s.size() + 2);
    EXPECT_EQ(sim.glasovi.at(0), s + "\x10\x03");
    EXPECT_EQ(w.modem().linija().prag(), 0);
    EXPECT_FALSE(w.PBar->isVisible());
}

TEST_F(DialerSporocila, StopSendsTheStopCodesAtTheNextSendEvent)
{
    DIALER &w = pripravi(1);
    const QByteArray s = sporocilo(40000);
    testsupport::pisiDatoteko(dir.filePath("out/OUT.GSM"), s);
    ime(w, "OUT.GSM");
    sim.omejiBranje(100000);
    QObject::connect(&w, &DIALER::statusSpremenjen, &w, [&w](const QString &t) {
        if (t == "40003" && w.Toolbar2Gumb[1]->isEnabled())
            klik(w.Toolbar2Gumb[1]);
    });
    klik(w.Toolbar2Gumb[0]);
    ASSERT_EQ(sim.glasovi.size(), 1);
    EXPECT_TRUE(sim.glasovi.at(0).endsWith("\x10!"));
    EXPECT_LT(sim.glasovi.at(0).size(), s.size());
    EXPECT_TRUE(statusi.contains("STOP"));
}

TEST_F(DialerSporocila, TouchTonesDuringPlayback)
{
    struct P {
        char ton;
        bool check3;
        bool stop;
        bool check1, check2;
    };
    for (const P &p : std::initializer_list<P>{{'0', false, true, true, false},
                                               {'*', true, true, false, true},
                                               {'#', true, true, true, false},
                                               {'*', false, false, true, false}}) {
        SCOPED_TRACE(p.ton);
        DIALER &w = pripravi(1);
        testsupport::pisiDatoteko(dir.filePath("out/OUT.GSM"), sporocilo(30000));
        ime(w, "OUT.GSM");
        sim.omejiBranje(400000);
        w.Check1->setChecked(true);
        w.Check2->setChecked(false);
        w.Check3->setChecked(p.check3);
        sim.glasovi.clear();
        sim.odgovor("AT+VTX", {{"\r\nCONNECT\r\n", 0}});
        const QByteArray ton = QByteArray("\x10", 1) + p.ton;
        // The tone comes once the playback's loop shows its first position.
        const auto povezava = QObject::connect(&w, &DIALER::statusSpremenjen, &w,
                                               [this, ton, poslan = false](const QString &t) mutable {
                                                   if (t == "1" && !poslan) {
                                                       poslan = true;
                                                       sim.poslji(ton);
                                                   }
                                               });
        klik(w.Toolbar2Gumb[0]);
        ASSERT_EQ(sim.glasovi.size(), 1);
        EXPECT_EQ(sim.glasovi.at(0).endsWith("\x10!"), p.stop);
        EXPECT_EQ(w.Check1->isChecked(), p.check1);
        EXPECT_EQ(w.Check2->isChecked(), p.check2);
        EXPECT_EQ(w.modem().Mtoni, QString(QChar(p.ton)));
        QObject::disconnect(povezava);
        w.close();
        testpomoc::pump();
    }
}

TEST_F(DialerSporocila, ARecordingEndsAtSilenceNotAtADoubledDle)
{
    DIALER &w = pripravi(3);
    klik(w.Option1[1]);
    ime(w, "posnetek");
    EXPECT_EQ(w.TextDAT->text(), "posnetek.GSM");
    sim.posnetek = QByteArray(300, 'a') + "\x10\x10s" + QByteArray(300, 'b') + "\x10#";
    klik(w.Toolbar2Gumb[2]);
    EXPECT_EQ(datoteka("in/posnetek.GSM"), sim.posnetek + "\x10s\x10\x03\r\nVCON\r\n");
    EXPECT_TRUE(sim.ukazi.contains("AT+VLS=4")); // IO3 for the microphone
    const qsizetype r = sim.ukazi.indexOf("AT+VRI");
    ASSERT_GE(r, 0);
    EXPECT_EQ(sim.ukazi.mid(r), (QList<QByteArray>{"AT+VRI", "AT+VRX", "AT+VRE"}));
    EXPECT_EQ(w.modem().Mtoni, "#");
    EXPECT_EQ(w.Status->text(), "PRIPRAVLJEN");
    EXPECT_EQ(w.Msporocilo, datoteka("in/posnetek.GSM"));
}

TEST_F(DialerSporocila, ARecordingWithoutSilenceEndsAtItsTimeLimit)
{
    klicIni("MAXCAS=1\r\n");
    DIALER &w = pripravi(3);
    klik(w.Option1[1]);
    ime(w, "IN.GSM");
    sim.posnetek = QByteArray(200, 'a');
    sim.konecPosnetka.clear();
    QElapsedTimer t;
    t.start();
    klik(w.Toolbar2Gumb[2]);
    EXPECT_EQ(datoteka("in/IN.GSM"), QByteArray(200, 'a') + "\x10\x03\r\nVCON\r\n");
    EXPECT_TRUE(sim.vse.contains("\x10!"));
}

TEST_F(DialerSporocila, AnEmptyNameRecordsNothing)
{
    DIALER &w = pripravi(3);
    w.TextDAT->clear();
    klik(w.Toolbar2Gumb[2]);
    EXPECT_TRUE(sim.vse.isEmpty());
    w.TextDAT->setText(" ");
    klik(w.Toolbar2Gumb[2]);
    EXPECT_TRUE(sim.vse.isEmpty());
}

TEST_F(DialerSporocila, AFileThatCannotBeReadPlaysNothingOfTheLastMessage)
{
    DIALER &w = pripravi(2);
    w.Msporocilo = "zadnji posnetek klicatelja";
    ime(w, "NI.GSM");
    klik(w.Toolbar2Gumb[0]);
    EXPECT_TRUE(w.Msporocilo.isEmpty());
    EXPECT_FALSE(sim.ukazi.contains("AT+VTX"));
    EXPECT_FALSE(sim.vse.contains("posnetek"));
    EXPECT_EQ(w.Status->text(), t8("Datoteke %1 ni mogoče prebrati.").arg(dir.filePath("out/NI.GSM")));
}

TEST_F(DialerSporocila, AFailedWriteOfARecordingIsReported)
{
    DIALER &w = pripravi(3);
    klik(w.Option1[1]);
    QDir().mkpath(dir.filePath("in/MAPA.GSM"));
    ime(w, "MAPA.GSM");
    sim.posnetek = QByteArray(100, 'a');
    klik(w.Toolbar2Gumb[2]);
    const QString napaka =
        t8("NAPAKA: posnetka ni mogoče zapisati v datoteko %1.").arg(dir.filePath("in/MAPA.GSM"));
    EXPECT_EQ(w.Status->text(), napaka);
    EXPECT_TRUE(w.dnevnik().contains(napaka));
    EXPECT_TRUE(QFileInfo(dir.filePath("in/MAPA.GSM")).isDir());
    // A recording over an existing file replaces it.
    testsupport::pisiDatoteko(dir.filePath("in/STARO.GSM"), "staro");
    ime(w, "STARO.GSM");
    klik(w.Toolbar2Gumb[2]);
    EXPECT_TRUE(datoteka("in/STARO.GSM").startsWith(QByteArray(100, 'a')));
}

TEST_F(DialerSporocila, PlayingFromTheMicrophoneOutsideACallDoesNothing)
{
    DIALER &w = pripravi(3);
    w.gumb_play();
    EXPECT_TRUE(sim.vse.isEmpty());
}

// --- the settings dialog -----------------------------------------------------

TEST_F(Dialer, TheSettingsDialogStoresTheFieldsAndWritesTheFile)
{
    klicIni("PORT=2\r\nIOTEL=9\r\nOMREZNA_SKUPINA=01\r\nNACIN=T\r\n");
    DIALER &w = odpriDialer();
    w.nastavitve->trigger();
    auto *d = qobject_cast<partners::nastavi *>(app::Okna::odprto("nastavi"));
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(testpomoc::pocakajOkno(d));
    EXPECT_EQ(d->windowTitle(), "NASTAVITVE");
    EXPECT_EQ(d->Combo1->currentText(), "COM1"); // MODEM.DEF names port 1
    EXPECT_EQ(d->listio1->currentText(), t8("Slušalke/zvočnik in mikrofon"));
    EXPECT_TRUE(d->Option1->isChecked());
    EXPECT_EQ(d->Omrezna->text(), "01");
    prilega(*d);
    posnetek(*d, "nastavi");
    d->Combo1->setCurrentIndex(1);
    QTest::mouseClick(d->Omrezna, Qt::LeftButton);
    d->Omrezna->selectAll();
    QTest::keyClicks(d->Omrezna, " 02 ");
    QTest::mouseClick(d->Ponovitev, Qt::LeftButton);
    d->Ponovitev->selectAll();
    QTest::keyClicks(d->Ponovitev, "3");
    QTest::mouseClick(d->Vcakaj, Qt::LeftButton);
    d->Vcakaj->selectAll();
    QTest::keyClicks(d->Vcakaj, "75");
    klik(d->ok);
    testpomoc::pump();
    EXPECT_EQ(app::Okna::odprto("nastavi"), nullptr);
    const partners::NastavitveKlica &n = partners::nastavitveKlica();
    EXPECT_EQ(n.MPORT, 2);
    EXPECT_EQ(n.Klic_iotel, 6);
    EXPECT_EQ(n.Klic_omrezna, "02");
    EXPECT_EQ(n.Klic_ponovitev, 3);
    EXPECT_EQ(n.Klic_vcakaj, 60);
    const QByteArray f = datoteka("KLIC.INI");
    EXPECT_TRUE(f.startsWith("[KLIC]\r\nPORT= 2 \r\n")) << f.toStdString();
    EXPECT_TRUE(f.contains("\r\nOMREZNA_SKUPINA=02\r\n"));
    EXPECT_TRUE(f.contains("\r\nIOTEL= 6 \r\n"));
    EXPECT_TRUE(f.contains("\r\nVMES= 60 \r\n"));
}

TEST_F(Dialer, TheSettingsDialogRefusesAFieldThatIsNoWholeNumber)
{
    partners::nastavitveKlica().MPORT = 0;
    auto *d = qobject_cast<partners::nastavi *>(app::Okna::odpri("nastavi"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Combo1->currentIndex(), -1);
    for (const char *slabo : {"", "abc", "2.5", "40000"}) {
        SCOPED_TRACE(slabo);
        sp::pocistiZgodovino();
        d->Omrezna->setText("99");
        d->Prekinitev->setText(slabo);
        klik(d->ok);
        ASSERT_EQ(sp::zgodovina().size(), 1);
        EXPECT_EQ(sp::zgodovina().at(0).besedilo,
                  t8("Polje \"Prekinitev zveze po\" mora vsebovati celo število od -32768 do 32767."));
        EXPECT_EQ(partners::nastavitveKlica().Klic_omrezna, "");
        EXPECT_FALSE(QFile::exists(dir.filePath("KLIC.INI.x")));
    }
    d->Prekinitev->setText("-5");
    const QByteArray prej = datoteka("KLIC.INI");
    klik(d->cancel);
    EXPECT_EQ(partners::nastavitveKlica().Klic_prekinitev, 0);
    EXPECT_EQ(datoteka("KLIC.INI"), prej);
    d = qobject_cast<partners::nastavi *>(app::Okna::odpri("nastavi"));
    d->Prekinitev->setText("-5");
    klik(d->ok);
    EXPECT_EQ(partners::nastavitveKlica().Klic_prekinitev, -5);
    EXPECT_EQ(partners::nastavitveKlica().MPORT, 0); // no entry shown, the port kept
}

// --- the partner list's "Kliči" -------------------------------------------------

TEST_F(Dialer, ThePartnerListFillsTheDialerAndCalls)
{
    klicIni("OMREZNA_SKUPINA=01\r\nLOKALNO=0\r\n");
    partner("0001", t8("Šuštar d.o.o."));
    cn().execute("UPDATE partner SET telefon1 = '(01) 234 5678', telefon3 = '041 123 456', konos1 = 'Ana'");
    codelists::Sifrant &s = odpri("sifStranke");
    s.gumb("Klici");
    auto *w = qobject_cast<DIALER *>(app::Okna::odprto("DIALER"));
    ASSERT_NE(w, nullptr);
    w->modem().ura = ura.ura(w->modem().linija());
    EXPECT_EQ(w->List1->count(), 2);
    EXPECT_EQ(w->STEVILKA->text(), "0 234 5678");
    EXPECT_EQ(w->Lfirma->text(), t8("Šuštar d.o.o."));
    EXPECT_EQ(w->TextDAT->text(), "OUT.GSM");
    EXPECT_EQ(w->INDAT, "IN.GSM");
    QTest::mouseClick(w->List1->viewport(), Qt::LeftButton, {},
                      w->List1->visualItemRect(w->List1->item(1)).center());
    EXPECT_EQ(w->STEVILKA->text(), "0041 123 456");
    sim.odgovor("ATDP0041 123 456", {{"\r\nNO ANSWER\r\n", 0}});
    QTest::mouseDClick(w->List1->viewport(), Qt::LeftButton, {},
                       w->List1->visualItemRect(w->List1->item(1)).center());
    testpomoc::pump();
    EXPECT_TRUE(sim.ukazi.contains("ATDP0041 123 456"));
    EXPECT_TRUE(w->dnevnik().contains(t8("Šuštar d.o.o.\r\nAna, ,\r\n")));
    // Hidden with the desk telephone, shown again for a partner without numbers:
    // an empty list, and the number box keeps what it had.
    klik(w->Toolbar1Gumb[1]);
    EXPECT_FALSE(w->isVisible());
    cn().execute("UPDATE partner SET telefon1 = NULL, telefon3 = NULL");
    s.ponovnoBeri();
    s.gumb("Klici");
    EXPECT_EQ(app::Okna::odprto("DIALER"), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->List1->count(), 0);
    EXPECT_EQ(w->List1->currentRow(), -1);
    EXPECT_EQ(w->STEVILKA->text(), "0041 123 456");
}

} // namespace
