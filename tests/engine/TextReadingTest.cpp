/*
 * Checks the text helpers on literal inputs: strict integer reading, trimming, case-blind
 * comparison and UTF-8 output.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/TextReading.h"

using namespace Engine::TextReading;

TEST(TextReading, IntegersReadOnlyInTheirInvariantForm) {
    struct Case {
        const char* text;
        bool ok;
        std::int64_t value;
    };
    // Both int64 limits are accepted, while one past the maximum is refused instead of wrapping
    // round.
    for (const Case& c :
         {Case{"42", true, 42}, Case{" \t-7\n", true, -7}, Case{"+15", true, 15},
          Case{"9223372036854775807", true, INT64_MAX}, Case{"-9223372036854775808", true, INT64_MIN},
          Case{"9223372036854775808", false, 0}, Case{"+-1", false, 0}, Case{"1.5", false, 0},
          Case{"0x10", false, 0}, Case{"", false, 0}, Case{" + ", false, 0}, Case{"1 2", false, 0}}) {
        // 99 is no case's expected value, so a stray or missing write shows.
        std::int64_t value = 99;
        EXPECT_EQ(TryParseInt64(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : 99) << c.text;  // untouched on failure
    }
}

TEST(TextReading, TrimAndCompare) {
    EXPECT_EQ(Trim(" \t\r\n\v\fa b\f "), "a b");
    EXPECT_EQ(Trim("   "), "");
    // The second argument replaces the default set, so the line break stays and shields the space
    // behind it.
    EXPECT_EQ(Trim("\r\n x \t", " \t"), "\r\n x");
    EXPECT_TRUE(EqualsIgnoreCase("TrUe", "true"));
    EXPECT_FALSE(EqualsIgnoreCase("true ", "true"));
    EXPECT_FALSE(EqualsIgnoreCase("\xc3\xa9", "\xc3\x89"));  // only ASCII letters fold
}

TEST(TextReading, CodePointsAppendAsUtf8) {
    std::string out;
    // One code point for each UTF-8 length, from one to four bytes.
    for (std::uint32_t cp : {0x41u, 0xe9u, 0x20acu, 0x1f600u}) AppendUtf8(out, cp);
    EXPECT_EQ(out, "A\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80");
}
