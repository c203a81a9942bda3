#pragma once
// What the dialer's tests share: a simulated modem on a pseudo-terminal named
// as COM1 in the program INI, a command file with short waits, and a clock
// that runs faster than the wall clock so that the engine's fixed pauses are short.

#include "GlasovniModem.h"
#include "NastavitveKlica.h"
#include "SimModem.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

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

// The engine's clock running `hitrost` times faster than the wall clock.
inline partners::UraModema hitraUra(double hitrost)
{
    auto t = std::make_shared<QElapsedTimer>();
    t->start();
    return partners::UraModema{[t, hitrost] { return qint64(double(t->elapsed()) * hitrost); },
                               [] {
                                   QCoreApplication::processEvents(QEventLoop::AllEvents);
                                   QThread::msleep(1);
                               }};
}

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
