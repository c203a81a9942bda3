#include "Surovo.h"
#include "VrstaLp.h"

#include "text/codepages.h"
#include "text/zubs_text.h"

#include "Risanje.h"

#include <QRegularExpression>

namespace reporting
{

QByteArray surovibajti(const QString &besedilo)
{
    return zubs::encodeWindows1250(besedilo);
}

QString kodeIzSeznama(const QString &seznam)
{
    static const QRegularExpression stevilo(QStringLiteral(R"(^\s*\d+\s*$)"));
    QString ostanek = seznam;
    QString kode;
    while (!ostanek.isEmpty()) {
        const QString del = zubs::vzemiDel(ostanek);
        if (stevilo.match(del).hasMatch() && del.trimmed().toInt() <= 255)
            kode += zubs::windows1250Char(del.trimmed().toInt());
        else
            kode += del;
    }
    return kode;
}

QByteArray prehodniMedpomnilnik(const QString &kode)
{
    const QByteArray b = surovibajti(kode);
    QByteArray out;
    out.append(char(b.size() % 256));
    out.append(char(b.size() / 256));
    return out + b;
}

bool cupsSurovo(const QString &tiskalnik, const QString &dokument, const QByteArray &bajti, QString *napaka)
{
    QStringList argumenti{QStringLiteral("-t"), dokument, QStringLiteral("-o"), QStringLiteral("raw")};
    if (!tiskalnik.isEmpty())
        argumenti = QStringList{QStringLiteral("-d"), tiskalnik} + argumenti;
    QString zakaj;
    if (oddajVrsti(argumenti, &bajti, &zakaj))
        return true;
    if (napaka)
        *napaka = QStringLiteral("Tiskalnik %1 ni sprejel opravila %2:\r%3").arg(tiskalnik, dokument, zakaj);
    return false;
}

Vrsta &vrstaTiskalnika()
{
    static Vrsta v = cupsSurovo;
    return v;
}

SurovoTiskanje::SurovoTiskanje(const QString &tiskalnik)
{
    m_ponor = [this, tiskalnik](const QString &dokument, const QByteArray &bajti) {
        QString napaka;
        if (!vrstaTiskalnika()(tiskalnik, dokument, bajti, &napaka))
            napake.append(napaka);
    };
}

void SurovoTiskanje::PosljiKode(const QString &kode, bool konec, const QString &nacin, bool zaslon,
                                CiljRisanja *cilj)
{
    if (zaslon)
        return;
    if (nacin == u"GENERICXP") {
        if (cilj) {
            // The rest of a begun page is passed over, so the codes act at the top of the next one.
            const double vrstica = cilj->visinaBesedila(QStringLiteral("X"));
            if (cilj->currentY > 0) {
                while (cilj->currentY + vrstica <= cilj->visinaStrani())
                    cilj->klici(QStringLiteral("Print"), QString());
                cilj->novaStran();
            }
            cilj->currentY = 0;
        }
        if (prehod)
            prehod(prehodniMedpomnilnik(kode));
        return;
    }
    if (nacin == u"GENERICAPI") {
        PisiSurovo(kode, true);
        return;
    }
    if (koncajDokument)
        koncajDokument();
    if (konec && m_ponor)
        m_ponor(QStringLiteral("KODE"), surovibajti(kode));
}

SurovoTiskanje::~SurovoTiskanje()
{
    zakljuci();
}

void SurovoTiskanje::PisiSurovo(const QString &besedilo, bool konec)
{
    if (besedilo.contains(u'\n'))
        ++stevecVrstic;
    m_odprto = true;
    m_bajti += surovibajti(besedilo);
    if (konec)
        zakljuci();
}

void SurovoTiskanje::posljiKodeLocenoOpravilo(const QString &kode)
{
    if (m_ponor)
        m_ponor(QStringLiteral("KODE"), surovibajti(kode));
}

void SurovoTiskanje::zakljuci()
{
    if (!m_odprto)
        return;
    m_odprto = false;
    const QByteArray b = std::exchange(m_bajti, {});
    if (m_ponor)
        m_ponor(QStringLiteral("POS"), b);
}

} // namespace reporting
