#pragma once
// Fixed-point amount with four decimals, as the payroll keeps its currency
// values: a 64-bit count of ten-thousandths. Never a double in arithmetic.
//
// Range: +-922.337.203.685.477,5807, the range of the databases' currency
// type. A conversion or an operation whose result lies outside it never wraps:
// the checked forms (parse, fromDouble with an out parameter) answer false,
// the others throw db::DbError ErrOverflow, which every handler of database
// errors already reports.

#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>

class Money
{
public:
    static constexpr int64_t Scale = 10000;
    static constexpr int64_t MaxRaw = INT64_MAX; // the smallest value is -MaxRaw

    constexpr Money() = default;
    // The raw count as it is (the representation, not a conversion: unchecked).
    static constexpr Money fromRaw(int64_t raw)
    {
        Money m;
        m.m_raw = raw;
        return m;
    }
    static constexpr Money fromInt(int64_t units)
    {
        int64_t raw = 0;
        if (__builtin_mul_overflow(units, Scale, &raw) || raw == INT64_MIN)
            overflow();
        return fromRaw(raw);
    }
    // A stored REAL or a computed double, rounded to four decimals (half away from zero,
    // which only repairs the binary representation; where a rounding rule is named, use round()).
    static Money fromDouble(double v);
    // The same, false (and *out untouched) for a value out of range, an infinity or a NaN.
    static bool fromDouble(double v, Money *out);
    // Accepts "1.234,56", "1234.56", "-0,5", " 12 "; returns false on anything else, and
    // also for a number out of range, which `outOfRange` then tells apart.
    static bool parse(const QString &text, Money *out, bool *outOfRange = nullptr);
    // Null, Empty and unconvertible values give 0, as the Null-safe readers do; a
    // number out of range throws.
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

    constexpr Money operator-() const
    {
        if (m_raw == INT64_MIN)
            overflow();
        return fromRaw(-m_raw);
    }
    constexpr Money operator+(Money o) const
    {
        int64_t r = 0;
        const bool over = __builtin_add_overflow(m_raw, o.m_raw, &r);
        return checked(over, r);
    }
    constexpr Money operator-(Money o) const
    {
        int64_t r = 0;
        const bool over = __builtin_sub_overflow(m_raw, o.m_raw, &r);
        return checked(over, r);
    }
    Money &operator+=(Money o) { return *this = *this + o; }
    Money &operator-=(Money o) { return *this = *this - o; }
    // Product with a factor (rate, hours, percent / 100); result kept to four decimals, half even.
    Money times(double factor) const;
    Money times(Money other) const;
    Money dividedBy(double divisor) const;
    // The quotient of two amounts as an amount, rounded once from the exact quotient to
    // `decimals` (0..4) with halves to the even neighbour, computed on the raw counts
    // without a double; a zero divisor throws ErrOverflow.
    Money dividedBy(Money divisor, int decimals = 4) const;
    constexpr auto operator<=>(const Money &) const = default;
    constexpr bool isZero() const { return m_raw == 0; }

    // Throws db::DbError ErrOverflow.
    [[noreturn]] static void overflow();

private:
    static constexpr Money checked(bool over, int64_t raw)
    {
        if (over || raw == INT64_MIN)
            overflow();
        return fromRaw(raw);
    }
    int64_t m_raw = 0;
};

Q_DECLARE_METATYPE(Money)
