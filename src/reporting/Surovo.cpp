#include "Surovo.h"

#include "text/codepages.h"
#include "text/zubs_text.h"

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
