#include "text/zubs_text.h"

#include "db/DbError.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace zubs
{

namespace
{

constexpr QChar kBlank(u' ');

// The leading blanks only (tabs and other white space stay), as the lists keep them.
QString withoutLeadingBlanks(const QString &s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i) == kBlank)
        ++i;
    return s.mid(i);
}

QString untilSeparator(QString &lista, QChar separator)
{
    const qsizetype at = lista.indexOf(separator);
    if (at < 0) {
        QString item = lista;
        lista.clear();
        return item;
    }
    QString item = lista.left(at);
    lista = at < lista.size() - 1 ? withoutLeadingBlanks(lista.mid(at + 1)) : QString();
    return item;
}

// One row of the letter table: the letter, its YUSCII character, the
// Windows-1250 character that shows its code page 852 byte, its plain letter.
struct Letter {
    char16_t letter;
    char16_t yuscii;
    char16_t cp852;
    char16_t plain;
    bool readFromDos; // đ and Đ are written to DOS texts but never read back
};

constexpr Letter kLetters[] = {
    {u'š', u'{', u'ç', u's', true},  {u'Š', u'[', u'ć', u'S', true},   {u'ž', u'`', u'§', u'z', true},
    {u'Ž', u'@', u'¦', u'Z', true},  {u'č', u'~', u'ź', u'c', true},   {u'Č', u'^', u'¬', u'C', true},
    {u'đ', u'|', u'Đ', u'd', false}, {u'Đ', u'\\', u'Ń', u'D', false},
};

QString blankWhenEmpty(QString s)
{
    return s.isEmpty() ? QString(kBlank) : s;
}

// Regional text of a double: decimal comma, no grouping, 15 significant digits.
QString doubleText(double v, int precision)
{
    QString s = QString::number(v, 'g', precision);
    s.replace(u'.', u',');
    s.replace(u'e', u'E');
    return s;
}

// Text of an amount with the trailing zeros of its decimals dropped.
QString moneyText(Money m, QChar decimalSeparator)
{
    QString s = m.format(4, false);
    if (s.contains(u',')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u','))
            s.chop(1);
    }
    s.replace(u',', decimalSeparator);
    return s;
}

bool isMoney(const QVariant &v)
{
    return v.userType() == qMetaTypeId<Money>();
}

constexpr long double kCurrencyLimit = 922337203685477.5807L;

int yearOfText(const QString &digits)
{
    const int y = digits.toInt();
    if (digits.size() == 2)
        return y < 30 ? 2000 + y : 1900 + y; // the platform's two-digit year window
    return y;
}

} // namespace

// ---- Lists -----------------------------------------------------------------

QString vzemiDel(QString &lista)
{
    QString item;
    bool quoted = false;
    qsizetype i = 0;
    QChar endedAt;
    for (; i < lista.size(); ++i) {
        const QChar c = lista.at(i);
        if (!quoted && (c == u',' || c == u';')) {
            endedAt = c;
            break;
        }
        if (c == u'\'' || c == u'"')
            quoted = !quoted;
        else if (c.unicode() == 1)
            item.append(u'"');
        else
            item.append(c);
    }
    if (endedAt == u',' && i < lista.size() - 1)
        lista = withoutLeadingBlanks(lista.mid(i + 1));
    else
        lista.clear();
    return item;
}

QString vzemiDoPodpicja(QString &lista)
{
    return untilSeparator(lista, u';');
}

QString vzemiDoDvopicja(QString &lista)
{
    return untilSeparator(lista, u':');
}

QString trimBlanks(const QString &s)
{
    qsizetype from = 0;
    qsizetype to = s.size();
    while (from < to && s.at(from) == u' ')
        ++from;
    while (to > from && s.at(to - 1) == u' ')
        --to;
    return s.mid(from, to - from);
}

QString vzemiVrstico(QString &besedilo)
{
    const qsizetype cr = besedilo.indexOf(u'\r');
    if (cr < 0) {
        QString line = besedilo;
        besedilo.clear();
        return line;
    }
    QString line = besedilo.left(cr);
    qsizetype rest = cr + 1;
    if (rest < besedilo.size() && besedilo.at(rest) == u'\n')
        ++rest;
    besedilo = rest < besedilo.size() ? besedilo.mid(rest) : QString();
    return line;
}

// ---- Slovenian letters ---------------------------------------------------------

namespace
{
// The text of a value with each character a row of the letter table `najde` written as
// that row's `v`; a blank for an empty value.
template <typename Najde> QString zamenjaneCrke(const QVariant &vrednost, Najde najde, char16_t Letter::*v)
{
    if (jePrazno(vrednost))
        return QString(kBlank);
    QString s = vNiz(vrednost);
    for (QChar &c : s) {
        for (const Letter &l : kLetters) {
            if (najde(c, l)) {
                c = QChar(l.*v);
                break;
            }
        }
    }
    return blankWhenEmpty(s);
}
} // namespace

QString izDOS(const QVariant &vrednost)
{
    return zamenjaneCrke(
        vrednost,
        [](QChar c, const Letter &l) {
            return l.readFromDos && (c == QChar(l.yuscii) || c == QChar(l.cp852));
        },
        &Letter::letter);
}

QString vDOS(const QVariant &vrednost, const QString &nacin)
{
    if (nacin == u"000")
        return vNiz(vrednost);
    if (jePrazno(vrednost))
        return QString(kBlank);
    enum class Target { Yuscii, Plain, Cp852 };
    const Target target = nacin == u"437" ? Target::Yuscii : nacin == u"SCZ" ? Target::Plain : Target::Cp852;
    QString s = vNiz(vrednost);
    for (QChar &c : s) {
        if (target == Target::Plain && c == u';') {
            c = u',';
            continue;
        }
        for (const Letter &l : kLetters) {
            if (c == QChar(l.letter)) {
                c = QChar(target == Target::Yuscii ? l.yuscii : target == Target::Plain ? l.plain : l.cp852);
                break;
            }
        }
    }
    return blankWhenEmpty(s);
}

QString vYUSCII(const QVariant &vrednost)
{
    return zamenjaneCrke(
        vrednost, [](QChar c, const Letter &l) { return l.readFromDos && c == QChar(l.letter); },
        &Letter::yuscii);
}

// ---- Null-safe readers -----------------------------------------------------------

Money vZnesek(const QVariant &vrednost)
{
    if (jePrazno(vrednost))
        return Money();
    if (isMoney(vrednost))
        return vrednost.value<Money>();
    switch (vrednost.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = vrednost.toDouble();
        if (!std::isfinite(d) || std::fabs((long double)d) > kCurrencyLimit)
            return Money();
        return Money::fromDouble(d);
    }
    case QMetaType::LongLong:
    case QMetaType::Long: {
        const qlonglong n = vrednost.toLongLong();
        if (n > 922337203685477LL || n < -922337203685477LL)
            return Money();
        return Money::fromInt(n);
    }
    case QMetaType::ULongLong:
    case QMetaType::ULong: {
        const qulonglong n = vrednost.toULongLong();
        return n > 922337203685477ULL ? Money() : Money::fromInt(qint64(n));
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return Money::fromInt(vrednost.toLongLong());
    case QMetaType::Bool:
        return Money::fromInt(vrednost.toBool() ? -1 : 0);
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        Money m;
        return Money::parse(vrednost.toString(), &m) ? m : Money();
    }
    default:
        return Money();
    }
}

qint32 vStevilo(const QVariant &vrednost)
{
    if (jePrazno(vrednost))
        return 0;
    auto fits = [](long double r) { return r >= -2147483648.0L && r <= 2147483647.0L; };
    if (isMoney(vrednost) || vrednost.typeId() == QMetaType::QString ||
        vrednost.typeId() == QMetaType::QByteArray) {
        Money m;
        if (isMoney(vrednost))
            m = vrednost.value<Money>();
        else if (!Money::parse(vrednost.toString(), &m))
            return 0;
        // Rounded from the raw value itself: rounding the amount first would
        // leave the money range at its very top, and such a number is out of
        // range like any other.
        const qint64 raw = m.raw();
        qint64 whole = raw / Money::Scale;
        const qint64 ostanek = raw % Money::Scale;
        const qint64 absOstanek = ostanek < 0 ? -ostanek : ostanek;
        if (absOstanek > Money::Scale / 2 || (absOstanek == Money::Scale / 2 && whole % 2 != 0))
            whole += raw < 0 ? -1 : 1;
        return fits(whole) ? qint32(whole) : 0;
    }
    switch (vrednost.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = vrednost.toDouble();
        if (!std::isfinite(d))
            return 0;
        const double r = std::nearbyint(d); // the default rounding mode: halves to even
        return fits(r) ? qint32(r) : 0;
    }
    case QMetaType::Bool:
        return vrednost.toBool() ? -1 : 0;
    case QMetaType::ULongLong:
    case QMetaType::ULong: {
        const qulonglong n = vrednost.toULongLong();
        return n > 2147483647ULL ? 0 : qint32(n);
    }
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: {
        const qlonglong n = vrednost.toLongLong();
        return fits(n) ? qint32(n) : 0;
    }
    default:
        return 0;
    }
}

QString vNiz(const QVariant &vrednost)
{
    if (jePrazno(vrednost))
        return QString();
    if (isMoney(vrednost))
        return moneyText(vrednost.value<Money>(), u',');
    switch (vrednost.typeId()) {
    case QMetaType::Double:
        return doubleText(vrednost.toDouble(), 15);
    case QMetaType::Float:
        return doubleText(vrednost.toDouble(), 7);
    case QMetaType::Bool:
        return vrednost.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return formatDate(vrednost.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = vrednost.toDateTime();
        if (dt.time() == QTime(0, 0))
            return formatDate(dt.date());
        return formatDate(dt.date()) + kBlank + dt.time().toString(QStringLiteral("HH:mm:ss"));
    }
    case QMetaType::QTime:
        return vrednost.toTime().toString(QStringLiteral("HH:mm:ss"));
    default:
        return vrednost.toString();
    }
}

bool vLogicno(const QVariant &vrednost)
{
    if (jePrazno(vrednost))
        return false;
    if (vrednost.typeId() == QMetaType::Bool)
        return vrednost.toBool();
    if (vrednost.typeId() == QMetaType::QString || vrednost.typeId() == QMetaType::QByteArray) {
        const QString t = vrednost.toString().trimmed();
        if (t.compare(u"True", Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(u"False", Qt::CaseInsensitive) == 0)
            return false;
        Money m;
        if (Money::parse(t, &m))
            return !m.isZero();
        throw db::DbError(13, QStringLiteral("Type mismatch"));
    }
    if (isMoney(vrednost))
        return !vrednost.value<Money>().isZero();
    bool ok = false;
    const double d = vrednost.toDouble(&ok);
    if (!ok)
        throw db::DbError(13, QStringLiteral("Type mismatch"));
    return d != 0.0;
}

bool jePrazno(const QVariant &vrednost)
{
    return !vrednost.isValid() || vrednost.isNull();
}

// ---- Fixed-width fields ----------------------------------------------------------

namespace
{
// The text filled to the width on its left (`desno`) or right side, cut from that side when longer.
QString poravnaj(const QString &besedilo, int sirina, const QString &polnilo, bool desno)
{
    if (sirina <= 0)
        return QString();
    // An empty fill would never reach the width.
    const QString fill = polnilo.isEmpty() ? QString(kBlank) : polnilo;
    if (fill.size() == 1) {
        if (besedilo.size() >= sirina)
            return desno ? besedilo.right(sirina) : besedilo.left(sirina);
        const QString pad(sirina - besedilo.size(), fill.front());
        return desno ? pad + besedilo : besedilo + pad;
    }
    QString s = besedilo;
    while (s.size() < sirina) {
        if (desno)
            s.prepend(fill);
        else
            s.append(fill);
    }
    return desno ? s.right(sirina) : s.left(sirina);
}
} // namespace

QString poravnajDesno(const QString &besedilo, int sirina, const QString &polnilo)
{
    return poravnaj(besedilo, sirina, polnilo, true);
}

QString poravnajLevo(const QString &besedilo, int sirina, const QString &polnilo)
{
    return poravnaj(besedilo, sirina, polnilo, false);
}

// ---- Path parts ------------------------------------------------------------------

QString imenik(const QString &pot)
{
    const qsizetype at = std::max(pot.lastIndexOf(u'\\'), pot.lastIndexOf(u'/'));
    if (at < 0)
        return QString();
    if (at == 0 && pot.at(0) == u'/')
        return QStringLiteral("/");
    QString folder = pot.left(at);
    if (folder.endsWith(u':'))
        folder.append(u'\\');
    return folder;
}

QString imeDatoteke(const QString &pot)
{
    const qsizetype at = std::max(pot.lastIndexOf(u'\\'), pot.lastIndexOf(u'/'));
    return at < 0 ? pot : pot.mid(at + 1);
}

// ---- Display and SQL forms --------------------------------------------------------

QString formatAmount(Money vrednost, int decimals)
{
    // Displayed figures round halves away from zero, as the platform's format did.
    return vrednost.format(decimals, true);
}

namespace
{
// A figure beyond the amounts' range, shown as the number it is rather than refused.
QString zunajObsegaZneskov(double vrednost, int decimals, QChar locilo)
{
    return QString::number(vrednost, 'f', std::clamp(decimals, 0, 4)).replace(u'.', locilo);
}

// A double in the form `oblika` gives its amount; beyond the amounts' range as the number it is.
template <typename Oblika> QString kotZnesek(double vrednost, int decimals, QChar locilo, Oblika oblika)
{
    Money m;
    if (!Money::fromDouble(vrednost, &m))
        return zunajObsegaZneskov(vrednost, decimals, locilo);
    return oblika(m, decimals);
}
} // namespace

QString formatAmount(double vrednost, int decimals)
{
    return kotZnesek(vrednost, decimals, u',', [](Money m, int d) { return formatAmount(m, d); });
}

QString formatNumber(Money vrednost, int decimals)
{
    return vrednost.format(decimals, false);
}

QString formatNumber(double vrednost, int decimals)
{
    return kotZnesek(vrednost, decimals, u',', [](Money m, int d) { return formatNumber(m, d); });
}

QString sqlNumber(Money vrednost, int decimals)
{
    return formatNumber(vrednost, decimals).replace(u',', u'.');
}

QString sqlNumber(double vrednost, int decimals)
{
    return kotZnesek(vrednost, decimals, u'.', [](Money m, int d) { return sqlNumber(m, d); });
}

QString formatDate(const QDate &datum)
{
    return datum.isValid() ? datum.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString sqlDateLiteral(const QDate &datum)
{
    return QStringLiteral("DATEVALUE('") + formatDate(datum) + QStringLiteral("')");
}

QString sqlBesedilo(const QString &besedilo)
{
    QString t = besedilo;
    return t.replace(u'\'', QStringLiteral("''"));
}

QDate parseDate(const QString &besedilo)
{
    static const QRegularExpression local(QStringLiteral(R"(^\s*(\d{1,2})\.(\d{1,2})\.(\d{4}|\d{2})\s*$)"));
    static const QRegularExpression iso(QStringLiteral(R"(^\s*(\d{4})-(\d{2})-(\d{2})([ T].*)?$)"));
    if (const auto m = local.match(besedilo); m.hasMatch())
        return QDate(yearOfText(m.captured(3)), m.captured(2).toInt(), m.captured(1).toInt());
    if (const auto m = iso.match(besedilo); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return QDate();
}

} // namespace zubs
