#pragma once
// Fixed-point amount with four decimals, as the payroll keeps its currency
// values: a 64-bit count of ten-thousandths. Never a double in arithmetic.

#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>

class Money
{
public:
    static constexpr int64_t Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromRaw(int64_t raw)
    {
        Money m;
        m.m_raw = raw;
        return m;
    }
    static constexpr Money fromInt(int64_t units) { return fromRaw(units * Scale); }
    // A stored REAL or a computed double, rounded to four decimals (half away from zero,
    // which only repairs the binary representation; rounding rules of the Parts use round()).
    static Money fromDouble(double v);
    // Accepts "1.234,56", "1234.56", "-0,5", " 12 "; returns false on anything else.
    static bool parse(const QString &text, Money *out);
    // Null, Empty and unconvertible values give 0, as the Null-safe readers do.
    static Money fromVariant(const QVariant &v);

    constexpr int64_t raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / Scale; }
    QVariant toVariant() const { return QVariant(toDouble()); }

    enum class Rounding { HalfEven, HalfAwayFromZero };
    // Rounds to the given number of decimals (0..4).
    Money round(int decimals, Rounding mode = Rounding::HalfEven) const;

    // "1.234,56" with the decimal comma and grouping (the "#,##0.00" format); halves away from zero.
    QString format(int decimals = 2, bool grouping = true) const;
    // "1234.56" with a point, for SQL and files.
    QString toSqlText(int decimals = 4) const;

    constexpr Money operator-() const { return fromRaw(-m_raw); }
    constexpr Money operator+(Money o) const { return fromRaw(m_raw + o.m_raw); }
    constexpr Money operator-(Money o) const { return fromRaw(m_raw - o.m_raw); }
    Money &operator+=(Money o)
    {
        m_raw += o.m_raw;
        return *this;
    }
    Money &operator-=(Money o)
    {
        m_raw -= o.m_raw;
        return *this;
    }
    // Product with a factor (rate, hours, percent / 100); result kept to four decimals, half even.
    Money times(double factor) const;
    Money times(Money other) const;
    Money dividedBy(double divisor) const;
    constexpr auto operator<=>(const Money &) const = default;
    constexpr bool isZero() const { return m_raw == 0; }

private:
    int64_t m_raw = 0;
};

Q_DECLARE_METATYPE(Money)
