#include "db/IskanjePartnerja.h"

#include "text/zubs_text.h"

namespace rv
{

FilterIskanja filterPartnerja(const QString &vpis, const MoznostiIskanjaPartnerja &m)
{
    QString t = zubs::trimBlanks(vpis);
    const bool stevkaVpisa = !t.isEmpty() && t.at(0).isDigit();
    bool poStevilki = false, poNazivu = false;
    if (t.startsWith(QLatin1Char('#'))) {
        poStevilki = true;
        t = t.mid(1);
    } else if (t.startsWith(QLatin1Char('?'))) {
        poNazivu = m.vprasajPoNazivu;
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
    if (m.stevkaVpisa)
        poStevilki = poStevilki || stevkaVpisa;
    else
        poStevilki = poStevilki || (!t.isEmpty() && t.at(0).isDigit());
    t = zubs::trimBlanks(t);
    if (poStevilki && !poNazivu)
        return {skupina + QStringLiteral("Šifra >='") + zubs::sqlBesedilo(t) + QStringLiteral("' "),
                QStringLiteral("Šifra")};
    if (m.vsebujeOd > 0 && t.size() >= m.vsebujeOd)
        return {skupina + QStringLiteral(" ") + m.nazivStolpec + QStringLiteral(" LIKE '*") +
                    zubs::sqlBesedilo(t) + QStringLiteral("*' "),
                QStringLiteral("naziv")};
    return {skupina + m.nazivStolpec + QStringLiteral(" >='") + zubs::sqlBesedilo(t) + QStringLiteral("' "),
            QStringLiteral("naziv")};
}

} // namespace rv
