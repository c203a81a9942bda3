#include "Money.h"

#include <gtest/gtest.h>

namespace {

TEST(Money, ParsesTypedAmounts)
{
    const struct {
        const char *text;
        bool ok;
        int64_t raw;
    } cases[] = {
        {"1.234,56", true, 12345600}, {"1234.56", true, 12345600}, {"-0,5", true, -5000}, {" 12 ", true, 120000},
        {"0,00005", true, 0},         {"0,00015", true, 2},        {"0,000151", true, 2}, {",5", true, 5000},
        {"", false, 0},               {"abc", false, 0},           {"1,2,3x", false, 0},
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
        {25000, 0, 20000, 30000},     // 2.5
        {35000, 0, 40000, 40000},     // 3.5
        {-25000, 0, -20000, -30000},  // -2.5
        {26750, 2, 26800, 26800},     // 2.675
        {26650, 2, 26600, 26700},     // 2.665
        {12345, 1, 12000, 12000},     // 1.2345 -> 1.2
        {12500, 1, 12000, 13000},     // 1.25 -> 1.2 or 1.3
        {12350, 2, 12400, 12400},     // 1.235 -> 1.24 both ways
        {99995, 2, 100000, 100000},   // 9.9995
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

} // namespace
