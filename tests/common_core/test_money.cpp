#include "Money.h"
#include "db/DbError.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <utility>

namespace
{

TEST(Money, ParsesTypedAmounts)
{
    const struct {
        const char *text;
        bool ok;
        int64_t raw;
    } cases[] = {
        {"1.234,56", true, 12345600},
        {"1234.56", true, 12345600},
        {"-0,5", true, -5000},
        {" 12 ", true, 120000},
        {"0,00005", true, 0},
        {"0,00015", true, 2},
        {"0,000151", true, 2},
        {",5", true, 5000},
        {"", false, 0},
        {"abc", false, 0},
        {"1,2,3x", false, 0},
    };
    for (const auto &c : cases) {
        Money m;
        EXPECT_EQ(Money::parse(c.text, &m), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(m.raw(), c.raw) << c.text;
        }
    }
}

TEST(Money, RoundsByTheRuleAsked)
{
    const struct {
        int64_t raw;
        int decimals;
        int64_t even;
        int64_t away;
    } cases[] = {
        {25000, 0, 20000, 30000},    // 2.5
        {35000, 0, 40000, 40000},    // 3.5
        {-25000, 0, -20000, -30000}, // -2.5
        {26750, 2, 26800, 26800},    // 2.675
        {26650, 2, 26600, 26700},    // 2.665
        {12345, 1, 12000, 12000},    // 1.2345 -> 1.2
        {12500, 1, 12000, 13000},    // 1.25 -> 1.2 or 1.3
        {12350, 2, 12400, 12400},    // 1.235 -> 1.24 both ways
        {99995, 2, 100000, 100000},  // 9.9995
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Money::fromRaw(c.raw).round(c.decimals).raw(), c.even) << c.raw << "/" << c.decimals;
        EXPECT_EQ(Money::fromRaw(c.raw).round(c.decimals, Money::Rounding::HalfAwayFromZero).raw(), c.away)
            << c.raw << "/" << c.decimals;
    }
}

TEST(Money, FormatsForDisplayAndForSql)
{
    EXPECT_EQ(Money::fromRaw(12345678900).format(), "1.234.567,89");
    EXPECT_EQ(Money::fromRaw(-5000).format(), "-0,50");
    EXPECT_EQ(Money::fromRaw(26650).format(2), "2,67");
    EXPECT_EQ(Money::fromRaw(12345678900).format(2, false), "1234567,89");
    EXPECT_EQ(Money::fromRaw(12345678900).toSqlText(2), "1234567.89");
    EXPECT_EQ(Money::fromInt(7).format(0), "7");
}

TEST(Money, ArithmeticStaysExact)
{
    // 0.1 + 0.2 is exactly 0.3 in ten-thousandths.
    EXPECT_EQ(Money::fromDouble(0.1) + Money::fromDouble(0.2), Money::fromDouble(0.3));
    EXPECT_EQ(Money::fromDouble(1234.5678).times(Money::fromDouble(0.16)).raw(), 1975308); // 197.530848
    EXPECT_EQ(Money::fromDouble(100).times(0.225).raw(), 225000);
    EXPECT_EQ(Money::fromDouble(10).dividedBy(3).raw(), 33333);
    EXPECT_EQ(Money::fromVariant(QVariant()).raw(), 0);
    EXPECT_EQ(Money::fromVariant(QVariant(QStringLiteral("12,5"))).raw(), 125000);
    EXPECT_EQ(Money::fromVariant(QVariant(2.675)).raw(), 26750);
}

// The quotient of two amounts: four decimals, halves to the even neighbour, signs as in
// arithmetic, never through a double.
TEST(Money, DividesAnAmountByAnAmount)
{
    const struct {
        int64_t a, b, q;
    } cases[] = {
        {13000000, 3000000, 43333},                        // 1300 / 300 = 4.33333...
        {15000000, 5000000, 30000},                        // 1500 / 500 = 3
        {10000, 30000, 3333},                              // 1 / 3
        {20000, 30000, 6667},                              // 2 / 3
        {1, 20000, 0},                                     // 0.00005: half to the even 0.0000
        {3, 20000, 2},                                     // 0.00015: half to the even 0.0002
        {5, 20000, 2},                                     // 0.00025: half to the even 0.0002
        {-3, 20000, -2},                                   // a negative half goes the same way
        {-13000000, 3000000, -43333},                      // 1300 / -300 and -1300 / 300 alike
        {13000000, -3000000, -43333},                      //
        {-15000000, -5000000, 30000},                      //
        {INT64_MAX, 10000, INT64_MAX},                     // the largest amount by one
        {9000000000000000000, 90000000000000000, 1000000}, // large counts stay exact: 100
        {7, 1, 70000},                                     // 0.0007 / 0.0001
    };
    for (const auto &c : cases)
        EXPECT_EQ(Money::fromRaw(c.a).dividedBy(Money::fromRaw(c.b)).raw(), c.q) << c.a << " / " << c.b;
    // Fewer decimals round the exact quotient once: 0.00505 is 0.01, not 0.0050 and then 0.00.
    const struct {
        int64_t a, b;
        int decimals;
        int64_t q;
    } zaokrozeno[] = {
        {100000000, 43333, 2, 23077100}, // 10000 / 4.3333 = 2307.7094...: 2307.71
        {1000000, 30000, 2, 333300},     // 100 / 3: 33.33
        {505, 100000, 2, 100},           // 0.00505: 0.01
        {500, 100000, 2, 0},             // 0.005: half to the even 0.00
        {1500, 100000, 2, 200},          // 0.015: half to the even 0.02
        {-1500, 100000, 2, -200},        //
        {250000, 10000, 0, 250000},      // 25 / 1 to whole units: 25
        {25000, 10000, 0, 20000},        // 2.5: half to the even 2
        {35000, 10000, 0, 40000},        // 3.5: half to the even 4
    };
    for (const auto &c : zaokrozeno)
        EXPECT_EQ(Money::fromRaw(c.a).dividedBy(Money::fromRaw(c.b), c.decimals).raw(), c.q)
            << c.a << " / " << c.b << " to " << c.decimals;
    for (const auto &[a, b] : {std::pair<int64_t, int64_t>{1, 0}, {0, 0}, {INT64_MAX, 1}}) {
        try {
            const Money m = Money::fromRaw(a).dividedBy(Money::fromRaw(b));
            ADD_FAILURE() << a << " / " << b << " accepted as " << m.raw();
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.number(), db::ErrOverflow);
        }
    }
}

// Every way into the type at the edges of its range: what fits is exact, what
// does not is refused (false from the checked forms, ErrOverflow from the others),
// never wrapped.
TEST(Money, RefusesWhatItCannotHold)
{
    const Money most = Money::fromRaw(INT64_MAX);
    const Money least = -most;
    const struct {
        const char *name;
        std::function<Money()> make;
        bool fits;
        int64_t raw;
    } cases[] = {
        {"largest text",
         [] {
             Money m;
             EXPECT_TRUE(Money::parse("922.337.203.685.477,5807", &m));
             return m;
         },
         true, INT64_MAX},
        {"smallest text",
         [] {
             Money m;
             EXPECT_TRUE(Money::parse("-922337203685477,5807", &m));
             return m;
         },
         true, -INT64_MAX},
        {"leading zeros",
         [] {
             Money m;
             EXPECT_TRUE(Money::parse("000000000000000000001,5", &m));
             return m;
         },
         true, 15000},
        {"int64 max as whole units", [] { return Money::fromInt(922337203685477); }, true,
         9223372036854770000},
        {"largest double that fits", [] { return Money::fromDouble(922337203685477.0); }, true,
         9223372036854770000},
        {"sum up to the edge", [=] { return most - Money::fromRaw(1) + Money::fromRaw(1); }, true, INT64_MAX},
        {"difference of the edges", [=] { return most + least; }, true, 0},
        {"rounded to cents", [=] { return most.round(2); }, true, 9223372036854775800},
        {"product kept in range", [=] { return most.times(Money::fromRaw(Money::Scale)); }, true, INT64_MAX},
        {"one past the largest text",
         [] {
             Money m;
             bool outOfRange = false;
             EXPECT_FALSE(Money::parse("922337203685477,5808", &m, &outOfRange));
             EXPECT_TRUE(outOfRange);
             return Money::fromVariant(QVariant(QStringLiteral("922337203685477,5808")));
         },
         false, 0},
        {"a rounded fifth decimal past the edge",
         [] { return Money::fromVariant(QVariant(QStringLiteral("922337203685477,58075"))); }, false, 0},
        {"one past the smallest text",
         [] { return Money::fromVariant(QVariant(QStringLiteral("-922337203685477,5808"))); }, false, 0},
        {"fifteen nines", [] { return Money::fromVariant(QVariant(QStringLiteral("999999999999999"))); },
         false, 0},
        {"sixteen digits of hours",
         [] { return Money::fromVariant(QVariant(QStringLiteral("9999999999999999"))); }, false, 0},
        {"twenty digits", [] { return Money::fromVariant(QVariant(QStringLiteral("99999999999999999999"))); },
         false, 0},
        {"whole units past the edge", [] { return Money::fromInt(922337203685478); }, false, 0},
        {"whole units of int64 max", [] { return Money::fromInt(INT64_MAX); }, false, 0},
        {"an unsigned value past int64", [] { return Money::fromVariant(QVariant(quint64(UINT64_MAX))); },
         false, 0},
        {"a huge double", [] { return Money::fromDouble(1e300); }, false, 0},
        {"a huge negative double", [] { return Money::fromVariant(QVariant(-1e19)); }, false, 0},
        {"infinity", [] { return Money::fromDouble(std::numeric_limits<double>::infinity()); }, false, 0},
        {"not a number", [] { return Money::fromDouble(std::numeric_limits<double>::quiet_NaN()); }, false,
         0},
        {"sum past the edge", [=] { return most + Money::fromRaw(1); }, false, 0},
        {"difference past the edge", [=] { return least - Money::fromRaw(1); }, false, 0},
        {"added in place",
         [=] {
             Money m = most;
             m += Money::fromInt(1);
             return m;
         },
         false, 0},
        {"subtracted in place",
         [=] {
             Money m = least;
             m -= Money::fromInt(1);
             return m;
         },
         false, 0},
        {"negated raw minimum", [] { return -Money::fromRaw(INT64_MIN); }, false, 0},
        {"times a double", [=] { return most.times(2.0); }, false, 0},
        {"times an amount", [=] { return most.times(Money::fromInt(2)); }, false, 0},
        {"divided by zero", [] { return Money::fromInt(1).dividedBy(0.0); }, false, 0},
        {"zero divided by zero", [] { return Money().dividedBy(0.0); }, false, 0},
        {"divided by a tiny number", [] { return Money::fromInt(1).dividedBy(1e-30); }, false, 0},
        {"rounded past the edge", [=] { return most.round(0); }, false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fits) {
            EXPECT_EQ(c.make().raw(), c.raw);
            continue;
        }
        try {
            const Money m = c.make();
            ADD_FAILURE() << "accepted as " << m.raw();
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.number(), db::ErrOverflow);
        }
    }
    // The checked double conversion answers instead of throwing, and leaves the target alone.
    for (double v : {1e300, -1e300, 922337203685477.6, std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity()}) {
        Money m = Money::fromInt(5);
        EXPECT_FALSE(Money::fromDouble(v, &m)) << v;
        EXPECT_EQ(m, Money::fromInt(5));
    }
    Money m;
    EXPECT_TRUE(Money::fromDouble(-922337203685477.0, &m));
    EXPECT_EQ(m.raw(), -9223372036854770000);
    // Unconvertible texts still give 0, as the Null-safe readers do.
    EXPECT_EQ(Money::fromVariant(QVariant(QStringLiteral("abc"))).raw(), 0);
}

} // namespace
