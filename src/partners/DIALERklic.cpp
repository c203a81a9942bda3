// Dialling and the call: the dial string, the attempts and the connected call.

#include "DIALER.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QToolButton>

#include <cmath>

namespace partners
{

namespace
{

QString dlTrajanje(double sekunde)
{
    const qint64 s = qint64(sekunde);
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QChar(u'0'))
        .arg((s / 60) % 60, 2, 10, QChar(u'0'))
        .arg(s % 60, 2, 10, QChar(u'0'));
}

const QString dlCrlf = QStringLiteral("\r\n");

} // namespace

QString Pretvori_stevilko(const QString &s, const NastavitveKlica &n)
{
    if (s.trimmed().toUpper() == u"A")
        return QStringLiteral("A");
    QString r;
    for (QChar c : s) {
        if (c == u' ' || c == u'/') {
            if (r.trimmed() == n.Klic_omrezna)
                r.clear();
            c = u' ';
        }
        if (c > u'9' && r.size() >= 3)
            break;
        if (QStringLiteral("+()0123456789, ").contains(c))
            r += c;
    }
    r = r.trimmed();
    if (r.isEmpty())
        return n.Klic_lokalno;
    qsizetype zacetek = 0; // 0-based
    QString predpona;
    if (r.startsWith(u'+')) {
        const qsizetype o = r.indexOf(u'(', 1);
        if (o >= 0) {
            const QString drzava = r.mid(1, o - 1);
            if (drzava != n.Klic_mednarodna)
                predpona = drzava + QStringLiteral(",");
            zacetek = o;
        } else {
            zacetek = 1;
        }
    }
    if (r.indexOf(u'(', zacetek) >= 0) {
        ++zacetek;
        const qsizetype z = r.indexOf(u')', zacetek);
        if (z >= 0) {
            const QString omrezna = r.mid(zacetek, z - zacetek);
            if (omrezna != n.Klic_omrezna)
                predpona += omrezna;
            zacetek = z + 1;
        }
    }
    return n.Klic_lokalno + predpona + r.mid(zacetek);
}

void DIALER::GUMB_KLIC()
{
    if (!Toolbar1Gumb[0]->isEnabled() || STEVILKA->text().trimmed().isEmpty())
        return;
    Delo d(*this);
    if (!d)
        return;
    GlasovniModem &m = *m_modem;
    m.Mklic = true;
    Toolbar1Gumb[0]->setEnabled(false);
    Toolbar1Gumb[1]->setEnabled(true);
    const QString prej = Status->text();
    pokaziStatus(QStringLiteral("kličem - ") + STEVILKA->text());
    m.MERROR = false;
    m.Mprekini = false;
    m.Mskrij = false;
    KLICI(STEVILKA->text().trimmed());
    pokaziStatus(prej);
    m.Mklic = false;
    listio_Click();
}

void DIALER::KLICI(const QString &stevilka)
{
    GlasovniModem &m = *m_modem;
    int predvajanj = int(std::nearbyint(vrednostStevila(m_n.Klic_autoplay)));
    zacniKlic(stevilka);

    QString odgovor;
    int poskusov = m_n.Klic_ponovitev;
    bool ponovno = true;
    while (ponovno && poskusov > 0) {
        ponovno = false;
        --poskusov;
        if (!poklici(stevilka, odgovor))
            return;
        const double zacetek = m.sekunde();
        const bool zveza = vodiZvezo(odgovor, ponovno, predvajanj, zacetek);
        odlozi(zveza, odgovor, zacetek);
        if (ponovno)
            ponovno = pocakajPonovniKlic();
    }
    koncajKlic(odgovor);
}

void DIALER::zacniKlic(const QString &stevilka)
{
    GlasovniModem &m = *m_modem;
    zacniModem();
    pokaziStatus(QStringLiteral("INIT "));
    m.Mtoni.clear();
    if (m_n.Klic_zvok == 0) {
        m.dtr(QStringLiteral("ATM0"));
        pokaziStatus(QStringLiteral("INIT "));
    }
    const QLocale loc;
    const QDateTime zdaj = QDateTime::currentDateTime();
    vDnevnik(dlCrlf + loc.toString(zdaj.date(), QLocale::ShortFormat) + QStringLiteral(" - ") +
             loc.toString(zdaj.time(), QLocale::LongFormat) + QStringLiteral(" Št.: ") + stevilka + dlCrlf +
             Lfirma->text().trimmed() + dlCrlf + Loseba->text().trimmed() + dlCrlf);
}

bool DIALER::poklici(const QString &stevilka, QString &odgovor)
{
    GlasovniModem &m = *m_modem;
    const int k = koda();
    m.dtrUKAZ(k == 6 ? QStringLiteral("DINIT6") : QStringLiteral("DINIT"));
    QString io;
    switch (k) {
    case 0:
    case 2:
    case 4:
    case 6:
    case 9:
        io = QStringLiteral("IO%1").arg(k);
        break;
    default:
        return false;
    }
    const QString odgIo = m.dtrUKAZ(io);
    pokaziStatus(besediloEnote(listio->currentIndex()) + QStringLiteral(" ") + odgIo);
    if (stevilka.compare(QStringLiteral("a"), Qt::CaseInsensitive) == 0)
        odgovor = m.dtr(QStringLiteral("ATA"));
    else
        odgovor = m.dtrUKAZ(QStringLiteral("DIAL"), m_n.Klic_nacin + stevilka + m_n.Dial_suffix);
    pokaziStatus(odgovor);
    return true;
}

bool DIALER::vodiZvezo(QString &odgovor, bool &ponovno, int &predvajanj, double zacetek)
{
    GlasovniModem &m = *m_modem;
    QByteArray sprejem;
    bool zveza = false;
    bool prvic = true; // the pass on which the connection was made
    while (odgovor != u"CANCEL") {
        m.ura.dogodki();
        if (odgovor.contains(QStringLiteral("BUSY"))) {
            pokaziStatus(QStringLiteral("ZASEDENO"));
            ponovno = true;
            m.PAUSA(1);
            break;
        }
        if (!zveza) {
            if (odgovor == u"TIMEOUT" || odgovor.contains(QStringLiteral("NO ANSWER"))) {
                QApplication::beep();
                pokaziStatus(QStringLiteral("NI ODGOVORA"));
                m.PAUSA(1);
                break;
            }
            if (odgovor.contains(QStringLiteral("OK")) || odgovor.contains(QStringLiteral("VCON"))) {
                zveza = true;
                prvic = true;
                listio_Click();
                Toolbar1Gumb[1]->setEnabled(true);
                Toolbar1Gumb[2]->setEnabled(true);
                if (m_n.Klic_pokazi == 1 && isMinimized()) {
                    showNormal();
                    raise();
                }
            } else if (!m.Mprekini) {
                break;
            }
        } else if (!prvic) {
            if (medZvezo(predvajanj, zacetek))
                break;
        } else {
            prvic = false;
        }
        if (m.linija().cakajoci() > 0)
            sprejmiZnak(sprejem, odgovor);
        if (m.Mprekini) {
            m.Mprekini = false;
            ustavljeno();
            break;
        }
    }
    return zveza;
}

bool DIALER::medZvezo(int &predvajanj, double zacetek)
{
    GlasovniModem &m = *m_modem;
    pokaziStatus(dlTrajanje(std::max(0.0, m.sekunde() - zacetek)));
    bool konec = false;
    if (Check1->isChecked()) {
        if (Toolbar2Gumb[0]->isEnabled() && !m.Mplay) {
            Option1[0]->setChecked(true);
            gumb_play();
            --predvajanj;
            if (predvajanj < 1) {
                Check1->setChecked(false);
                if (!Check2->isChecked())
                    konec = true;
            }
        }
    }
    if (!konec && Check2->isChecked() && !Check1->isChecked() && !m.Mrec) {
        Check2->setChecked(false);
        Option1[1]->setChecked(true);
        gumb_rec();
        m.PAUSA(1);
        while (m.Mrec)
            m.ura.dogodki();
        konec = true;
    }
    if (konec)
        return true;
    if (m_n.Klic_prekinitev > 0 && qint64(m.sekunde() - zacetek) > m_n.Klic_prekinitev) {
        pokaziStatus(QStringLiteral("PRIKINITEV ZVEZE"));
        m.Mprekini = true;
    }
    return false;
}

void DIALER::sprejmiZnak(QByteArray &sprejem, QString &odgovor)
{
    GlasovniModem &m = *m_modem;
    sprejem += m.linija().beriEnega();
    if (sprejem.contains(dleZnak('b')))
        odgovor = QStringLiteral("BUSY");
    if (Check3->isChecked()) {
        if (sprejem.contains(dleZnak('*')))
            gumb_rec();
        if (sprejem.contains(dleZnak('#')))
            gumb_play();
        if (sprejem.contains(dleZnak('0')))
            m.Mprekini = true;
    }
    zberiTone(sprejem);
}

void DIALER::odlozi(bool zveza, const QString &odgovor, double zacetek)
{
    GlasovniModem &m = *m_modem;
    if (zveza && !odgovor.contains(QStringLiteral("BUSY"))) {
        Mtrajanje = dlTrajanje(std::max(0.0, m.sekunde() - zacetek));
        vDnevnik(QStringLiteral("Trajanje zveze: ") + Mtrajanje + dlCrlf);
    } else {
        Mtrajanje = QStringLiteral(" ");
        vDnevnik(QStringLiteral("Zveza ni bila vzpostavljena.  ") + dlCrlf);
    }
    m.Mprekini = false;
    const double od = m.sekunde();
    while (m.dtrUKAZ(QStringLiteral("HANGUP")) != u"OK" && m.sekunde() - od <= 15)
        m.ura.dogodki();
}

bool DIALER::pocakajPonovniKlic()
{
    GlasovniModem &m = *m_modem;
    const double z = m.sekunde();
    // A stop of the whole call (the program's end, the window's close) raised during the hang-up stands.
    m.Mprekini = m_ustavljeno;
    for (;;) {
        const double ostane = std::nearbyint(m_n.Klic_ponovni - (m.sekunde() - z));
        if (ostane <= 0 || m.Mprekini)
            break;
        pokaziStatus(QStringLiteral("Ponovni klic čez %1s").arg(qint64(ostane)));
        m.ura.dogodki();
    }
    if (m.Mprekini) {
        m.Mskrij = false;
        ustavljeno();
        return false;
    }
    return true;
}

void DIALER::koncajKlic(const QString &odgovor)
{
    GlasovniModem &m = *m_modem;
    vDnevnik(QString(59, u'-') + dlCrlf);
    if (m.portOdprt())
        m.zapriPort();
    if (Mtrajanje.size() > 0 && Mtrajanje != u" ")
        zapisi_pogovor();
    Toolbar1Gumb[2]->setEnabled(false);
    listio_Click();
    m.Mklic = false;
    if (odgovor != u"CANCEL" && m.Mskrij)
        hide();
}

} // namespace partners
