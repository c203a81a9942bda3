#include "Money.h"

#include "db/DbError.h"

#include <algorithm>
#include <cmath>

namespace
{
// Whether a whole number held as long double (exact to 64 bits) fits the range.
bool fitsMoneyRange(long double whole)
{
    constexpr long double most = 9223372036854775807.0L;
    return whole >= -most && whole <= most; // false for a NaN too
}

// Rounds a double to the nearest integer, halves to even; tolerates the usual
// binary noise (2.675 stored as 2.67499999...) by snapping near-halves.
int64_t roundHalfEven(long double v)
{
    if (!fitsMoneyRange(std::round(v)))
        Money::overflow();
    long double fl = std::floor(v);
    long double diff = v - fl;
    constexpr long double eps = 1e-9L;
    if (std::fabs(diff - 0.5L) < eps) {
        int64_t f = int64_t(fl);
        return (f % 2 == 0) ? f : f + 1;
    }
    return int64_t(std::llround(v));
}
} // namespace

void Money::overflow()
{
    throw db::DbError(db::ErrOverflow,
                      QStringLiteral("Prekoračitev: znesek je zunaj obsega, ki ga lahko hrani "
                                     "(največ 922.337.203.685.477,5807)."));
}

bool Money::fromDouble(double v, Money *out)
{
    const long double scaled = std::round((long double)v * Scale);
    if (!fitsMoneyRange(scaled))
        return false;
    *out = fromRaw(int64_t(scaled));
    return true;
}

Money Money::fromDouble(double v)
{
    Money m;
    if (!fromDouble(v, &m))
        overflow();
    return m;
}

bool Money::parse(const QString &text, Money *out, bool *outOfRange)
{
    if (outOfRange)
        *outOfRange = false;
    QString t = text.trimmed();
    t.remove(QLatin1Char(' '));
    if (t.isEmpty())
        return false;
    bool neg = false;
    if (t.startsWith(QLatin1Char('-'))) {
        neg = true;
        t.remove(0, 1);
    } else if (t.startsWith(QLatin1Char('+'))) {
        t.remove(0, 1);
    }
    // The decimal separator is the last comma or point; others are grouping.
    int dec = std::max(t.lastIndexOf(QLatin1Char(',')), t.lastIndexOf(QLatin1Char('.')));
    QString intPart = dec >= 0 ? t.left(dec) : t;
    QString fracPart = dec >= 0 ? t.mid(dec + 1) : QString();
    // A single point followed by exactly three digits with grouping commas elsewhere is ambiguous;
    // the program writes the decimal comma, so treat a lone separator as decimal.
    intPart.remove(QLatin1Char('.'));
    intPart.remove(QLatin1Char(','));
    if (intPart.isEmpty() && fracPart.isEmpty())
        return false;
    for (QChar c : intPart)
        if (!c.isDigit())
            return false;
    for (QChar c : fracPart)
        if (!c.isDigit())
            return false;
    // Leading zeros say nothing; more digits than the range holds are out of it.
    qsizetype lead = 0;
    while (lead < intPart.size() - 1 && intPart.at(lead) == QLatin1Char('0'))
        ++lead;
    int64_t raw = 0;
    if (intPart.size() - lead > 15 ||
        __builtin_mul_overflow(intPart.isEmpty() ? 0 : intPart.mid(lead).toLongLong(), Scale, &raw)) {
        if (outOfRange)
            *outOfRange = true;
        return false;
    }
    // Digits past the fourth decimal are rounded half even.
    QString f = fracPart;
    int64_t frac = 0;
    int i = 0;
    for (; i < 4; ++i)
        frac = frac * 10 + (i < f.size() ? f[i].digitValue() : 0);
    if (f.size() > 4) {
        int next = f[4].digitValue();
        bool restNonZero = false;
        for (int k = 5; k < f.size(); ++k)
            if (f[k] != QLatin1Char('0'))
                restNonZero = true;
        if (next > 5 || (next == 5 && (restNonZero || (frac % 2) == 1)))
            ++frac;
    }
    if (__builtin_add_overflow(raw, frac, &raw)) {
        if (outOfRange)
            *outOfRange = true;
        return false;
    }
    *out = fromRaw(neg ? -raw : raw);
    return true;
}

Money Money::fromVariant(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return Money();
    if (v.userType() == qMetaTypeId<Money>())
        return v.value<Money>();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return fromInt(v.toLongLong());
    case QMetaType::ULongLong:
        if (v.toULongLong() > quint64(INT64_MAX))
            overflow();
        return fromInt(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(v.toDouble());
    case QMetaType::Bool:
        return fromInt(v.toBool() ? -1 : 0);
    default: {
        Money m;
        bool outOfRange = false;
        if (parse(v.toString(), &m, &outOfRange))
            return m;
        if (outOfRange)
            overflow();
        return Money();
    }
    }
}

Money Money::round(int decimals, Rounding mode) const
{
    if (decimals >= 4)
        return *this;
    if (decimals < 0)
        decimals = 0;
    int64_t unit = 1;
    for (int i = decimals; i < 4; ++i)
        unit *= 10;
    int64_t q = m_raw / unit;
    int64_t r = m_raw % unit;
    int64_t half = unit / 2;
    int64_t ar = r < 0 ? -r : r;
    int sign = m_raw < 0 ? -1 : 1;
    if (ar > half || (ar == half && (mode == Rounding::HalfAwayFromZero || (q % 2) != 0)))
        q += sign;
    int64_t rounded = 0;
    if (__builtin_mul_overflow(q, unit, &rounded) || rounded == INT64_MIN)
        overflow();
    return fromRaw(rounded);
}

QString Money::format(int decimals, bool grouping) const
{
    // Display formats round halves away from zero, as the number formats always have. The
    // rounding is done on the magnitude, which has room beyond the amounts' range: an amount at
    // its top that rounds past it is still written.
    const bool neg = m_raw < 0;
    uint64_t a = neg ? uint64_t(0) - uint64_t(m_raw) : uint64_t(m_raw);
    if (decimals < 4) {
        uint64_t unit = 1;
        for (int i = std::max(decimals, 0); i < 4; ++i)
            unit *= 10;
        a = (a + unit / 2) / unit * unit;
    }
    const bool minus = neg && a != 0; // what rounds to zero is written without a sign
    uint64_t units = a / Scale;
    uint64_t frac = a % Scale;
    // Written into a buffer: reports and files format amounts by the hundred thousand.
    char stevke[24];
    int n = 0;
    do {
        stevke[n++] = char('0' + units % 10);
        units /= 10;
    } while (units);
    char buf[64];
    int p = 0;
    if (minus)
        buf[p++] = '-';
    for (int i = n - 1; i >= 0; --i) {
        buf[p++] = stevke[i];
        if (grouping && i > 0 && i % 3 == 0)
            buf[p++] = '.';
    }
    if (decimals > 0) {
        buf[p++] = ',';
        const char f[4] = {char('0' + frac / 1000 % 10), char('0' + frac / 100 % 10),
                           char('0' + frac / 10 % 10), char('0' + frac % 10)};
        for (int i = 0; i < decimals && i < 4; ++i)
            buf[p++] = f[i];
    }
    return QString::fromLatin1(buf, p);
}

QString Money::toSqlText(int decimals) const
{
    return format(decimals, false).replace(QLatin1Char(','), QLatin1Char('.'));
}

Money Money::times(double factor) const
{
    long double v = (long double)m_raw * factor;
    return fromRaw(roundHalfEven(v));
}

Money Money::times(Money other) const
{
    // raw * raw / Scale, kept exact in 128 bits.
    __int128 p = (__int128)m_raw * other.m_raw;
    __int128 q = p / Scale;
    __int128 r = p % Scale;
    __int128 ar = r < 0 ? -r : r;
    int sign = (p < 0) ? -1 : 1;
    if (ar * 2 > Scale || (ar * 2 == Scale && (q % 2) != 0))
        q += sign;
    if (q > INT64_MAX || q < -INT64_MAX)
        overflow();
    return fromRaw(int64_t(q));
}

Money Money::dividedBy(double divisor) const
{
    long double v = (long double)m_raw / divisor;
    return fromRaw(roundHalfEven(v));
}

Money Money::dividedBy(Money divisor, int decimals) const
{
    if (divisor.m_raw == 0)
        overflow();
    decimals = std::clamp(decimals, 0, 4);
    int64_t unit = 1;
    for (int i = decimals; i < 4; ++i)
        unit *= 10;
    // raw * Scale / (divisor.raw * unit), exact in 128 bits; the remainder decides the rounding.
    const __int128 n = (__int128)m_raw * Scale;
    const __int128 d = (__int128)divisor.m_raw * unit;
    __int128 q = n / d;
    const __int128 r = n % d;
    const __int128 ar = r < 0 ? -r : r;
    const __int128 ad = d < 0 ? -d : d;
    const int sign = ((n < 0) != (d < 0)) ? -1 : 1;
    if (ar * 2 > ad || (ar * 2 == ad && (q % 2) != 0))
        q += sign;
    q *= unit;
    if (q > INT64_MAX || q < -INT64_MAX)
        overflow();
    return fromRaw(int64_t(q));
}
