// The voice-modem engine against a modem simulated on a pseudo-terminal.

#include "GlasovniModem.h"
#include "ModemFixture.h"
#include "Paths.h"
#include "Session.h"
#include "TestPomoc.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace partners;
using testsupport::SimModem;

namespace
{

class GlasovniModemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(sim.ok());
        session.potIni = dir.filePath("rv.ini");
        testsupport::imenujPorte(session.potIni, sim);
        ASSERT_FALSE(citajModem(n, testsupport::modemDef, "MODEM.DEF"));
        modem = std::make_unique<GlasovniModem>(n, std::make_unique<SerijskiPort>());
        modem->ura = ura.ura(modem->linija());
        modem->status = [this](const QString &s) { statusi << s; };
    }
    void TearDown() override { modem.reset(); }
    // The initialisation, with the texts of the boxes it asks the window to show.
    void init()
    {
        for (const auto &z : modem->init().sporocila)
            sporocila << z.besedilo;
    }
    // Commands that send the same text and differ in the reply they expect.
    void pisiUkaze()
    {
        n.UKAZI << UkazModema{"UKAZOK", "ATQ", "OK", 3} << UkazModema{"UKAZVCON", "ATQ", "VCON", 3}
                << UkazModema{"UKAZCONNECT", "ATQ", "CONNECT", 3}
                << UkazModema{"UKAZDIAL", "ATQ", "BUSY NO ANSWER", 3};
    }

    QTemporaryDir dir;
    rv::Session session;
    rv::Session::Scope scope{session};
    SimModem sim;
    testsupport::SimUra ura{sim};
    NastavitveKlica n;
    std::unique_ptr<GlasovniModem> modem;
    QStringList statusi, sporocila;
};

TEST_F(GlasovniModemTest, TheInitialisationOnTheWireAndItsStatusTexts)
{
    init();
    EXPECT_FALSE(modem->MERROR);
    EXPECT_TRUE(modem->portOdprt());
    EXPECT_EQ(sim.vse, QByteArray("ATZ\rAT&F\rAT+FCLASS=8\rAT+VSM=1\rAT+VLS=0\rAT+VIT=1\r"));
    EXPECT_EQ(statusi,
              (QStringList{"INIT  OK", "INIT  OK", "VINIT1  OK", "VINIT2OK", "VINIT3OK", "VINIT4OK"}));
    EXPECT_TRUE(sporocila.isEmpty());
}

TEST_F(GlasovniModemTest, AModemThatDoesNotAnswerTheResetClosesThePort)
{
    sim.odgovor("ATZ", {{"ERROR\r\n", 0}});
    init();
    EXPECT_TRUE(modem->MERROR);
    EXPECT_FALSE(modem->portOdprt());
    EXPECT_EQ(statusi, QStringList{"MODEM SE NE ODZIVA"});
    EXPECT_EQ(sim.ukazi, QList<QByteArray>{"ATZ"});
}

TEST_F(GlasovniModemTest, AFailedStepOfTheInitialisationDoesNotStopTheOthers)
{
    sim.odgovor("AT+VSM=1", {{"\r\nERROR\r\n", 0}});
    init();
    EXPECT_TRUE(modem->MERROR);
    EXPECT_EQ(sim.ukazi.size(), 6);
    EXPECT_EQ(statusi.last(), "MODEM SE NE ODZIVA");
    EXPECT_EQ(statusi.at(3), "VINIT2ERROR");
    EXPECT_FALSE(modem->portOdprt());
}

TEST_F(GlasovniModemTest, APortThatIsNotThereIsNamedAndNothingIsSent)
{
    n.MPORT = 3;
    init();
    EXPECT_TRUE(modem->MERROR);
    EXPECT_EQ(sporocila, QStringList{"NAPAKA PRI INICIALIZACIJI!! COM3: NI NA RAZPOLAGO"});
    EXPECT_TRUE(sim.vse.isEmpty());
    EXPECT_FALSE(modem->portOdprt());
}

TEST_F(GlasovniModemTest, RepliesJudgedAgainstTheExpectedReply)
{
    struct P {
        const char *ime;
        QByteArray odgovor;
        bool odmev;
        const char *rezultat;
        bool napaka;
    };
    pisiUkaze();
    const QList<P> primeri = {
        {"UKAZOK", "\r\nOK\r\n", true, "OK", false},
        {"UKAZOK", "\r\nOK\r\n", false, "", true},
        {"UKAZVCON", "\r\nOK\r\n", true, "OK", false},
        {"UKAZOK", "\r\nCONNECT\r\n", true, "CONNECT", true},
        {"UKAZCONNECT", "\r\nCONNECT\r\n", true, "CONNECT", false},
        {"UKAZDIAL", "\r\nNO ANSWER\r\n", true, "NO ANSWER", false},
        {"UKAZOK", "\r\nNO ANSWER\r\n", true, "NO ANSWER", true},
        {"UKAZOK", "\r\nBUSY\r\n", true, "BUSY", true},
        {"UKAZOK", "\r\nERROR\r\n", true, "ERROR", true},
        {"UKAZOK", "", true, "TIMEOUT", true},
        {"NIUKAZA", "\r\nOK\r\n", true, "", false},
    };
    modem->odpriPort();
    for (const P &p : primeri) {
        SCOPED_TRACE(std::string(p.ime) + " " + p.odgovor.toStdString());
        sim.odmev = p.odmev;
        sim.odgovor("ATQ", {{p.odgovor, 0}});
        sim.ukazi.clear();
        modem->MERROR = false;
        EXPECT_EQ(modem->dtrUKAZ(p.ime), p.rezultat);
        EXPECT_EQ(modem->MERROR, p.napaka);
        EXPECT_EQ(sim.ukazi.size(), QString(p.ime) == "NIUKAZA" ? 0 : 1);
        // What a reply left unread (the result after a blank line) is not the next one's.
        modem->PAUSA(0.3);
        modem->linija().zavrziVhod();
    }
}

TEST_F(GlasovniModemTest, TheSuffixFollowsTheCommand)
{
    pisiUkaze();
    modem->odpriPort();
    EXPECT_EQ(modem->dtrUKAZ("UKAZOK", "T0123"), "OK");
    EXPECT_EQ(sim.ukazi, QList<QByteArray>{"ATQT0123"});
}

TEST_F(GlasovniModemTest, CancelEndsALongWaitOnceNothingMoreArrives)
{
    modem->odpriPort();
    sim.odgovor("ATD", {{"", 0}});
    ura.ob(150, [this] { modem->Mprekini = true; });
    EXPECT_EQ(modem->dtr("ATD", 30), "CANCEL");
    EXPECT_LT(ura.ms(), 3000);
}

TEST_F(GlasovniModemTest, AClosedPortAnswersAtOnce)
{
    EXPECT_EQ(modem->dtr("ATZ"), "MODEM SE NE ODZIVA");
    EXPECT_EQ(modem->dtrUKAZ("RESET"), "MODEM SE NE ODZIVA");
    EXPECT_TRUE(modem->MERROR);
}

TEST_F(GlasovniModemTest, TheDebugSwitchCopiesWhatArrivesToTheLog)
{
    n.M_DEBUG = true;
    QString log;
    modem->dnevnik = [&](const QString &s) { log += s; };
    modem->odpriPort();
    EXPECT_EQ(modem->dtr("ATZ"), "OK");
    EXPECT_EQ(log, "ATZ\r\r\nOK\r\n");
}

} // namespace
