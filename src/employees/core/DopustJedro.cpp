#include "DopustJedro.h"

namespace employees
{

bool beriLeto(const QString &besedilo, int *leto)
{
    bool ok = false;
    const int l = besedilo.trimmed().toInt(&ok);
    if (!ok || l < 1 || l > 9999)
        return false;
    *leto = l;
    return true;
}

QString poizvedbaDopusta(bool poDnevih, bool dopustVDnevih, bool sqlServer, int leto)
{
    const QString aktiven = sqlServer ? QStringLiteral("aktiven=1") : QStringLiteral("aktiven");
    const QString jeDopust = sqlServer ? QStringLiteral("vp.dopust=1") : QStringLiteral("vp.dopust");
    // Access joins texts with "&" (a "+" there would add them as numbers).
    const QString plus = sqlServer ? QStringLiteral("+ ' ' +") : QStringLiteral("& ' ' &");
    QString s;
    if (poDnevih) {
        s = QStringLiteral("SHAPE {Select oznaka,priimek ") + plus +
            QStringLiteral(" ime as pime,dopust from sifzaposleni where ") + aktiven + QStringLiteral("} ");
        s +=
            QStringLiteral(
                " append ( {select dni,delavec  from prometvp inner join vp on prometvp.vp=vp.sifra where ") +
            jeDopust + QStringLiteral(" and year(datumo)=");
    } else {
        s = dopustVDnevih
                ? QStringLiteral("SHAPE {Select oznaka,priimek ") + plus +
                      QStringLiteral(" ime as pime,dopust*8 as dopust,dopust as dopustdni,dopust * 8 as "
                                     "dopustur from sifzaposleni where ")
                : QStringLiteral("SHAPE {Select oznaka,priimek ") + plus +
                      QStringLiteral(" ime as pime,dopust,dopust as dopustur,dopust/8 as dopustdni from "
                                     "sifzaposleni where ");
        s += aktiven + QStringLiteral("} ");
        s += QStringLiteral(
                 " append ( {select ur,delavec  from prometvp inner join vp on prometvp.vp=vp.sifra where ") +
             jeDopust + QStringLiteral(" and year(datumo)=");
    }
    // Without leave lines in the year the whole entitlement remains.
    // The year is a validated whole number, so its digits are all the statement takes from the box.
    s += QString::number(leto);
    s += poDnevih
             ? QStringLiteral("} as rsp relate oznaka to delavec), sum(rsp.dni) as sur, calc((dopust - "
                              "iif(isnull(sur),0,sur))) as ddopust")
             : QStringLiteral("} as rsp relate oznaka to delavec), sum(rsp.ur) as sur,calc(sur/8) as sdni, "
                              "calc(dopust - iif(isnull(sur),0,sur)) as sdopust, calc((dopust - "
                              "iif(isnull(sur),0,sur))/8) as ddopust");
    return s;
}

} // namespace employees
