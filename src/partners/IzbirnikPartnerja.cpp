#include "IzbirnikPartnerja.h"

#include "text/zubs_text.h"

namespace partners
{

FilterIzbire filterPartnerja(const QString &vpis, const MoznostiIzbire &m)
{
    QString t = zubs::trimBlanks(vpis);
    const bool stevkaVpisa = !t.isEmpty() && t.at(0).isDigit();
    bool poStevilki = false;
    if (t.startsWith(QLatin1Char('#'))) {
        poStevilki = true;
        t = t.mid(1);
    } else if (t.startsWith(QLatin1Char('?'))) {
        t = t.mid(1);
    }
    if (QString::compare(t, QStringLiteral(" ")) <= 0 || zubs::trimBlanks(t).isEmpty())
        return {};
    QString skupina;
    const int presledek = int(t.indexOf(QLatin1Char(' ')));
    if (presledek >= 0) {
        skupina = QStringLiteral("Skupina LIKE '*") + zubs::sqlBesedilo(t.left(presledek)) +
                  QStringLiteral("*' and ");
        t = t.mid(presledek + 1);
    }
    // The digit test reads the text after the group as it stands: "A  12" begins with a blank
    // there and searches names.
    if (m.stevkaPredZnakom)
        poStevilki = poStevilki || stevkaVpisa;
    else
        poStevilki = poStevilki || (!t.isEmpty() && t.at(0).isDigit());
    t = zubs::trimBlanks(t);
    if (poStevilki)
        return {skupina + QStringLiteral("Šifra >='") + zubs::sqlBesedilo(t) + QStringLiteral("' "),
                QStringLiteral("Šifra")};
    if (m.nazivVsebuje && t.size() >= 3)
        return {skupina + QStringLiteral(" ") + m.nazivStolpec + QStringLiteral(" LIKE '*") +
                    zubs::sqlBesedilo(t) + QStringLiteral("*' "),
                QStringLiteral("naziv")};
    return {skupina + m.nazivStolpec + QStringLiteral(" >='") + zubs::sqlBesedilo(t) + QStringLiteral("' "),
            QStringLiteral("naziv")};
}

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
