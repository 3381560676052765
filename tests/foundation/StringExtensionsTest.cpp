/*
 * Pins down which texts TryParse accepts and what value comes out, for integers, floating-point
 * numbers and types it cannot convert. Numbers beyond a type's range succeed with the nearest
 * limit, whereas malformed text fails. The decimal separator is shared state: the floating-point
 * test changes it midway and has to put the point back for whatever runs next.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "foundation/extensions/StringExtensions.h"

using Zarvex::Extensions::ParseFormatError;
using Zarvex::Extensions::StringExtensions;

namespace {
// Folds the success flag and the output into one pair, so that a single comparison checks both.
// The value starts at zero, so an expected (false, 0) holds whether a failed parse writes zero or
// leaves the output alone.
template <class T>
std::pair<bool, T> Try(std::string_view text) {
    T value{};
    bool ok = StringExtensions::TryParse<T>(text, value);
    return {ok, value};
}
}  // namespace

TEST(StringExtensions, TryParseIntegersWithHexAndClampedOverflow) {
    EXPECT_EQ(Try<std::uint8_t>("300"), std::make_pair(true, std::uint8_t{255}));
    EXPECT_EQ(Try<std::uint8_t>("-300"), std::make_pair(true, std::uint8_t{0}));
    EXPECT_EQ(Try<std::int8_t>("-300"), std::make_pair(true, std::int8_t{-128}));
    EXPECT_EQ(Try<std::int8_t>("200"), std::make_pair(true, std::int8_t{127}));
    EXPECT_EQ(Try<std::int16_t>("-40000"), std::make_pair(true, std::int16_t{-32768}));
    EXPECT_EQ(Try<std::uint16_t>("70000"), std::make_pair(true, std::uint16_t{65535}));
    EXPECT_EQ(Try<std::int32_t>("99999999999"), std::make_pair(true, INT32_MAX));
    EXPECT_EQ(Try<std::uint32_t>("-5"), std::make_pair(true, 0u));
    EXPECT_EQ(Try<std::int64_t>("-99999999999999999999"), std::make_pair(true, INT64_MIN));
    EXPECT_EQ(Try<std::uint64_t>("99999999999999999999"), std::make_pair(true, UINT64_MAX));

    EXPECT_EQ(Try<std::int32_t>(" 42 "), std::make_pair(true, 42));
    EXPECT_EQ(Try<std::int32_t>("+7"), std::make_pair(true, 7));
    EXPECT_EQ(Try<std::int32_t>("-0"), std::make_pair(true, 0));
    EXPECT_EQ(Try<std::uint32_t>("-0"), std::make_pair(true, 0u));
    EXPECT_EQ(Try<std::int32_t>("0x1F"), std::make_pair(true, 31));
    EXPECT_EQ(Try<std::int32_t>("&H1f"), std::make_pair(true, 31));
    EXPECT_EQ(Try<std::uint8_t>("#ff"), std::make_pair(true, std::uint8_t{255}));
    // Hex digits are read as the type's bit pattern: ff sets all eight bits, which is 255 unsigned
    // but -1 as a signed byte. 1ff needs nine bits, so it clamps to 255 instead.
    EXPECT_EQ(Try<std::int8_t>("#ff"), std::make_pair(true, std::int8_t{-1}));
    EXPECT_EQ(Try<std::uint8_t>("#1ff"), std::make_pair(true, std::uint8_t{255}));

    // Spaces may surround a number but not split it, a second sign is refused, and a hex prefix
    // needs valid digits after it.
    for (const char* bad : {"abc", "", "1.5", "12a", "0x", "#", "0xZZ", "--1", "+-1", "1 2"})
        EXPECT_EQ(Try<std::int32_t>(bad), std::make_pair(false, 0)) << bad;
    EXPECT_THROW(StringExtensions::Parse<int>("abc"), ParseFormatError);
    EXPECT_EQ(StringExtensions::Parse<int>("-12"), -12);
}

TEST(StringExtensions, FloatsFollowTheDecimalSeparatorAndClampToFiniteLimits) {
    EXPECT_EQ(Try<float>("1.5"), std::make_pair(true, 1.5f));
    EXPECT_EQ(Try<double>(" -2.5e3 "), std::make_pair(true, -2500.0));
    EXPECT_EQ(Try<float>("0x1F"), std::make_pair(false, 0.0f));
    EXPECT_EQ(Try<double>("inf"), std::make_pair(false, 0.0));
    // The largest float is about 3.4e38, so 1e39 clamps to it. A double too small to hold, such as
    // 1e-400, becomes zero and still counts as success, while the word inf is refused.
    EXPECT_EQ(Try<float>("1e39"), std::make_pair(true, std::numeric_limits<float>::max()));
    EXPECT_EQ(Try<float>("-1e39"), std::make_pair(true, std::numeric_limits<float>::lowest()));
    EXPECT_EQ(Try<double>("1e400"), std::make_pair(true, std::numeric_limits<double>::max()));
    EXPECT_EQ(Try<double>("1e-400"), std::make_pair(true, 0.0));

    StringExtensions::SetDecimalSeparator(',');
    EXPECT_EQ(Try<float>("1,5"), std::make_pair(true, 1.5f));
    EXPECT_EQ(Try<float>("1.5"), std::make_pair(false, 0.0f));
    StringExtensions::SetDecimalSeparator('.');
    EXPECT_EQ(Try<float>("1,5"), std::make_pair(false, 0.0f));
}

TEST(StringExtensions, TypesWithoutConversion) {
    struct Record {
        int x = 0;
    };
    Record record;
    EXPECT_FALSE(StringExtensions::TryParse<Record>("5", record));
    // Parse returns a default-made Record here, although it throws for a malformed integer.
    EXPECT_EQ(StringExtensions::Parse<Record>("5").x, 0);
    std::string text;
    EXPECT_TRUE(StringExtensions::TryParse<std::string>("as is", text));
    EXPECT_EQ(text, "as is");
}
