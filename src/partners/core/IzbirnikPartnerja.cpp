#include "IzbirnikPartnerja.h"

#include "text/zubs_text.h"

namespace partners
{

FilterIzbire filterStroskovnegaMesta(const QString &vpis)
{
    QString t = zubs::trimBlanks(vpis);
    const bool stevka = !t.isEmpty() && t.at(0).isDigit();
    const bool poSifri = t.startsWith(QLatin1Char('#'));
    if (poSifri || t.startsWith(QLatin1Char('?')))
        t = zubs::trimBlanks(t.mid(1));
    if (t.isEmpty())
        return {};
    if (poSifri || stevka)
        return {QStringLiteral("STRM >='") + zubs::sqlBesedilo(t) + QStringLiteral("' "),
                QStringLiteral("STRM")};
    return {QStringLiteral("opis >='") + zubs::sqlBesedilo(t) + QStringLiteral("' "), QStringLiteral("opis")};
}

bool jeStevilcno(const QString &besedilo)
{
    const QString t = zubs::trimBlanks(besedilo);
    qsizetype i = (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) ? 1 : 0;
    bool stevke = false, locilo = false;
    for (; i < t.size(); ++i) {
        if (t.at(i).isDigit())
            stevke = true;
        else if ((t.at(i) == QLatin1Char(',') || t.at(i) == QLatin1Char('.')) && !locilo)
            locilo = true;
        else
            return false;
    }
    return stevke;
}

FilterIzbire filterPoste(const QString &vpis)
{
    if (QString::compare(vpis, QStringLiteral(" ")) <= 0)
        return {QString(), QStringLiteral("Pošta")};
    const QString k = zubs::trimBlanks(vpis);
    if (jeStevilcno(k))
        return {QStringLiteral("Pošta >='") + zubs::sqlBesedilo(k) + QStringLiteral("' "),
                QStringLiteral("Pošta")};
    return {QStringLiteral("kraj >='") + zubs::sqlBesedilo(k) + QStringLiteral("' "), QStringLiteral("Kraj")};
}

} // namespace partners
