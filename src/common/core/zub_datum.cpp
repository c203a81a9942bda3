#include "zub_datum.h"

#include "Money.h"
#include "db/DbError.h"
#include "text/zubs_text.h"

#include <QDateTime>

namespace zub
{

namespace
{

// Blanks only, as the mask's prompt is a blank.
using zubs::trimBlanks;

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}
QString fourDigits(int n)
{
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

QDateTime boundOf(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
        return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QDateTime:
        return v.toDateTime();
    default: {
        const QString text = v.toString().trimmed();
        const QDate d = zubs::parseDate(text);
        if (!d.isValid())
            throw db::DbError(13, QStringLiteral("Type mismatch"));
        // A stored time of day ("yyyy-mm-dd hh:mm:ss") still counts.
        const QTime t =
            text.size() > 10 ? QTime::fromString(text.mid(11, 8), QStringLiteral("HH:mm:ss")) : QTime(0, 0);
        return QDateTime(d, t.isValid() ? t : QTime(0, 0));
    }
    }
}

bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return v.userType() == qMetaTypeId<Money>();
    }
}

// Numbers go into SQL with a decimal point whatever the regional settings:
// a decimal comma would split the value into two SQL terms.
QString numberForSql(const QVariant &v)
{
    if (v.userType() == qMetaTypeId<Money>()) {
        QString s = v.value<Money>().toSqlText(4);
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
        return s;
    }
    switch (v.typeId()) {
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::Float:
        return QString::number(v.toDouble(), 'g', 7);
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        return QString::number(v.toULongLong());
    default:
        return QString::number(v.toLongLong());
    }
}

} // namespace

QString dopolniDatum(const QString &besedilo, const QDate &danes)
{
    QString t = besedilo;
    const QString trimmed = trimBlanks(t);
    if (trimmed.size() == 4 && t.mid(3, 2) == u"  ")
        return QString();
    if (trimmed.size() == 6)
        t = trimmed + fourDigits(danes.year());
    if (t.mid(3, 2) == u"  ")
        t = t.left(3) + twoDigits(danes.month()) + t.right(5);
    return t;
}

QDate beriDatum(const QString &besedilo, Dopolnitev pravilo, const QDate &danes)
{
    QString t = pravilo == Dopolnitev::Da ? dopolniDatum(besedilo, danes) : besedilo;
    t.remove(u' ');
    return zubs::parseDate(t);
}

QString kratkiDatum(const QDate &d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

QString oblikujDatum(const QString &besedilo, const QDate &danes)
{
    const QString t = trimBlanks(besedilo);
    if (t.isEmpty())
        return t;
    const QString month = twoDigits(danes.month());
    const QString year = fourDigits(danes.year());
    if (t.size() <= 2)
        return t + u'.' + month + u'.' + year;
    if (!t.contains(u'.')) {
        if (t.size() == 4)
            return t.left(2) + u'.' + t.mid(2, 2) + u'.' + year;
        if (t.size() >= 6)
            return t.left(2) + u'.' + t.mid(2, 2) + u'.' + t.mid(4);
    }
    return t;
}

bool preveriObdobje(const QDate &datum, const BralecObdobja &beriObdobje)
{
    const QList<ObdobjeVrstica> rows = beriObdobje();
    if (rows.isEmpty())
        return true;
    const ObdobjeVrstica &first = rows.first();
    if (zubs::jePrazno(first.datumod) || zubs::jePrazno(first.datumdo))
        return true;
    const QDateTime at(datum, QTime(0, 0));
    return boundOf(first.datumod) <= at && at <= boundOf(first.datumdo);
}

void vstaviPAR(QString &sql, const QVariantList &PAR)
{
    for (qsizetype i = 1; i < PAR.size(); ++i) {
        const QVariant &value = PAR.at(i);
        if (zubs::jePrazno(value))
            continue;
        QString replacement;
        if (isNumber(value)) {
            replacement = numberForSql(value);
        } else if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
            replacement = zubs::sqlDateLiteral(value.toDate()) + u' ';
        } else {
            const QString text = zubs::vNiz(value);
            if (text.startsWith(u'&'))
                replacement = text.mid(1);
            else if (sql.startsWith(u'#'))
                replacement = text;
            else // the value lands inside an SQL literal
                replacement =
                    u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + QStringLiteral("' ");
        }
        sql.replace(QStringLiteral("#P%1#").arg(i), replacement, Qt::CaseSensitive);
    }
}

} // namespace zub
