#include "Vrednost.h"

#include "text/RWINI1.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <cmath>

namespace reporting
{

bool jePrazna(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

bool jeStevilo(const QVariant &v)
{
    if (jePrazna(v))
        return false;
    if (v.metaType() == QMetaType::fromType<Money>())
        return true;
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

QString vBesedilo(const QVariant &v)
{
    return RWINI1::valueText(v);
}

namespace
{
// Blanks, a sign, digits with one "." or ",", blanks: the shape of a number as
// the definitions write it. Scanned by hand: it runs for every printed cell.
bool jeOblikaStevila(const QString &t)
{
    qsizetype i = 0;
    const qsizetype n = t.size();
    while (i < n && t.at(i).isSpace())
        ++i;
    if (i < n && (t.at(i) == u'+' || t.at(i) == u'-'))
        ++i;
    int stevk = 0;
    while (i < n && t.at(i).isDigit() && t.at(i).unicode() < 128) {
        ++i;
        ++stevk;
    }
    if (i < n && (t.at(i) == u'.' || t.at(i) == u',')) {
        ++i;
        while (i < n && t.at(i).isDigit() && t.at(i).unicode() < 128) {
            ++i;
            ++stevk;
        }
    }
    while (i < n && t.at(i).isSpace())
        ++i;
    return stevk > 0 && i == n;
}

bool beriStevilo(const QString &t, double *out)
{
    if (!jeOblikaStevila(t))
        return false;
    QString s = t.trimmed();
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    *out = s.toDouble();
    return true;
}
} // namespace

Money vZnesek(const QVariant &v)
{
    if (jePrazna(v))
        return Money();
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>();
    if (v.metaType().id() == QMetaType::Bool)
        return Money::fromInt(v.toBool() ? -1 : 0);
    if (jeStevilo(v)) {
        const double d = v.toDouble();
        if (!std::isfinite(d) || std::fabs(d) > 922337203685477.0)
            throw NapakaVrednosti("Overflow");
        return Money::fromDouble(d);
    }
    double d = 0;
    if (v.metaType().id() == QMetaType::QString && beriStevilo(v.toString(), &d))
        return Money::fromDouble(d);
    throw NapakaVrednosti("Type mismatch");
}

double vDouble(const QVariant &v)
{
    if (jePrazna(v))
        return 0;
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>().toDouble();
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool() ? -1 : 0;
    if (jeStevilo(v))
        return v.toDouble();
    double d = 0;
    if (v.metaType().id() == QMetaType::QString && beriStevilo(v.toString(), &d))
        return d;
    throw NapakaVrednosti("Type mismatch");
}

double vodilnoStevilo(const QString &besedilo)
{
    qsizetype i = 0;
    const qsizetype n = besedilo.size();
    while (i < n && besedilo.at(i).isSpace())
        ++i;
    const qsizetype od = i;
    if (i < n && (besedilo.at(i) == u'+' || besedilo.at(i) == u'-'))
        ++i;
    auto stevka = [&](qsizetype k) { return besedilo.at(k) >= u'0' && besedilo.at(k) <= u'9'; };
    while (i < n && stevka(i))
        ++i;
    if (i < n && besedilo.at(i) == u'.') {
        ++i;
        while (i < n && stevka(i))
            ++i;
    }
    // Short numbers (a font size, a margin, a count) are read here directly; a decimal of at most
    // 15 significant digits and 22 decimals converts exactly by one division. Others go to the
    // general conversion.
    {
        static constexpr double potence[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        qsizetype k = od;
        const bool minus = k < i && besedilo.at(k) == u'-';
        if (k < i && (besedilo.at(k) == u'+' || besedilo.at(k) == u'-'))
            ++k;
        quint64 m = 0;
        int pomembnih = 0, decimalk = 0, stevk = 0;
        bool pika = false, hitro = true;
        for (; k < i && hitro; ++k) {
            const char16_t c = besedilo.at(k).unicode();
            if (c == u'.') {
                pika = true;
                continue;
            }
            if (pomembnih > 0 || c != u'0')
                hitro = ++pomembnih <= 15;
            m = m * 10 + (c - u'0');
            ++stevk;
            if (pika)
                ++decimalk;
        }
        if (hitro && stevk > 0 && decimalk <= 22) {
            const double d = double(m) / potence[decimalk];
            return minus ? -d : d;
        }
    }
    return QStringView(besedilo).mid(od, i - od).toDouble();
}

int primerjaj(const QVariant &a, const QVariant &b)
{
    const bool aNum = jeStevilo(a) || a.metaType().id() == QMetaType::Bool;
    const bool bNum = jeStevilo(b) || b.metaType().id() == QMetaType::Bool;
    const bool aDat =
        !jePrazna(a) && (a.metaType().id() == QMetaType::QDate || a.metaType().id() == QMetaType::QDateTime);
    const bool bDat =
        !jePrazna(b) && (b.metaType().id() == QMetaType::QDate || b.metaType().id() == QMetaType::QDateTime);
    if (aDat && bDat) {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    // Dates count as numbers (days) against numbers, as texts against texts.
    auto stevilo = [](const QVariant &v, bool dat) {
        if (dat)
            return double(QDate(1899, 12, 30).daysTo(v.toDate()));
        return vDouble(v);
    };
    const bool aN = aNum || aDat || (jePrazna(a) && (bNum || bDat));
    const bool bN = bNum || bDat || (jePrazna(b) && (aNum || aDat));
    if (aN && bN) {
        if (jeStevilo(a) && jeStevilo(b) && a.metaType() == QMetaType::fromType<Money>() &&
            b.metaType() == QMetaType::fromType<Money>()) {
            const Money x = a.value<Money>(), y = b.value<Money>();
            return x < y ? -1 : (y < x ? 1 : 0);
        }
        const double x = stevilo(a, aDat), y = stevilo(b, bDat);
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (aN)
        return -1; // a number is less than a text
    if (bN)
        return 1;
    const QString x = vBesedilo(a), y = vBesedilo(b);
    return x.compare(y) < 0 ? -1 : (x == y ? 0 : 1);
}

Money ozaokrozi(Money znesek, int decimale)
{
    if (decimale == 50) {
        const int64_t raw = znesek.raw();
        int64_t floorRaw = raw >= 0 ? raw / Money::Scale * Money::Scale
                                    : -((-raw + Money::Scale - 1) / Money::Scale) * Money::Scale;
        const Money dol = Money::fromRaw(floorRaw);
        // h = 100 × fraction, halves to even
        const Money h = Money::fromRaw((raw - floorRaw) * 100).round(0);
        const int64_t hc = h.raw() / Money::Scale;
        if (hc < 25)
            return dol;
        if (hc < 75)
            return dol + Money::fromRaw(Money::Scale / 2);
        return dol + Money::fromInt(1);
    }
    if (decimale < 0)
        throw NapakaVrednosti("Invalid procedure call or argument");
    const Money plus = znesek + Money::fromRaw(1);
    return plus.round(std::min(decimale, 4), Money::Rounding::HalfEven);
}

namespace
{
QString oblikujDatum(const QDateTime &dt, const QString &oblika)
{
    QString out;
    const QString f = oblika;
    qsizetype i = 0;
    auto teci = [&](QChar c) {
        qsizetype n = 0;
        while (i + n < f.size() && f.at(i + n).toLower() == c)
            ++n;
        return n;
    };
    while (i < f.size()) {
        const QChar c = f.at(i).toLower();
        qsizetype n = 0;
        if (c == u'y') {
            n = teci(u'y');
            out += n >= 3 ? QString::number(dt.date().year()).rightJustified(4, u'0')
                          : QString::number(dt.date().year() % 100).rightJustified(2, u'0');
        } else if (c == u'm') {
            n = teci(u'm');
            out += n >= 2 ? QString::number(dt.date().month()).rightJustified(2, u'0')
                          : QString::number(dt.date().month());
        } else if (c == u'd') {
            n = teci(u'd');
            out += n >= 2 ? QString::number(dt.date().day()).rightJustified(2, u'0')
                          : QString::number(dt.date().day());
        } else if (c == u'h' || c == u'n' || c == u's') {
            n = teci(c);
            const int x =
                c == u'h' ? dt.time().hour() : (c == u'n' ? dt.time().minute() : dt.time().second());
            out += n >= 2 ? QString::number(x).rightJustified(2, u'0') : QString::number(x);
        } else if (c == u'/') {
            n = 1;
            out += u'.'; // the regional date separator
        } else {
            n = 1;
            out += f.at(i);
        }
        i += n;
    }
    return out;
}

// A number format split into what a value needs: the text around the digits, the decimals, the
// grouping and the integer part's zeros. A report formats its columns with the same few formats
// on every row, so each is split once.
struct RazclenjenaOblika {
    bool brezMest = false; // no "#" or "0": the format is its own text
    QString f, pred, za;
    bool skupine = false;
    int vsehDec = 0, obveznih = 0;
    qsizetype najmanj = 0; // zeros of the integer part
};

const RazclenjenaOblika &razcleniObliko(const QString &oblika)
{
    thread_local QHash<QString, RazclenjenaOblika> znane;
    if (const auto it = znane.constFind(oblika); it != znane.constEnd())
        return *it;
    if (znane.size() >= 256)
        znane.clear();
    RazclenjenaOblika r;
    const QString f = oblika.section(QLatin1Char(';'), 0, 0);
    auto mesto = [](QChar c) { return c == u'#' || c == u'0'; };
    qsizetype prvi = -1, zadnji = -1;
    for (qsizetype k = 0; k < f.size(); ++k) {
        if (mesto(f.at(k))) {
            if (prvi < 0)
                prvi = k;
            zadnji = k;
        }
    }
    if (prvi < 0) {
        r.brezMest = true;
        r.f = f;
        return *znane.insert(oblika, r);
    }
    r.pred = f.left(prvi);
    r.za = f.mid(zadnji + 1);
    const QString jedro = f.mid(prvi, zadnji - prvi + 1);
    const qsizetype pika = jedro.indexOf(QLatin1Char('.'));
    const QString cela = pika >= 0 ? jedro.left(pika) : jedro;
    const QString dec = pika >= 0 ? jedro.mid(pika + 1) : QString();
    r.skupine = cela.contains(QLatin1Char(','));
    r.vsehDec = int(dec.count(u'0') + dec.count(u'#'));
    r.obveznih = int(dec.count(u'0'));
    r.najmanj = cela.count(u'0');
    return *znane.insert(oblika, r);
}

QString oblikujStevilo(double d, Money m, bool jeZnesek, const QString &oblika)
{
    const RazclenjenaOblika &o = razcleniObliko(oblika);
    if (o.brezMest)
        return o.f;
    const bool skupine = o.skupine;
    const int vsehDec = o.vsehDec, obveznih = o.obveznih;
    QString t;
    if (vsehDec <= 4) {
        const Money x = jeZnesek ? m : Money::fromDouble(d);
        t = x.format(vsehDec, skupine);
    } else {
        t = QString::number(std::fabs(d), 'f', vsehDec);
        t.replace(QLatin1Char('.'), QLatin1Char(','));
        if (d < 0)
            t.prepend(u'-');
    }
    if (vsehDec > obveznih && t.contains(u',')) {
        qsizetype konec = t.size();
        const qsizetype vejica = t.indexOf(u',');
        while (konec > vejica + 1 + obveznih && t.at(konec - 1) == u'0')
            --konec;
        t.truncate(konec);
        if (t.endsWith(u','))
            t.chop(1);
    }
    // Zeros of the integer part are digits that are always written: 7 with "000" gives "007".
    if (const qsizetype najmanj = o.najmanj; najmanj > 1) {
        const bool minus = t.startsWith(u'-');
        QString stevke = t.mid(minus ? 1 : 0).section(u',', 0, 0);
        const QString ostanek = t.mid((minus ? 1 : 0) + stevke.size());
        stevke.remove(u'.');
        if (stevke.size() < najmanj) {
            stevke = stevke.rightJustified(najmanj, u'0');
            if (skupine)
                for (qsizetype k = stevke.size() - 3; k > 0; k -= 3)
                    stevke.insert(k, u'.');
            t = (minus ? QStringLiteral("-") : QString()) + stevke + ostanek;
        }
    }
    if (o.najmanj == 0) {
        if (t.startsWith(QStringLiteral("0,")))
            t.remove(0, 1);
        else if (t.startsWith(QStringLiteral("-0,")))
            t.remove(1, 1);
        else if (t == QStringLiteral("0"))
            t.clear();
    }
    if (t.startsWith(u'-') && t.count(u'0') + t.count(u',') + t.count(u'.') == t.size() - 1)
        t.remove(0, 1); // no negative zero
    return o.pred + t + o.za;
}
} // namespace

QString oblikuj(const QVariant &v, const QString &oblika)
{
    if (jePrazna(v))
        return QString();
    const int id = v.metaType().id();
    if (id == QMetaType::QDate || id == QMetaType::QDateTime)
        return oblikujDatum(v.toDateTime(), oblika);
    if (id == QMetaType::Bool)
        return oblikujStevilo(v.toBool() ? -1 : 0, Money::fromInt(v.toBool() ? -1 : 0), false, oblika);
    if (v.metaType() == QMetaType::fromType<Money>())
        return oblikujStevilo(0, v.value<Money>(), true, oblika);
    if (jeStevilo(v))
        return oblikujStevilo(v.toDouble(), Money(), false, oblika);
    double d = 0;
    const QString t = v.toString();
    if (beriStevilo(t, &d))
        return oblikujStevilo(d, Money(), false, oblika);
    return t;
}

void dodajXmlZnake(QString &out, const QString &besedilo)
{
    const QChar *z = besedilo.constData();
    const qsizetype n = besedilo.size();
    qsizetype i = 0;
    while (i < n && !QStringView(u"&<>\"'").contains(z[i]))
        ++i;
    // Nearly every value (amounts, codes, names) has nothing to escape: appended whole.
    out.append(z, i);
    for (; i < n; ++i) {
        switch (z[i].unicode()) {
        case u'&':
            out += QLatin1StringView("&amp;");
            break;
        case u'<':
            out += QLatin1StringView("&lt;");
            break;
        case u'>':
            out += QLatin1StringView("&gt;");
            break;
        case u'"':
            out += QLatin1StringView("&quot;");
            break;
        case u'\'':
            out += QLatin1StringView("&apos;");
            break;
        default:
            out += z[i];
        }
    }
}

QString xmlZnaki(const QString &besedilo)
{
    QString out;
    out.reserve(besedilo.size());
    dodajXmlZnake(out, besedilo);
    return out;
}

} // namespace reporting
