#pragma once
// The voice-modem engine: owns the serial line, sends a command and waits for
// the modem's reply line, initialises the modem, and keeps the flags that the
// dialer window, the call and the message transfers share. Everything runs on
// the window's thread; every wait lets the window's events through, so a
// button pressed meanwhile acts through the flags.

#include "Izid.h"
#include "NastavitveKlica.h"
#include "SerialLine.h"

#include <QElapsedTimer>
#include <QPointer>

#include <functional>
#include <memory>

namespace partners
{

// Time and event handling of the waits; tests replace both.
struct UraModema {
    // Milliseconds on a monotonic clock, so that a wait over midnight still ends.
    std::function<qint64()> ms;
    // Lets pending events run and pauses briefly, so that a loop does not spin.
    std::function<void()> dogodki;
    static UraModema privzeta();
};

// DLE followed by one character: an event or a mark of the voice data.
inline QByteArray dleZnak(char c)
{
    return QByteArray("\x10", 1) + c;
}

// What opening the line came to: done when open, or failed with the message that says
// why not (kind Sistem; its box carries the program's name as its title, which the
// window gives).
struct IzidPorta : rv::Izid {
};

class GlasovniModem
{
public:
    GlasovniModem(NastavitveKlica &nastavitve, std::unique_ptr<SerialLine> linija);
    ~GlasovniModem();

    static constexpr char DLE = 16;
    static constexpr char ETX = 3;

    bool MERROR = false, Mklic = false, Mplay = false, Mrec = false, Mprekini = false, Mskrij = false,
         Mstopplay = false, Mkonecrec = false;
    QString Mtoni;

    // What the engine shows while it runs: the status line, the on-screen log, the
    // stop command of a running transfer.
    std::function<void(const QString &)> status;
    std::function<void(const QString &)> dnevnik;
    std::function<void()> pocistiDnevnik;
    std::function<void()> ustavi;
    UraModema ura;

    // Opens the line and initialises the modem; a line that is not there is the one
    // refusal that needs a box, which the caller shows.
    IzidPorta init();
    QString dtr(const QString &s, double t0 = 30);
    QString dtrUKAZ(const QString &s, const QString &so = QString());
    void PAUSA(double t1);
    // Seconds on the engine's clock.
    double sekunde() const;

    SerialLine &linija() { return *m_linija; }
    bool portOdprt() const { return m_linija->jeOdprt(); }
    void zapriPort() { m_linija->zapri(); }
    // Opens port MPORT.
    IzidPorta odpriPort();
    NastavitveKlica &nastavitve() { return m_n; }

private:
    void pokaziStatus(const QString &s);

    NastavitveKlica &m_n;
    std::unique_ptr<SerialLine> m_linija;
};

} // namespace partners
