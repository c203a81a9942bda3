// Voice messages: playback into the line or a local device, recording from it.

#include "DIALER.h"

#include "Paths.h"

#include "CelaDatoteka.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>
#include <climits>
#include <cmath>

namespace partners
{

namespace
{
const QString spCrlf = QStringLiteral("\r\n");
const char spDle = GlasovniModem::DLE;
const char spEtx = GlasovniModem::ETX;
} // namespace

QString DIALER::potSporocila() const
{
    const QString mapa = Option1[0]->isChecked() ? m_n.Klic_outdir : m_n.Klic_indir;
    const QString ime = TextDAT->text();
    return paths::host(mapa.isEmpty() ? ime : mapa + QStringLiteral("\\") + ime);
}

bool DIALER::citajSporocilo()
{
    // A file that cannot be read leaves nothing to play: the last message may
    // be a caller's recording, which must never go to the next party.
    Msporocilo.clear();
    const QString pot = potSporocila();
    QFile f(pot);
    const bool ok = !TextDAT->text().trimmed().isEmpty() && f.open(QIODevice::ReadOnly);
    if (ok)
        Msporocilo = f.readAll();
    if (m_modem->Mklic)
        vDnevnik(QStringLiteral("Predvajanje: ") + pot + spCrlf);
    return ok;
}

void DIALER::zberiTone(QByteArray &sprejem)
{
    for (qsizetype i = 0; i + 1 < sprejem.size(); ++i)
        if (sprejem.at(i) == spDle) {
            const QChar c = QChar(uchar(sprejem.at(i + 1)));
            m_modem->Mtoni += c;
            vDnevnik(QStringLiteral("<") + c + QStringLiteral(">"));
        }
    sprejem = sprejem.endsWith(spDle) ? QByteArray(1, spDle) : QByteArray();
}

void DIALER::prikaziPBar(bool da)
{
    PBar->setVisible(da);
    PBar->setEnabled(da);
    Status->setVisible(!da);
}

void DIALER::gumb_play()
{
    Delo d(*this);
    if (!d)
        return;
    GlasovniModem &m = *m_modem;
    Toolbar2Gumb[0]->setEnabled(false);
    Toolbar2Gumb[2]->setEnabled(false);
    Toolbar1Gumb[1]->setEnabled(false);
    listio->setEnabled(false);
    const QString neBerem = QStringLiteral("Datoteke %1 ni mogoče prebrati.");
    const auto predvajaj = [&] {
        pokaziStatus(QStringLiteral("čitanje"));
        if (!citajSporocilo()) {
            pokaziStatus(neBerem.arg(potSporocila()));
            return false;
        }
        pokaziStatus(QStringLiteral("play"));
        m.Mplay = true;
        Toolbar2Gumb[1]->setEnabled(true);
        play();
        m.Mplay = false;
        Toolbar2Gumb[1]->setEnabled(false);
        return true;
    };
    const int k = koda();
    if (m.portOdprt() && m.Mklic) {
        predvajaj();
    } else if (!m.Mklic && (k == 1 || k == 2 || k == 4 || k == 6 || k == 9)) {
        pokaziStatus(QStringLiteral("PREDVAJANJE SPOROČILA"));
        zacniModem();
        bool prebrano = true;
        if (!m.MERROR)
            prebrano = predvajaj();
        m.dtrUKAZ(QStringLiteral("HANGUP"));
        if (m.portOdprt())
            m.zapriPort();
        pokaziStatus(prebrano ? QStringLiteral("PRIPRAVLJEN") : neBerem.arg(potSporocila()));
    }
    Toolbar1Gumb[1]->setEnabled(true);
    listio->setEnabled(true);
    listio_Click();
}

void DIALER::gumb_STOP()
{
    GlasovniModem &m = *m_modem;
    if (m.Mplay) {
        m.Mstopplay = true;
        pokaziStatus(QStringLiteral("STOP"));
    } else if (m.Mrec) {
        m.linija().pisi(m_n.Mrecstop);
        pokaziStatus(QStringLiteral("konec snemanja"));
        m.Mkonecrec = true;
    }
}

void DIALER::gumb_rec()
{
    if (TextDAT->text().isEmpty() || TextDAT->text() == u" ")
        return;
    Delo d(*this);
    if (!d)
        return;
    GlasovniModem &m = *m_modem;
    Toolbar2Gumb[0]->setEnabled(false);
    for (QToolButton *g : Toolbar1Gumb)
        g->setEnabled(false);
    const int k = koda();
    const QString enota = besediloEnote(listio->currentIndex()) + QStringLiteral(" ");
    const auto snemaj = [&] {
        m.Mrec = true;
        Toolbar2Gumb[1]->setEnabled(true);
        POSNAMI();
        m.Mrec = false;
        Toolbar2Gumb[1]->setEnabled(false);
    };
    if (m.portOdprt() && m.Mklic) {
        const QString io = k == 0               ? QStringLiteral("IOONLINE0")
                           : k == 2             ? QStringLiteral("IO2")
                           : (k == 4 || k == 6) ? QStringLiteral("IOONLINE4")
                                                : QString();
        if (io.isEmpty()) {
            listio_Click();
            return;
        }
        pokaziStatus(enota + m.dtrUKAZ(io));
        m.Mrec = true;
        Toolbar2Gumb[1]->setEnabled(true);
        pokaziStatus(QStringLiteral("START BEEP  ") + m.dtrUKAZ(QStringLiteral("BEEP1")));
        POSNAMI();
        pokaziStatus(QStringLiteral("STOP BEEP  ") + m.dtrUKAZ(QStringLiteral("BEEP2")));
        m.Mrec = false;
        Toolbar2Gumb[1]->setEnabled(false);
        if (k == 6) {
            m.dtrUKAZ(QStringLiteral("IOONLINE6"));
            m.PAUSA(0.5);
            m.dtrUKAZ(QStringLiteral("RECONLINE"));
        }
    } else if (!m.Mklic && !m.portOdprt()) {
        zacniModem();
        if (!m.MERROR) {
            const QString io = k == 1               ? QStringLiteral("IO1")
                               : (k == 3 || k == 6) ? QStringLiteral("IO3")
                               : k == 9             ? QStringLiteral("IO9")
                                                    : QString();
            if (io.isEmpty()) {
                listio_Click();
                return;
            }
            pokaziStatus(enota + m.dtrUKAZ(io));
            snemaj();
        }
        if (m.portOdprt())
            m.zapriPort();
        pokaziStatus(m_napakaZapisa.isEmpty() ? QStringLiteral("PRIPRAVLJEN") : m_napakaZapisa);
    }
    listio_Click();
}

void DIALER::play()
{
    GlasovniModem &m = *m_modem;
    SerialLine &l = m.linija();
    if (m_n.M_DEBUG)
        pocistiDnevnik();
    const int k = koda();
    QString io;
    if (m.Mklic)
        io = QStringLiteral("IOONLINE0");
    else if (k == 0 || k == 4)
        io = QStringLiteral("IO0");
    else if (k == 1)
        io = QStringLiteral("IO1");
    else if (k == 2 || k == 6)
        io = QStringLiteral("IO2");
    else if (k == 9)
        io = QStringLiteral("IO9");
    else
        return;
    m.dtrUKAZ(io);
    m.Mstopplay = false;
    if (!Msporocilo.right(8).contains(dleZnak(spEtx)))
        Msporocilo += dleZnak(spEtx) + '\n';
    prikaziPBar(true);
    PBar->setMaximum(int(std::min<qsizetype>(Msporocilo.size(), INT_MAX)));
    PBar->setValue(0);
    pokaziStatus(QStringLiteral("PLAY ") + m.dtrUKAZ(QStringLiteral("PLAY")));
    const qint64 prosto = SerialLine::velikostIzhoda - l.zaOddajo();
    if (Msporocilo.size() < prosto) {
        l.pisi(Msporocilo);
        Mostanek.clear();
    } else {
        l.pisi(Msporocilo.left(prosto));
        Mostanek = Msporocilo.mid(prosto);
        l.nastaviPrag(SerialLine::velikostIzhoda - 1024);
    }
    Mpoz = 1;
    pokaziStatus(QString::number(Msporocilo.size()));
    QByteArray sprejem;
    while (l.zaOddajo() > 0 || Mpoz <= Mostanek.size()) {
        m.ura.dogodki();
        pokaziStatus(QString::number(Mpoz));
        PBar->setValue(int(std::min<qint64>(Mpoz, PBar->maximum())));
        if (l.cakajoci() > 0) {
            sprejem += l.beriEnega();
            if (m_n.M_DEBUG)
                vDnevnik(QString::fromLatin1(sprejem));
        }
        if (Check3->isChecked()) {
            if (sprejem.contains(dleZnak('*'))) {
                m.Mstopplay = true;
                Check2->setChecked(true);
                Check1->setChecked(false);
            }
            if (sprejem.contains(dleZnak('#'))) {
                m.Mstopplay = true;
                Check1->setChecked(true);
            }
        }
        if (sprejem.contains(dleZnak('0')))
            m.Mstopplay = true;
        zberiTone(sprejem);
        if (!l.jeOdprt())
            break;
    }
    // Cut short when stopped (no event went through since the loop last looked).
    if (m.Mstopplay)
        ustavljeno();
    PBar->setValue(PBar->maximum());
    l.nastaviPrag(0);
    m.PAUSA(0.5);
    l.beriVse();
    m.dtrUKAZ(QStringLiteral("PLAYEND"));
    l.beriVse();
    if (m.Mklic && k == 6) {
        m.dtrUKAZ(QStringLiteral("IOONLINE6"));
        m.PAUSA(0.5);
        m.dtrUKAZ(QStringLiteral("PLAYONLINE"));
    }
    prikaziPBar(false);
}

void DIALER::posiljanje()
{
    GlasovniModem &m = *m_modem;
    SerialLine &l = m.linija();
    if (m.Mstopplay) {
        l.pisi(m_n.Mplaystop);
        Mpoz = Mostanek.size() + 1;
        l.nastaviPrag(0);
        return;
    }
    if (Mpoz > Mostanek.size())
        return;
    const qint64 prosto = SerialLine::velikostIzhoda - l.zaOddajo();
    const qint64 ostane = Mostanek.size() - (Mpoz - 1);
    if (ostane > prosto) {
        l.pisi(Mostanek.mid(Mpoz - 1, prosto));
        Mpoz += prosto;
    } else {
        l.pisi(Mostanek.mid(Mpoz - 1));
        Mpoz = Mostanek.size() + 1;
    }
}

void DIALER::POSNAMI()
{
    GlasovniModem &m = *m_modem;
    SerialLine &l = m.linija();
    pokaziStatus(QStringLiteral("REC INIT  ") + m.dtrUKAZ(QStringLiteral("RECINIT")));
    Msporocilo.clear();
    Mposnetek.clear();
    const double najvec = vrednostStevila(m_n.Klic_maxcas);
    prikaziPBar(true);
    PBar->setMaximum(int(std::clamp(najvec, 0.0, 1e9)));
    PBar->setValue(0);
    QByteArray kos, okno, blok;
    m.Mkonecrec = false;
    pokaziStatus(QStringLiteral("REC  ") + m.dtrUKAZ(QStringLiteral("RECORD")));
    const double zacetek = m.sekunde();
    double prikazano = 0;
    while (!m.Mkonecrec) {
        kos = l.beriVse();
        blok += kos;
        m.ura.dogodki();
        if (blok.size() > 250) {
            Mposnetek += blok;
            blok.clear();
        }
        okno += kos;
        if (okno.size() >= 3) {
            const qsizetype p = okno.indexOf(spDle);
            if (p < 0) {
                okno.clear();
            } else if (p == okno.size() - 1) {
                okno = QByteArray(1, spDle);
            } else {
                const char koda = okno.at(p + 1);
                okno = okno.mid(p + 2);
                if (koda == spEtx || koda == 'q' || koda == 's' || koda == '0') {
                    l.pisi(m_n.Mrecstop);
                    m.Mkonecrec = true;
                    if (m_n.M_DEBUG)
                        vDnevnik(spCrlf + QStringLiteral("<STOP") + QChar(uchar(koda)) + QStringLiteral(">"));
                } else if (koda != spDle) {
                    vDnevnik(QStringLiteral("<") + QChar(uchar(koda)) + QStringLiteral(">"));
                    m.Mtoni += QChar(uchar(koda));
                }
            }
        }
        const double s = std::max(0.0, m.sekunde() - zacetek);
        if (s > najvec) {
            l.pisi(m_n.Mrecstop);
            m.Mkonecrec = true;
        } else if (s > prikazano) {
            prikazano = std::nearbyint(s);
            PBar->setValue(int(prikazano));
        }
        if (!l.jeOdprt())
            break;
    }
    if (m.Mkonecrec)
        ustavljeno();
    Mposnetek += blok;
    const double konec = m.sekunde();
    while (!Mposnetek.endsWith("VCON\r\n") && m.sekunde() - konec <= 5) {
        pokaziStatus(QStringLiteral("KONEC SNEMANJA"));
        m.ura.dogodki();
        Mposnetek += l.beriVse();
    }
    Mposnetek += l.beriVse();
    m.PAUSA(1);
    pokaziStatus(QStringLiteral("REC STOP  ") + m.dtrUKAZ(QStringLiteral("RECEND")));
    Msporocilo = Mposnetek;
    // Written beside the old file and renamed, so that a failed write keeps it.
    const QString pot = potSporocila();
    m_napakaZapisa.clear();
    if (!paths::zapisiCelo(pot, Msporocilo).isEmpty()) {
        m_napakaZapisa = QStringLiteral("NAPAKA: posnetka ni mogoče zapisati v datoteko %1.").arg(pot);
        pokaziStatus(m_napakaZapisa);
        vDnevnik(m_napakaZapisa + spCrlf);
    }
    if (m.Mklic)
        vDnevnik(QStringLiteral("Snemanje: ") + pot + spCrlf);
    prikaziPBar(false);
}

} // namespace partners
