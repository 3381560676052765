/*
 * Checks the date value type, the HTTP date reader and the decimal parser against fixed tables of
 * inputs, refused ones included. Dates are built from calendar parts, turned into ticks, file
 * times or another zone, and compared after the way back. The zone is process-wide state: the
 * local conversion test changes TZ and puts it back before it ends.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "foundation/dates/DateTime.h"
#include "foundation/dates/HttpDateParser.h"
#include "tests/foundation/DatesFixture.h"
#include "tests/foundation/PreferenceDateDataStore.h"

using namespace Zarvex::Dates;

namespace {

TEST(DateTimeTest, CalendarFieldsAndFileTimesRoundTrip) {
    struct Case {
        int y, mo, d, h, mi, s;
    };
    // Year 1 lies before 1601, where file time is zero, so its round trip needs a negative file
    // time.
    for (Case c :
         {Case{1, 1, 1, 0, 0, 0}, Case{1601, 1, 1, 0, 0, 0}, Case{1969, 12, 31, 23, 59, 59},
          Case{2000, 2, 29, 12, 0, 0}, Case{2024, 3, 10, 12, 0, 0}, Case{9999, 12, 31, 23, 59, 59}}) {
        auto date = DateTime::FromParts(c.y, c.mo, c.d, c.h, c.mi, c.s, 0, DateTimeKind::Utc);
        // Stops the test here on an empty optional, since the lines below dereference it.
        ASSERT_TRUE(date) << c.y;
        EXPECT_EQ(date->Year(), c.y);
        EXPECT_EQ(date->Month(), c.mo);
        EXPECT_EQ(date->Day(), c.d);
        EXPECT_EQ(date->Hour(), c.h);
        EXPECT_EQ(date->Second(), c.s);
        EXPECT_EQ(DateTime::FromFileTimeUtc(date->ToFileTimeUtc()), *date);
    }
    EXPECT_EQ(DateTime::FromParts(1970, 1, 1)->Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime::FromParts(1601, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc)->ToFileTimeUtc(), 0);
    // Parts outside the calendar give an empty optional and are not carried over: 2023 has no 29
    // February, and hour 24 does not become the next day.
    for (auto bad : {DateTime::FromParts(2023, 2, 29), DateTime::FromParts(2024, 13, 1),
                     DateTime::FromParts(0, 1, 1), DateTime::FromParts(2024, 1, 1, 24)}) {
        EXPECT_FALSE(bad);
    }
    // Arithmetic saturates instead of leaving the range.
    EXPECT_EQ((DateTime() - TimeSpan::FromDays(1)).Ticks(), 0);
    EXPECT_EQ((DateTime(DateTime::MaxTicks, DateTimeKind::Utc) + TimeSpan::FromDays(1)).Ticks(),
              DateTime::MaxTicks);
}

TEST(DateTimeTest, LocalConversionsUseTheZoneInForce) {
    struct Case {
        const char* zone;
        int offsetHours;
    };
    const char* saved = std::getenv("TZ");
    // Copied into a string because changing TZ may invalidate the pointer getenv returned.
    std::optional<std::string> restore = saved ? std::optional<std::string>(saved) : std::nullopt;
    // POSIX offsets count westward, so the sign flips: "XST-2" turns 12:00 UTC into 14:00, "YST5"
    // into 07:00.
    for (Case c : {Case{"UTC0", 0}, Case{"XST-2", 2}, Case{"YST5", -5}}) {
        DatesTest::UseZone(c.zone);
        DateTime utc = *DateTime::FromParts(2024, 3, 10, 12, 0, 0, 0, DateTimeKind::Utc);
        DateTime local = utc.ToLocalTime();
        EXPECT_EQ(local.Kind(), DateTimeKind::Local);
        EXPECT_EQ((local - utc).Ticks(), c.offsetHours * TimeSpan::TicksPerHour) << c.zone;
        EXPECT_EQ(local.ToUniversalTime(), utc) << c.zone;
        // A date of unspecified kind is read as local time.
        EXPECT_EQ(local.WithKind(DateTimeKind::Unspecified).ToUniversalTime(), utc) << c.zone;
    }
    if (restore) {
        DatesTest::UseZone(*restore);
    } else {
        ::unsetenv("TZ");
        ::tzset();
    }
}

TEST(HttpDateParserTest, ReadsTheThreeFormsStrictly) {
    DateTime expected = *DateTime::FromParts(1994, 11, 6, 8, 49, 37, 0, DateTimeKind::Utc);
    struct Case {
        const char* text;
        bool readable;
    };
    // The first form needs a two-digit day and the last one pads it with a space, so "6 Nov" and
    // "Nov 6" with a single space both fail. Outer spaces are accepted, but a line break with more
    // text after it is not.
    for (Case c :
         {Case{"Sun, 06 Nov 1994 08:49:37 GMT", true}, Case{"  Sun, 06 Nov 1994 08:49:37 GMT ", true},
          Case{"Sunday, 06-Nov-94 08:49:37 GMT", true}, Case{"Sun Nov  6 08:49:37 1994", true},
          Case{"Sun, 6 Nov 1994 08:49:37 GMT", false}, Case{"sun, 06 nov 1994 08:49:37 gmt", false},
          Case{"Sun, 06 Nov 1994 08:49:37 +0000", false}, Case{"Sun, 06 Nov 1994 08:49:37 GMT x", false},
          Case{"Sun, 06 Nov 1994 08:49 GMT", false}, Case{"Sun, 31 Nov 1994 08:49:37 GMT", false},
          Case{"Sun, 06 Nov 1994 08:60:37 GMT", false}, Case{"Sunday, 06-Nov-1994 08:49:37 GMT", false},
          Case{"Sun Nov 6 08:49:37 1994", false}, Case{"1994-11-06T08:49:37Z", false}, Case{"", false},
          Case{"Sun, 06 Nov 1994 08:49:37 GMT\r\nX: y", false}}) {
        // With 2024 as reference, "94" cannot mean 2094, which is 70 years ahead, so it reads as
        // 1994.
        auto parsed = HttpDateParser::Parse(c.text, 2024);
        EXPECT_EQ(parsed.has_value(), c.readable) << c.text;
        if (parsed && c.readable) {
            EXPECT_EQ(*parsed, expected) << c.text;
            EXPECT_EQ(parsed->Kind(), DateTimeKind::Utc);
        }
    }
    // Two-digit years fall within fifty years ahead of the reference year.
    EXPECT_EQ(HttpDateParser::Parse("Monday, 01-Jan-24 00:00:00 GMT", 2024)->Year(), 2024);
    // 2080 would be 56 years ahead, so 1980 is taken; 2074 below is exactly 50 ahead and stays. 1
    // January 1980 was a Tuesday, so the weekday name is not matched against the date.
    EXPECT_EQ(HttpDateParser::Parse("Monday, 01-Jan-80 00:00:00 GMT", 2024)->Year(), 1980);
    EXPECT_EQ(HttpDateParser::Parse("Monday, 01-Jan-74 00:00:00 GMT", 2024)->Year(), 2074);
    // A leap second reads as the minute's last second.
    EXPECT_EQ(HttpDateParser::Parse("Wed, 31 Dec 2016 23:59:60 GMT", 2024)->Second(), 59);
    // Outer spaces are otherwise accepted, so this refusal shows that the limit counts the
    // untrimmed text.
    EXPECT_FALSE(HttpDateParser::Parse(
        std::string(HttpDateParser::MaxLength + 1, ' ') + "Sun, 06 Nov 1994 08:49:37 GMT", 2024));
}

TEST(PreferenceDateDataStoreTest, DecimalTextsOnly) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> value;
    };
    // One above INT64_MAX gives no value instead of wrapping.
    for (Case c : {Case{"0", 0}, Case{"-42", -42}, Case{"9223372036854775807", INT64_MAX},
                   Case{"9223372036854775808", std::nullopt}, Case{"+1", std::nullopt},
                   Case{"1e3", std::nullopt}, Case{" 1", std::nullopt}, Case{"", std::nullopt}}) {
        EXPECT_EQ(DatesTest::PreferenceDateDataStore::ParseDecimal(c.text), c.value) << c.text;
    }
}

}  // namespace
