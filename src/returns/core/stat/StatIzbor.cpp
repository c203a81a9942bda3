#include "StatIzbor.h"

#include "text/zubs_text.h"

#include <cfenv>
#include <cmath>

namespace returns::stat
{

bool izpolnjenoPolje(const QString &s)
{
    return s > QStringLiteral(" ");
}

PogojZap pogojZap(const IzborZap &izbor)
{
    PogojZap p{QStringLiteral("status = 'O'"), {}};
    if (izbor.datumo.isValid()) {
        p.sql += QStringLiteral(" AND datumo = ?");
        p.vrednosti << izbor.datumo;
    }
    if (izpolnjenoPolje(izbor.zap0)) {
        if (izpolnjenoPolje(izbor.zap1)) {
            p.sql += QStringLiteral(" AND delavec >= ? AND delavec <= ?");
            p.vrednosti << izbor.zap0 << izbor.zap1;
        } else {
            p.sql += QStringLiteral(" AND delavec = ?");
            p.vrednosti << izbor.zap0;
        }
    }
    if (izpolnjenoPolje(izbor.strm)) {
        p.sql += QStringLiteral(" AND nalog = ?");
        p.vrednosti << izbor.strm;
    }
    return p;
}

PogojZap pogojNaloga(const PogojZap &pogoj, const QString &nalog)
{
    PogojZap p = pogoj;
    p.sql = QStringLiteral("nalog = ? AND ") + p.sql;
    p.vrednosti.prepend(nalog);
    return p;
}

QString parZaposlenih(const QString &zap0, const QString &zap1)
{
    if (!izpolnjenoPolje(zap0))
        return QString();
    if (!izpolnjenoPolje(zap1))
        return QStringLiteral(" and  delavec='") + zubs::sqlBesedilo(zap0) + QStringLiteral("'   ");
    return QStringLiteral(" and  delavec>='") + zubs::sqlBesedilo(zap0) +
           QStringLiteral("' and  delavec<='") + zubs::sqlBesedilo(zap1) + QStringLiteral("' ");
}

QString parNaloga(const QString &strm)
{
    if (!izpolnjenoPolje(strm))
        return QString();
    return QStringLiteral(" and  nalog='") + zubs::sqlBesedilo(strm) + QStringLiteral("'   ");
}

QString parIzbora(const IzborZap &izbor)
{
    QString t = QStringLiteral("& status='O' ");
    if (izbor.datumo.isValid())
        t += QStringLiteral(" and  datumo= datevalue('") + zubs::formatDate(izbor.datumo) +
             QStringLiteral("') ");
    return t + parZaposlenih(izbor.zap0, izbor.zap1) + parNaloga(izbor.strm);
}

QString imeMeseca(int mesec)
{
    static const char *const meseci[] = {"JANUAR", "FEBRUAR", "MAREC",     "APRIL",   "MAJ",      "JUNIJ",
                                         "JULIJ",  "AVGUST",  "SEPTEMBER", "OKTOBER", "NOVEMBER", "DECEMBER"};
    return mesec >= 1 && mesec <= 12 ? QString::fromLatin1(meseci[mesec - 1]) : QString();
}

QString navadnoStevilo(double v)
{
    QString t = QString::number(v, 'f', 4);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

double zaokrozi(double v, int decimals)
{
    const double f = std::pow(10.0, decimals);
    const int prej = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(v * f) / f;
    std::fesetround(prej);
    return r;
}

} // namespace returns::stat
