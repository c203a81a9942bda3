#pragma once
// What the dialer's tests share: a simulated modem on a pseudo-terminal named
// as COM1 in the program INI, a command file with short waits, and a simulated
// clock that the modem's traffic drives, so that the engine's fixed pauses take no time.

#include "GlasovniModem.h"
#include "NastavitveKlica.h"
#include "SimModem.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSerialPort>
#include <QThread>

#include <functional>

#include <memory>

namespace testsupport
{

inline const QByteArray modemDef = "; testni modem\r\n"
                                   "PORT=1\r\n"
                                   "TIP_DATOTEKE=GSM\r\n"
                                   "PLAYSTOP=16,33\r\n"
                                   "RECSTOP=16,33\r\n"
                                   "RESET=ATZ,OK,20\r\n"
                                   "INIT=AT&F,OK,20\r\n"
                                   "VINIT1=AT+FCLASS=8,OK,20\r\n"
                                   "VINIT2=AT+VSM=1,OK,20\r\n"
                                   "VINIT3=AT+VLS=0,OK,20\r\n"
                                   "VINIT4=AT+VIT=1,OK,20\r\n"
                                   "DINIT=AT+VRA=5,OK,20\r\n"
                                   "DINIT6=AT+VRA=6,OK,20\r\n"
                                   "IO0=AT+VLS=1,OK,20\r\n"
                                   "IO1=AT+VLS=2,OK,20\r\n"
                                   "IO2=AT+VLS=3,OK,20\r\n"
                                   "IO3=AT+VLS=4,OK,20\r\n"
                                   "IO4=AT+VLS=5,OK,20\r\n"
                                   "IO6=AT+VLS=6,OK,20\r\n"
                                   "IO9=AT+VLS=9,OK,20\r\n"
                                   "IOONLINE0=AT+VLS=10,OK,20\r\n"
                                   "IOONLINE4=AT+VLS=14,OK,20\r\n"
                                   "IOONLINE6=AT+VLS=16,OK,20\r\n"
                                   "DIAL=ATD,BUSY NO ANSWER,50\r\n"
                                   "HANGUP=ATH,OK,20\r\n"
                                   "PLAY=AT+VTX,CONNECT,20\r\n"
                                   "PLAYEND=AT+VTE,OK,20\r\n"
                                   "PLAYONLINE=AT+VPO,OK,20\r\n"
                                   "RECINIT=AT+VRI,OK,20\r\n"
                                   "RECORD=AT+VRX,CONNECT,20\r\n"
                                   "RECEND=AT+VRE,OK,20\r\n"
                                   "RECONLINE=AT+VRO,OK,20\r\n"
                                   "BEEP1=AT+VTS=1,OK,20\r\n"
                                   "BEEP2=AT+VTS=2,OK,20\r\n";

// The engine's clock in the tests: simulated milliseconds that stand still while the simulated
// modem has bytes, a reply or a recording on their way, or the engine's port bytes that the modem
// has not read yet, and otherwise move a step on at each of the engine's waits. The engine's pauses,
// countdowns and time limits so pass at once, and a reply never comes late to a wait however loaded the
// machine is. `ob` does something at a moment of this clock, as an operator would during a wait.
class SimUra
{
public:
    // How far the clock moves at a wait while nothing is on its way.
    static constexpr qint64 korakMs = 10;

    explicit SimUra(SimModem &sim) : m_s(std::make_shared<Stanje>(sim)) {}

    // The clock of an engine whose port is `linija`.
    partners::UraModema ura(const partners::SerialLine &linija) const
    {
        const std::shared_ptr<Stanje> s = m_s;
        const partners::SerialLine *l = &linija;
        if (auto *port = linija.findChild<QSerialPort *>())
            QObject::connect(port, &QSerialPort::bytesWritten, port, [s](qint64 n) { s->oddanih += n; });
        return partners::UraModema{[s] { return s->ms; }, [s, l] { s->dogodki(*l); }};
    }
    qint64 ms() const { return m_s->ms; }
    void ob(qint64 ms, std::function<void()> f) { m_s->naloge.push_back({ms, std::move(f)}); }

private:
    struct Naloga {
        qint64 ms;
        std::function<void()> f;
    };
    struct Stanje {
        explicit Stanje(SimModem &s) : sim(s) {}
        void dogodki(const partners::SerialLine &l)
        {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            for (qsizetype i = 0; i < naloge.size();) {
                if (naloge.at(i).ms <= ms) {
                    const std::function<void()> f = naloge.takeAt(i).f;
                    f();
                } else {
                    ++i;
                }
            }
            // A modem that never falls quiet fails the test at the engine's time limit instead of
            // holding it for ever.
            if (sim.miruje(l.jeOdprt()) && l.zaOddajo() == 0 && sim.prejetih() >= oddanih) {
                zaseden.invalidate();
                ms += korakMs;
            } else if (!zaseden.isValid()) {
                zaseden.start();
            } else if (zaseden.elapsed() > 60000) {
                ms += korakMs;
            } else {
                QThread::usleep(200);
            }
        }
        SimModem &sim;
        qint64 ms = 0;
        qint64 oddanih = 0; // bytes the engine's port wrote
        QList<Naloga> naloge;
        QElapsedTimer zaseden;
    };
    std::shared_ptr<Stanje> m_s;
};

// Writes the program INI that names the simulator's slave as COM1 and COM3 as
// a device that is not there.
inline void imenujPorte(const QString &potIni, const SimModem &sim)
{
    QFile f(potIni);
    if (f.open(QIODevice::WriteOnly))
        f.write("[PROGRAM]\r\nCOM1=" + sim.pot().toLocal8Bit() + "\r\nCOM3=/dev/ni-ga-rv-test\r\n");
}

inline void pisiDatoteko(const QString &pot, const QByteArray &b)
{
    QFile f(pot);
    if (f.open(QIODevice::WriteOnly))
        f.write(b);
}

} // namespace testsupport
