/*
 * Tests Decimal, a base-ten number that remembers how many decimal places it was written with.
 * Text, addition, comparison and conversion are each checked with ordinary values and at the
 * limits. The largest value is 2^96 - 1, and past it parsing and TryAdd report failure while
 * FromDouble clamps.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Decimal.h"

namespace {

using Engine::Decimal;

TEST(Decimal, TextReadsAndPrintsBackWithItsScale) {
    struct Case {
        const char* text;
        const char* printed;
    } cases[] = {
        {"0", "0"},
        {"-0", "0"},
        {"1.50", "1.50"},
        {" -12.345 ", "-12.345"},
        {".5", "0.5"},
        {"7.", "7"},
        {"79228162514264337593543950335", "79228162514264337593543950335"},
        {"0.0000000000000000000000000001", "0.0000000000000000000000000001"},
        {"0.00000000000000000000000000015", "0.0000000000000000000000000002"},  // half to even
        {"0.00000000000000000000000000025", "0.0000000000000000000000000002"},
        {"1.23456789012345678901234567891", "1.2345678901234567890123456789"},  // 96 bits hold 29 digits
    };
    for (const Case& c : cases) {
        auto value = Decimal::FromString(c.text);
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(value->ToString(), c.printed) << c.text;
    }
    Decimal out;
    // One more than the largest value is well-formed text, so the status is Overflow and not
    // Format.
    EXPECT_EQ(Decimal::Parse("79228162514264337593543950336", out), Decimal::ParseStatus::Overflow);
    for (const char* bad : {"", "-", ".", "1e5", "1.2.3", "abc", "1,5"})
        EXPECT_EQ(Decimal::Parse(bad, out), Decimal::ParseStatus::Format) << bad;
    // The comma text rejected above is accepted once the comma is passed as the decimal separator.
    EXPECT_EQ(Decimal::FromString("1,5", ',')->ToString(','), "1,5");
}

TEST(Decimal, AdditionIsExactAndReportsOverflow) {
    Decimal sum;
    ASSERT_TRUE(Decimal::TryAdd(*Decimal::FromString("0.1"), *Decimal::FromString("0.2"), sum));
    EXPECT_EQ(sum.ToString(), "0.3");
    ASSERT_TRUE(Decimal::TryAdd(Decimal(1), *Decimal::FromString("-1.25"), sum));
    EXPECT_EQ(sum.ToString(), "-0.25");
    ASSERT_TRUE(Decimal::TryAdd(Decimal::MaxValue(), Decimal(-1), sum));
    EXPECT_EQ(sum.ToString(), "79228162514264337593543950334");
    EXPECT_FALSE(Decimal::TryAdd(Decimal::MaxValue(), Decimal(1), sum));
    EXPECT_FALSE(Decimal::TryAdd(Decimal::MinValue(), Decimal(-1), sum));
    // Beyond 96 bits at the finer scale the sum gives up decimal places, not the whole part.
    ASSERT_TRUE(Decimal::TryAdd(*Decimal::FromString("79228162514264337593543950"),
                                *Decimal::FromString("0.0000000000000000000000000001"), sum));
    // The whole part takes 26 of the 29 digits, leaving room for three decimals, so the tiny
    // addend rounds away.
    EXPECT_EQ(sum.ToString(), "79228162514264337593543950.000");
}

TEST(Decimal, ComparesAcrossScalesAndConverts) {
    // Equality goes by value, although the two print differently.
    EXPECT_TRUE(*Decimal::FromString("1.5") == *Decimal::FromString("1.50"));
    EXPECT_TRUE(*Decimal::FromString("-2") < *Decimal::FromString("1.5"));
    EXPECT_TRUE(Decimal::MaxValue() > *Decimal::FromString("0.0000000000000000000000000001"));
    EXPECT_DOUBLE_EQ(Decimal::FromString("-2.5")->ToDouble(), -2.5);
    EXPECT_EQ(Decimal::FromDouble(0.1).ToString(), "0.1");
    EXPECT_TRUE(Decimal::FromDouble(1e40) == Decimal::MaxValue());
    EXPECT_TRUE(Decimal::FromDouble(-1e40) == Decimal::MinValue());
    // The smallest 64-bit integer is written as a subtraction because its magnitude does not fit a
    // signed literal. Its sign cannot simply be flipped in 64 bits either, which makes it the edge
    // case for this constructor.
    EXPECT_EQ(Decimal(-9223372036854775807LL - 1).ToString(), "-9223372036854775808");
}

}  // namespace
