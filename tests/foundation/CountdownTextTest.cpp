/*
 * Tests the countdown texts, both as new strings and as characters written into a buffer supplied
 * by the caller. The buffer forms have a fixed layout: unused digit cells hold an invisible
 * character, and a 0 ends the text when the buffer is longer. The first tests check that layout
 * cell by cell, together with the lengths and ranges that are refused. The label tests then go
 * through the text extensions, which share one growing buffer, so their results depend on the
 * order of the calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/ui/Text.h"
#include "foundation/dates/CountdownTextExtensions.h"
#include "foundation/dates/DateUtilities.h"
#include "foundation/dates/TimeServiceHelper.h"

using namespace Zarvex::Dates;

namespace {

constexpr char16_t Z = TimeServiceHelper::ZERO_WIDTH_SPACE_CHAR;

// The cells as written: Z for a hidden cell, '|' for the character 0, '.' for a cell left alone.
std::string Cells(const std::vector<char16_t>& buffer) {
    // '#' is what the tests fill their buffers with beforehand, so a '.' in the result proves that
    // the cell was never written.
    std::string text;
    for (char16_t c : buffer)
        text += c == Z ? 'Z' : c == u'\0' ? '|' : c == u'#' ? '.' : static_cast<char>(c);
    return text;
}

struct BufferCase {
    int seconds;
    size_t length;
    bool padding;
    const char* cells;
};

TEST(TimeServiceHelperTest, ShortTextIntoABuffer) {
    // Nine cells are three for hours, two each for minutes and seconds, and two separators. 65 s
    // fills them from the right, and without padding the leading zeros are hidden, not removed, so
    // the width stays the same. Negative time counts as 0. In the buffer of 11 cells the text
    // takes 9, the tenth gets the ending 0 and the last stays untouched.
    for (const BufferCase& c :
         {BufferCase{65, 9, true, "ZZZZ01:05"}, BufferCase{65, 9, false, "ZZZZZ1:Z5"},
          BufferCase{3725, 9, false, "ZZ1:Z2:Z5"}, BufferCase{3725, 9, true, "Z01:02:05"},
          BufferCase{36000, 9, false, "Z10:Z0:Z0"}, BufferCase{3599999, 9, false, "999:59:59"},
          BufferCase{0, 9, false, "ZZZZZ0:Z0"}, BufferCase{-30, 9, true, "ZZZZ00:00"},
          BufferCase{65, 11, false, "ZZZZZ1:Z5|."}}) {
        std::vector<char16_t> buffer(c.length, u'#');
        EXPECT_TRUE(TimeServiceHelper::FormatTimeShortNonAlloc(c.seconds, buffer, u":", c.padding))
            << c.seconds;
        EXPECT_EQ(Cells(buffer), c.cells) << c.seconds << (c.padding ? " padded" : "");
    }
}

TEST(TimeServiceHelperTest, ShortTextStaysInsideTheLengthItAsksFor) {
    // Every token length, every branch: a buffer of exactly the asked length holds the text.
    for (std::u16string token : {u"", u":", u" : ", u"hms"}) {
        size_t length = static_cast<size_t>(TimeServiceHelper::GetFormatTimeShortCharArrayLength(token));
        // Seven digit cells plus two separators: a separator of one character needs 9 cells, one
        // of three needs 13.
        EXPECT_EQ(length, 2 * token.size() + 7);
        for (int seconds : {0, 65, 3599, 3600, 359999, 3599999}) {
            // Four spare cells lie behind the part that is handed over, so a write past the asked
            // length shows up as a changed '#'.
            std::vector<char16_t> buffer(length + 4, u'#');
            std::span<char16_t> asked(buffer.data(), length);
            ASSERT_TRUE(TimeServiceHelper::FormatTimeShortNonAlloc(seconds, asked, token, true));
            for (size_t i = length; i < buffer.size(); ++i)
                EXPECT_EQ(buffer[i], u'#') << seconds << " cell " << i;
        }
    }
    std::vector<char16_t> buffer(7, u'#');
    ASSERT_TRUE(TimeServiceHelper::FormatTimeShortNonAlloc(65, buffer, u"", true));
    EXPECT_EQ(Cells(buffer), "ZZZ0105");
}

TEST(TimeServiceHelperTest, TwoUnitTextIntoABuffer) {
    auto write = [](int seconds, size_t length, bool padding) {
        std::vector<char16_t> buffer(length, u'#');
        bool ok = TimeServiceHelper::FormatTimeNonAlloc(seconds, buffer, u"d", u"h", u"m", u"s", padding);
        return ok ? Cells(buffer) : std::string("failed");
    };
    // 90061 s is 1 day, 1 hour, 1 minute and 1 second, and only the two largest units are written.
    // The days keep their leading zeros with padding off as well; only the hours respond to it.
    EXPECT_EQ(write(90061, 10, true), "001d 01h|.");
    EXPECT_EQ(write(90061, 10, false), "001d Z1h|.");
    EXPECT_EQ(write(59, 8, false), "Z0m 59s|");
    EXPECT_EQ(write(3600, 8, false), "Z1h Z0m|");
    // 999 days and 23 hours fill all 8 cells, so this text has no ending 0 and the reader must go
    // by the buffer's length.
    EXPECT_EQ(write(86399999, 8, false), "999d 23h");
    EXPECT_EQ(write(-5, 8, true), "00m 00s|");
    EXPECT_EQ(TimeServiceHelper::GetFormatTimeCharArrayLength(u"d", u"h", u"m", u"s"), 10);
}

TEST(TimeServiceHelperTest, BufferFormsRefuseWhatTheyCannotHold) {
    struct Case {
        const char* name;
        bool shortForm;
        int seconds;
        size_t length;
        const char* message;
    };
    // Each case lies just past a limit: 8 cells where the short form needs 9, 3600000 s = 1000
    // hours, and 86400000 s = 1000 days. Seven cells are refused for minutes and days alike, while
    // the test above succeeds with 8.
    for (const Case& c : {Case{"shortTooSmall", true, 65, 8, TimeServiceHelper::ShortLengthError},
                          Case{"shortNone", true, 65, 0, TimeServiceHelper::ShortLengthError},
                          Case{"over999Hours", true, 3600000, 9, TimeServiceHelper::ShortRangeError},
                          Case{"twoUnitNone", false, 65, 0, TimeServiceHelper::NullBufferError},
                          Case{"minutesTooSmall", false, 65, 7, TimeServiceHelper::LengthError},
                          Case{"daysTooSmall", false, 90061, 7, TimeServiceHelper::LengthError},
                          Case{"over999Days", false, 86400000, 10, TimeServiceHelper::RangeError}}) {
        std::vector<char16_t> storage(c.length, u'#');
        // For length 0 a default span is passed, whose data pointer is null, since an empty vector
        // does not promise a null one.
        std::span<char16_t> buffer = c.length ? std::span<char16_t>(storage) : std::span<char16_t>();
        Engine::LogCapture logs;
        bool ok = c.shortForm ? TimeServiceHelper::FormatTimeShortNonAlloc(c.seconds, buffer, u":", false)
                              : TimeServiceHelper::FormatTimeNonAlloc(c.seconds, buffer, u"d", u"h", u"m",
                                                                      u"s", false);
        EXPECT_FALSE(ok) << c.name;
        EXPECT_EQ(logs.Count(Engine::LogType::Error, c.message), 1) << c.name;
        // A refusal must leave the buffer as it was, without a half-written text.
        EXPECT_EQ(Cells(storage), std::string(c.length, '.')) << c.name;
    }
}

TEST(TimeServiceHelperTest, NewTexts) {
    struct Case {
        int seconds;
        const char* shortText;
        const char* twoUnits;
    };
    // New strings are neither padded nor filled: 3725 s gives "1:2:5". Hours are dropped below one
    // hour, but minutes stay even at zero, as in "0:59".
    for (Case c : {Case{3725, "1:2:5", "1h 2m"}, Case{65, "1:5", "1m 5s"}, Case{59, "0:59", "0m 59s"},
                   Case{3600, "1:0:0", "1h 0m"}, Case{90061, "25:1:1", "1d 1h"}}) {
        EXPECT_EQ(TimeServiceHelper::FormatTimeShort(c.seconds, ":"), c.shortText);
        EXPECT_EQ(TimeServiceHelper::FormatTime(c.seconds, "d", "h", "m", "s"), c.twoUnits);
        EXPECT_EQ(DateUtilities::FormatTime(c.seconds, "d", "h", "m", "s"), c.twoUnits);
    }
    EXPECT_EQ(TimeServiceHelper::FormatDateEurope(*DateTime::FromParts(2024, 3, 10, 23, 59)), "10/03/2024");
}

// A label as the interface toolkit shows it: the text up to the first character 0.
class RecordingLabel : public ICharArrayLabel {
public:
    void SetCharArray(std::u16string_view characters) override {
        // Without a 0 the search gives npos, and substr then takes the whole view. The characters
        // are copied because the buffer behind the view is written again by later calls.
        size_t end = characters.find(u'\0');
        shown = std::u16string(characters.substr(0, end));
    }
    std::u16string shown;
};

TEST(CountdownTextExtensionsTest, LabelsShowThePrefixAndTheVisibleCells) {
    RecordingLabel label;
    EXPECT_TRUE(CountdownTextExtensions::SetFormattedTimeShortAsText(label, 65, u"", u":", true));
    EXPECT_EQ(label.shown, std::u16string(4, Z) + u"01:05");
    // The fraction of a second is cut off and not rounded: 3725.9 s shows as 01:02:05.
    EXPECT_TRUE(CountdownTextExtensions::SetFormattedTimeShortAsText(label, TimeSpan::FromSeconds(3725.9),
                                                                     u"Ends in ", u":", true));
    EXPECT_EQ(label.shown, u"Ends in " + std::u16string(1, Z) + u"01:02:05");

    // The shared buffer grows to the longer form and keeps its size; the shorter text ends at its 0.
    EXPECT_TRUE(
        CountdownTextExtensions::SetFormattedTimeAsText(label, 59, u"", u"d", u"h", u"m", u"s", false));
    EXPECT_EQ(label.shown, std::u16string(1, Z) + u"0m 59s");
    // The buffer holds the time alone, as the longer "Ends in " text did not push it past 10. It
    // never shrinks, so a test placed earlier with longer unit texts would change this number.
    EXPECT_EQ(CountdownTextExtensions::BufferLength(), 10u);
    EXPECT_TRUE(CountdownTextExtensions::SetFormattedTimeShortAsText(label, 65, u"", u":", false));
    EXPECT_EQ(CountdownTextExtensions::BufferLength(), 10u);
    EXPECT_EQ(label.shown, std::u16string(5, Z) + u"1:" + std::u16string(1, Z) + u"5");

    Engine::LogCapture logs;
    // 1000 days cannot be formatted. The call reports failure, yet the label is still set, with
    // the prefix alone.
    EXPECT_FALSE(CountdownTextExtensions::SetFormattedTimeAsText(label, 86400000, u"Left: ", u"d", u"h", u"m",
                                                                 u"s", false));
    EXPECT_EQ(label.shown, u"Left: ");
}

// The recording label's characters as UTF-8 (they are all in the basic plane).
std::string Utf8(const std::u16string& s) {
    std::string out;
    for (char16_t c : s) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xc0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3f));
        } else {
            // Three bytes carry 4, 6 and 6 bits. U+20AC, for example, becomes E2 82 AC.
            out += static_cast<char>(0xe0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (c & 0x3f));
        }
    }
    return out;
}

TEST(CountdownTextExtensionsTest, InterfaceTextShowsWhatTheBufferHoldsUpToItsZero) {
    // The interface text keeps UTF-8 while the recording label keeps 16-bit characters, so the
    // same calls go to both and the label's result is converted before comparing.
    Engine::Text text;
    RecordingLabel expected;
    EXPECT_TRUE(
        CountdownTextExtensions::SetFormattedTimeAsText(text, 3600 * 30, u"", u"d", u"h", u"m", u"s", false));
    CountdownTextExtensions::SetFormattedTimeAsText(expected, 3600 * 30, u"", u"d", u"h", u"m", u"s", false);
    EXPECT_EQ(text.text(), Utf8(expected.shown));
    // A shorter value in the same (longer) buffer: the old tail after the 0 is not shown.
    EXPECT_TRUE(CountdownTextExtensions::SetFormattedTimeShortAsText(text, 65, u"Ends in ", u":", true));
    CountdownTextExtensions::SetFormattedTimeShortAsText(expected, 65, u"Ends in ", u":", true);
    EXPECT_EQ(text.text(), Utf8(expected.shown));
    EXPECT_EQ(text.text().find('\0'), std::string::npos);
}

}  // namespace
