#include "IzplacilneListe.h"

#include "text/zubs_text.h"

#include <QRegularExpression>

namespace payments
{

namespace
{

bool listeIzpolnjeno(const QString &s)
{
    return s > QLatin1String(" ");
}

// " and  x='a'   " or " and  x>='a' and  X<='b' ", the codes quoted.
QString listeObseg(const QString &stolpec, const QString &stolpecDo, const QString &od, const QString &do_)
{
    if (!listeIzpolnjeno(od))
        return {};
    if (!listeIzpolnjeno(do_))
        return QStringLiteral(" and  %1='").arg(stolpec) + zubs::sqlBesedilo(od) + QStringLiteral("'   ");
    return QStringLiteral(" and  %1>='").arg(stolpec) + zubs::sqlBesedilo(od) +
           QStringLiteral("' and  %1<='").arg(stolpecDo) + zubs::sqlBesedilo(do_) + QStringLiteral("' ");
}

} // namespace

QString imeMeseca(int mesec)
{
    static const char *const meseci[] = {"JANUAR", "FEBRUAR", "MAREC",     "APRIL",   "MAJ",      "JUNIJ",
                                         "JULIJ",  "AVGUST",  "SEPTEMBER", "OKTOBER", "NOVEMBER", "DECEMBER"};
    return mesec >= 1 && mesec <= 12 ? QString::fromLatin1(meseci[mesec - 1]) : QString();
}

QVariantList parametriIzplacilnih(const IzbiraIzplacilnih &iz)
{
    QVariantList par(11);
    const QString datum = iz.datumo.toString(QStringLiteral("dd.MM.yyyy"));
    const QString leto = QLatin1Char(' ') + QString::number(iz.datumo.year());
    par[1] = QStringLiteral("& true  and  datumo= datevalue('") + datum + QStringLiteral("') ");
    par[7] = QStringLiteral("& true  and  datum= datevalue('") + datum + QStringLiteral("') ");
    par[9] = QStringLiteral("& true  and datumo<= datevalue('") + datum + QStringLiteral("') ");
    par[8] = iz.datumo.year();
    par[3] = iz.datumIzpl;
    par[5] = QStringLiteral("& ");
    const QString tip = iz.tip.trimmed().toUpper();
    if (tip == QLatin1String("D") || tip == QLatin1String("R")) {
        // A description that names the year already ("Regres 2012") is not given it twice.
        const QRegularExpression letoVOpisu(QStringLiteral("(^|\\D)%1(\\D|$)").arg(iz.datumo.year()));
        par[6] = letoVOpisu.match(iz.opis).hasMatch() ? iz.opis : iz.opis + QLatin1Char(' ') + leto;
    } else
        par[6] = imeMeseca(iz.datumo.month()) + QLatin1Char(' ') + leto +
                 (tip == QLatin1String("A") ? QStringLiteral(" - AKONTACIJA ") : QString());
    par[4] = QStringLiteral("& true ") +
             listeObseg(QStringLiteral("oznaka"), QStringLiteral("Oznaka"), iz.zapOd, iz.zapDo) +
             (iz.zasebnik ? QString() : QStringLiteral(" and  RAZMERJE <> 'Z'")) +
             listeObseg(QStringLiteral("strm"), QStringLiteral("strm"), iz.strmOd, iz.strmDo);
    struct Urejanje {
        const char *klavzula, *padajoca, *naslov;
    };
    static const Urejanje urejanja[] = {{"& priimek", "& priimek", "Priimku"},
                                        {"& oznaka", "& oznaka", "Številki"},
                                        {"& strm,priimek", "& strm DESC,priimek", "STRM in Priimku"},
                                        {"& STRM,oznaka", "& strm DESC,oznaka", "STRM in Številki"}};
    const Urejanje &u = urejanja[qBound(0, iz.sort, 3)];
    par[2] = iz.padajoce ? QString::fromLatin1(u.padajoca) + QStringLiteral(" DESC")
                         : QString::fromLatin1(u.klavzula);
    par[0] = QStringLiteral("  Ureditev po: ") + QString::fromUtf8(u.naslov) + QStringLiteral("\r\n");
    return par;
}

} // namespace payments
