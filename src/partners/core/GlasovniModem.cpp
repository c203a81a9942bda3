#include "GlasovniModem.h"

#include "Zahteva.h"

#include <QCoreApplication>
#include <QThread>

namespace partners
{

UraModema UraModema::privzeta()
{
    auto t = std::make_shared<QElapsedTimer>();
    t->start();
    return UraModema{[t] { return t->elapsed(); },
                     [] {
                         QCoreApplication::processEvents(QEventLoop::AllEvents);
                         QThread::msleep(2);
                     }};
}

GlasovniModem::GlasovniModem(NastavitveKlica &nastavitve, std::unique_ptr<SerialLine> linija)
    : ura(UraModema::privzeta()), m_n(nastavitve), m_linija(std::move(linija))
{
}

GlasovniModem::~GlasovniModem() = default;

double GlasovniModem::sekunde() const
{
    return double(ura.ms()) / 1000.0;
}

void GlasovniModem::pokaziStatus(const QString &s)
{
    if (status)
        status(s);
}

void GlasovniModem::PAUSA(double t1)
{
    const double z = sekunde();
    do
        ura.dogodki();
    while (sekunde() - z <= t1);
}

IzidPorta GlasovniModem::odpriPort()
{
    IzidPorta izid;
    if (!m_linija->jeOdprt() && !m_linija->odpri(napravaPorta(m_n.MPORT))) {
        izid.stanje = rv::Izid::Stanje::Neuspelo;
        izid.dodaj(rv::Izid::Vrsta::Sistem,
                   QStringLiteral("NAPAKA PRI INICIALIZACIJI!! COM%1: NI NA RAZPOLAGO").arg(m_n.MPORT),
                   QString(), rv::sporocilo::OK);
    }
    return izid;
}

IzidPorta GlasovniModem::init()
{
    if (m_n.M_DEBUG && pocistiDnevnik)
        pocistiDnevnik();
    if (Mplay || Mrec) {
        if (ustavi)
            ustavi();
        PAUSA(2);
    }
    IzidPorta izid = odpriPort();
    if (!izid.opravljeno()) {
        MERROR = true;
        return izid;
    }
    m_linija->zavrziVhod();
    MERROR = false;
    const QString r = dtrUKAZ(QStringLiteral("RESET"));
    if (MERROR) {
        pokaziStatus(QStringLiteral("MODEM SE NE ODZIVA"));
        m_linija->zapri();
        PAUSA(3);
        return izid;
    }
    pokaziStatus(QStringLiteral("INIT  ") + r);
    pokaziStatus(QStringLiteral("INIT  ") + dtrUKAZ(QStringLiteral("INIT")));
    pokaziStatus(QStringLiteral("VINIT1  ") + dtrUKAZ(QStringLiteral("VINIT1")));
    pokaziStatus(QStringLiteral("VINIT2") + dtrUKAZ(QStringLiteral("VINIT2")));
    pokaziStatus(QStringLiteral("VINIT3") + dtrUKAZ(QStringLiteral("VINIT3")));
    pokaziStatus(QStringLiteral("VINIT4") + dtrUKAZ(QStringLiteral("VINIT4")));
    if (MERROR) {
        pokaziStatus(QStringLiteral("MODEM SE NE ODZIVA"));
        m_linija->zapri();
        PAUSA(3);
    }
    return izid;
}

QString GlasovniModem::dtr(const QString &s, double t0)
{
    if (!m_linija->jeOdprt())
        return QStringLiteral("MODEM SE NE ODZIVA");
    if (!s.isEmpty())
        m_linija->pisi(s.toLatin1() + '\r');
    PAUSA(0.2);
    QString odgovor;
    const double z = sekunde();
    bool potekel = false;
    for (;;) {
        ura.dogodki();
        bool vrstica = false;
        if (m_linija->cakajoci() > 0) {
            const QByteArray b = m_linija->beriEnega();
            if (!b.isEmpty()) {
                const uchar c = uchar(b.at(0));
                if (m_n.M_DEBUG && dnevnik)
                    dnevnik(QString(QChar(c)));
                if (c > 15)
                    odgovor += QChar(c);
                if (c == 10) {
                    if (odgovor.startsWith(QStringLiteral("AT")))
                        odgovor.clear();
                    else
                        vrstica = true;
                }
            }
        }
        if (vrstica)
            break;
        if (sekunde() - z > t0)
            potekel = true;
        if ((odgovor == u"ERROR" || Mprekini || potekel) && m_linija->cakajoci() == 0)
            break;
    }
    if (odgovor.contains(QStringLiteral("OK")))
        return QStringLiteral("OK");
    for (const char *k : {"BUSY", "NO ANSWER", "VCON"})
        if (odgovor.contains(QLatin1String(k)))
            return QString::fromLatin1(k);
    if (Mprekini)
        return QStringLiteral("CANCEL");
    if (potekel)
        return QStringLiteral("TIMEOUT");
    return odgovor;
}

QString GlasovniModem::dtrUKAZ(const QString &s, const QString &so)
{
    const UkazModema *u = m_n.ukaz(s);
    if (!u)
        return QString();
    const UkazModema ukaz = *u; // the table may be read again during the wait
    const QString odgovor = dtr(ukaz.ukaz + so, ukaz.cakanje / 10.0);
    if (odgovor.isEmpty() || !(QStringLiteral("OKVCON") + ukaz.odziv).contains(odgovor))
        MERROR = true;
    return odgovor;
}

} // namespace partners
