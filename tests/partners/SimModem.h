#pragma once
// A voice modem simulated on a pseudo-terminal: the dialer opens the slave
// side like a serial port; this side echoes CR-ended commands, answers from a
// script, sends DLE events, keeps the voice data it is sent up to DLE ETX and
// streams a recording. It runs on the test's thread, served by the waits of
// the dialer that let events through.

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>

namespace testsupport
{

class SimModem : public QObject
{
public:
    struct Odziv {
        QByteArray bajti;
        int zamikMs = 0;
    };

    SimModem()
    {
        m_master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0)
            return;
        termios t{};
        tcgetattr(m_master, &t);
        cfmakeraw(&t);
        t.c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY);
        tcsetattr(m_master, TCSANOW, &t);
        m_pot = QString::fromLocal8Bit(ptsname(m_master));
        // Our own hold on the slave keeps the master from hanging up while the
        // dialer has the port closed.
        m_drzalo = ::open(ptsname(m_master), O_RDWR | O_NOCTTY | O_NONBLOCK);
        m_bralec = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
        connect(m_bralec, &QSocketNotifier::activated, this, [this] { beri(1 << 16); });
        m_ura = new QTimer(this);
        connect(m_ura, &QTimer::timeout, this, [this] { beri(std::max(1, m_omejitev / 200)); });
    }
    ~SimModem() override
    {
        if (m_drzalo >= 0)
            ::close(m_drzalo);
        if (m_master >= 0)
            ::close(m_master);
    }

    bool ok() const { return m_master >= 0 && !m_pot.isEmpty(); }
    QString pot() const { return m_pot; }

    // Replies in turn to a command (without its CR); the last one repeats.
    void odgovor(const QByteArray &ukaz, QList<Odziv> odzivi) { m_skripta[ukaz] = std::move(odzivi); }
    // Commands after whose reply voice data come in, up to DLE ETX.
    QList<QByteArray> sprejemGlasu;
    // Commands after whose reply the recording streams, then `konecPosnetka`.
    QList<QByteArray> oddajaGlasu;
    QByteArray posnetek;
    QByteArray konecPosnetka = QByteArray("\x10s", 2);
    // What the dialer sends to end a recording, and what then closes it.
    QByteArray ustavitevPosnetka = QByteArray("\x10!", 2);
    QByteArray zakljucekPosnetka = QByteArray("\x10\x03\r\nVCON\r\n", 10);
    bool odmev = true;

    // Reads at most this many bytes a second (0: as fast as they come).
    void omejiBranje(int bajtovNaSekundo)
    {
        m_omejitev = bajtovNaSekundo;
        m_bralec->setEnabled(bajtovNaSekundo == 0);
        if (bajtovNaSekundo > 0)
            m_ura->start(5);
        else
            m_ura->stop();
    }

    void poslji(const QByteArray &b)
    {
        if (m_master >= 0 && !b.isEmpty()) {
            const int prej = neprebranih(m_drzalo);
            const ssize_t n = ::write(m_master, b.constData(), size_t(b.size()));
            // The kernel hands the bytes to the dialer's side a moment later: they are waited for
            // here, so that nothing is on its way unseen while the test's clock moves.
            QElapsedTimer t;
            t.start();
            while (n > 0 && neprebranih(m_drzalo) < prej + n && t.elapsed() < 60000)
                ::usleep(50);
        }
    }
    void posljiKasneje(int ms, const QByteArray &b)
    {
        ++m_naCakanju;
        QTimer::singleShot(ms, this, [this, b] {
            --m_naCakanju;
            poslji(b);
        });
    }

    // Nothing on its way from here: no reply, event or recording waiting to be sent, no byte unread
    // on this side nor (while the dialer has the port open, `portOdprt`) on the dialer's.
    bool miruje(bool portOdprt) const
    {
        if (m_naCakanju > 0 || (m_stanje == Stanje::Snemanje && !m_tok.isEmpty()))
            return false;
        return neprebranih(m_master) == 0 && !(portOdprt && neprebranih(m_drzalo) > 0);
    }
    // Every byte read from the dialer so far.
    qint64 prejetih() const { return m_prejetih; }

    QList<QByteArray> ukazi;   // every CR-ended command in order
    QByteArray vse;            // every byte received
    QList<QByteArray> glasovi; // each voice transfer, DLE ETX included
    QByteArray trenutniGlas;   // a transfer not yet ended
    bool vGlasu() const { return m_stanje == Stanje::Glas; }

private:
    enum class Stanje { Ukazi, Glas, Snemanje };

    void beri(int najvec)
    {
        QByteArray b(najvec, '\0');
        const ssize_t n = ::read(m_master, b.data(), size_t(najvec));
        if (n <= 0)
            return;
        b.truncate(int(n));
        m_prejetih += n;
        vse += b;
        for (char c : b)
            znak(c);
    }

    void znak(char c)
    {
        if (m_stanje == Stanje::Glas) {
            trenutniGlas += c;
            const qsizetype n = trenutniGlas.size();
            // DLE DLE is a data byte; DLE ETX ends the data, DLE "!" breaks it off.
            const char z = n >= 2 ? trenutniGlas.at(n - 1) : '\0';
            if (n >= 2 && (z == '\x03' || z == '!') && trenutniGlas.at(n - 2) == '\x10') {
                qsizetype dle = 0;
                for (qsizetype i = n - 2; i >= 0 && trenutniGlas.at(i) == '\x10'; --i)
                    ++dle;
                if (dle % 2 == 1) {
                    glasovi << trenutniGlas;
                    trenutniGlas.clear();
                    m_stanje = Stanje::Ukazi;
                }
            }
            return;
        }
        if (m_stanje == Stanje::Snemanje) {
            m_ukaz += c;
            if (m_ukaz.endsWith(ustavitevPosnetka)) {
                m_ukaz.clear();
                m_stanje = Stanje::Ukazi;
                m_tok.clear();
                poslji(zakljucekPosnetka);
            }
            return;
        }
        if (c == '\n')
            return;
        if (c != '\r') {
            m_ukaz += c;
            return;
        }
        const QByteArray u = m_ukaz;
        m_ukaz.clear();
        ukazi << u;
        if (odmev)
            poslji(u + '\r');
        const auto it = m_skripta.find(u);
        Odziv o{QByteArray("\r\nOK\r\n"), 0};
        if (it != m_skripta.end() && !it->isEmpty())
            o = it->size() > 1 ? it->takeFirst() : it->first();
        if (sprejemGlasu.contains(u))
            m_stanje = Stanje::Glas;
        const bool snemaj = oddajaGlasu.contains(u);
        if (snemaj)
            m_stanje = Stanje::Snemanje;
        ++m_naCakanju;
        QTimer::singleShot(o.zamikMs, this, [this, o, snemaj] {
            --m_naCakanju;
            poslji(o.bajti);
            if (snemaj)
                zacniTok();
        });
    }

    void zacniTok()
    {
        m_tok = posnetek + konecPosnetka;
        tok();
    }
    void tok()
    {
        if (m_stanje != Stanje::Snemanje || m_tok.isEmpty())
            return;
        poslji(m_tok.left(64));
        m_tok.remove(0, 64);
        QTimer::singleShot(5, this, [this] { tok(); });
    }

    static int neprebranih(int fd)
    {
        int n = 0;
        return fd >= 0 && ::ioctl(fd, FIONREAD, &n) == 0 ? n : 0;
    }

    int m_master = -1, m_drzalo = -1;
    int m_naCakanju = 0; // replies and events on a timer
    qint64 m_prejetih = 0;
    QString m_pot;
    QSocketNotifier *m_bralec = nullptr;
    QTimer *m_ura = nullptr;
    int m_omejitev = 0;
    QHash<QByteArray, QList<Odziv>> m_skripta;
    QByteArray m_ukaz, m_tok;
    Stanje m_stanje = Stanje::Ukazi;
};

} // namespace testsupport
