#include "Csv.h"

#include "text/zubs_text.h"

namespace reporting
{

namespace
{
QString vNarekovajih(const QString &t)
{
    QString q = t;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}
} // namespace

QString csvNeoblikovano(const QString &besedilo, const QString &nacin)
{
    const QString t = nacin.trimmed().isEmpty() ? besedilo : zubs::vDOS(besedilo, nacin);
    // A line break stays inside the quotes, so the reader keeps the field whole.
    if (nacin == u"SCZ")
        return csvPolje(t);
    return vNarekovajih(t.trimmed());
}

QString csvPolje(const QString &besedilo)
{
    if (besedilo.contains(u';') || besedilo.contains(u'"') || besedilo.contains(u'\r') ||
        besedilo.contains(u'\n'))
        return vNarekovajih(besedilo);
    return besedilo;
}

QString csvVrstica(const QStringList &polja)
{
    return polja.join(u';') + QStringLiteral("\r\n");
}

QString csvPredlaganoIme(const QString &imeVariante)
{
    QString t = imeVariante;
    for (const QChar c : {u'/', u'.', u'>', u'<'})
        t.replace(c, u'_');
    return t + QStringLiteral(".CSV");
}

} // namespace reporting
