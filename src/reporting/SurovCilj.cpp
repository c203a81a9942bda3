#include "SurovCilj.h"

#include <cmath>

namespace reporting
{

SurovCilj::SurovCilj(SurovoTiskanje &surovo, int vrstic)
    : m_surovo(surovo), m_vrstic(vrstic > 0 ? vrstic : 66)
{
    pisava = QFont(QStringLiteral("Courier New"), 10);
}

void SurovCilj::nastavi(const QString &ime, const QVariant &vrednost)
{
    CiljRisanja::nastavi(ime, vrednost);
    currentY = std::round(currentY / VisinaVrstice) * VisinaVrstice;
}

void SurovCilj::klici(const QString &ime, const QVariant &argument)
{
    CiljRisanja::klici(ime, argument);
    currentY = std::round(currentY / VisinaVrstice) * VisinaVrstice;
}

double SurovCilj::sirinaBesedila(const QString &besedilo) const
{
    qsizetype n = 0;
    for (const QString &v : besedilo.split(QStringLiteral("\r\n")))
        n = qMax(n, v.size());
    return double(n) * SirinaZnaka;
}

double SurovCilj::visinaBesedila(const QString &besedilo) const
{
    return double(besedilo.count(QStringLiteral("\r\n")) + 1) * VisinaVrstice;
}

void SurovCilj::izpisiVrstico()
{
    QString t = m_vrstica;
    while (t.endsWith(u' '))
        t.chop(1);
    if (!tiho)
        m_surovo.PisiSurovo(t + QStringLiteral("\r\n"), false);
    m_vrstica.clear();
    m_odprta = false;
    ++m_trenutna;
}

void SurovCilj::izpisi(const QString &besedilo)
{
    const int vrstica = int(std::lround(currentY / VisinaVrstice));
    // Lines are written in order: a text placed higher than the line being
    // filled joins that line, lines passed over are written empty.
    while (m_trenutna < vrstica)
        izpisiVrstico();
    m_odprta = true;
    const int stolpec = qMax(0, int(std::lround(currentX / SirinaZnaka)));
    // A cell of several lines continues in the same column on the next lines.
    const QStringList deli = besedilo.split(QStringLiteral("\r\n"));
    const QString prvi = deli.value(0);
    if (m_vrstica.size() < stolpec + prvi.size())
        m_vrstica = m_vrstica.leftJustified(stolpec + prvi.size(), u' ');
    m_vrstica.replace(stolpec, prvi.size(), prvi);
    for (qsizetype k = 1; k < deli.size(); ++k) {
        izpisiVrstico();
        m_odprta = true;
        m_vrstica = QString(stolpec, u' ') + deli.at(k);
    }
}

void SurovCilj::novaStran()
{
    if (m_odprta)
        izpisiVrstico();
    // The page is filled to its length, so that the next one begins at the top of the form.
    while (m_trenutna > 0 && m_trenutna < m_vrstic)
        izpisiVrstico();
    m_trenutna = 0;
    m_surovo.stevecVrstic = 0;
    currentX = currentY = 0;
}

void SurovCilj::kode(const QString &k)
{
    if (m_odprta)
        izpisiVrstico();
    m_surovo.PisiSurovo(k, true);
}

void SurovCilj::surovo(const QString &besedilo)
{
    if (m_odprta)
        izpisiVrstico();
    if (!tiho)
        m_surovo.PisiSurovo(besedilo, false);
}

void SurovCilj::zakljuci()
{
    if (m_odprta)
        izpisiVrstico();
    m_surovo.zakljuci();
}

} // namespace reporting
