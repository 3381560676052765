/*
 * Turns a number of seconds into clock texts, either as new strings or as cells written into a
 * caller's buffer. The buffer versions first check the buffer and the range, where Fail logs and
 * returns false, and only then write through a CellWriter, so a refused call leaves the buffer as
 * it was. The length functions give sizes that suit these checks, so a change to the cell layout
 * must be made in both places.
 */
#include "foundation/dates/TimeServiceHelper.h"

#include <algorithm>

#include "foundation/logging/ZarLog.h"

namespace Zarvex::Dates {

namespace {

constexpr const char* LogEmitterId = "TimeServiceHelper";

// Every write is checked against the buffer's end.
class CellWriter {
public:
    explicit CellWriter(std::span<char16_t> buffer) : _buffer(buffer) {}
    void Put(char16_t c) {
        // Characters past the end are dropped silently, so callers check the size first to avoid a
        // cut text.
        if (_position < _buffer.size()) _buffer[_position++] = c;
    }
    // Expects 0 to 9: 48 is the code of '0', so 5 becomes 53, which is '5'.
    void Digit(int value) { Put(static_cast<char16_t>(TimeServiceHelper::DIGIT_CHAR_OFFSET + value)); }
    void Hidden() { Put(TimeServiceHelper::ZERO_WIDTH_SPACE_CHAR); }
    void Text(std::u16string_view text) {
        for (char16_t c : text) Put(c);
    }
    // Tens (hidden when 0 and not padded) and units of a value below 100.
    void TwoCells(int value, bool zeroLeftPadding) {
        // 7 gives a hidden cell and "7", or "07" when padded; 0 still shows its units digit.
        if (value > 9 || zeroLeftPadding) {
            Digit(value / 10);
        } else {
            Hidden();
        }
        Digit(value % 10);
    }
    void Terminate() {
        // The position does not advance, as the zero is not part of the text. In an exactly filled
        // buffer it is left out, so readers must not rely on finding it.
        if (_position < _buffer.size()) _buffer[_position] = u'\0';
    }

private:
    std::span<char16_t> _buffer;
    size_t _position = 0;
};

bool Fail(const char* message) {
    Logging::ZarLog::Error(LogEmitterId, message);
    return false;
}

int Length(std::u16string_view text) {
    // The cap keeps the sums of token lengths and their conversion to int from overflowing.
    return static_cast<int>(std::min<size_t>(text.size(), 1 << 20));
}

}  // namespace

std::string TimeServiceHelper::FormatTimeShort(int seconds, std::string_view separationToken) {
    int h = seconds / 3600;
    int m = (seconds % 3600) / 60;
    int s = seconds % 60;
    std::string token(separationToken);
    // 65 gives "1:5" and 3725 gives "1:2:5" with ":" as the token.
    if (seconds < 3600) return std::to_string(m) + token + std::to_string(s);
    return std::to_string(h) + token + std::to_string(m) + token + std::to_string(s);
}

int TimeServiceHelper::GetFormatTimeShortCharArrayLength(std::u16string_view separationToken) {
    // Three cells for hours and two each for minutes and seconds, plus two tokens: 9 for ":". The
    // closing zero is not counted.
    return 2 * Length(separationToken) + 7;
}

bool TimeServiceHelper::FormatTimeShortNonAlloc(int seconds, std::span<char16_t> buffer,
                                                std::u16string_view separationToken, bool zeroLeftPadding) {
    if (buffer.data() == nullptr ||
        buffer.size() < static_cast<size_t>(GetFormatTimeShortCharArrayLength(separationToken))) {
        return Fail(ShortLengthError);
    }
    int t = std::max(seconds, 0);
    // 3599999 is 999 * 3600 + 59 * 60 + 59, the last value whose hours fit three cells.
    if (t > 3599999) return Fail(ShortRangeError);
    CellWriter out(buffer);
    if (t >= 3600) {
        int h = t / 3600;
        // 360000 seconds are 100 hours and 36000 are 10. Padding fills the tens but not the
        // hundreds: 5 hours give a hidden cell, then "05". At 100 hours the tens show their 0 even
        // without padding.
        if (t >= 360000) {
            out.Digit(h / 100);
        } else {
            out.Hidden();
        }
        if (t >= 36000 || zeroLeftPadding) {
            out.Digit((h / 10) % 10);
        } else {
            out.Hidden();
        }
        out.Digit(h % 10);
        out.Text(separationToken);
    } else {
        // The hours' place: four hidden cells, or three with an empty token, which is all the
        // length asked for leaves room for.
        int hidden = separationToken.empty() ? 3 : 4;
        for (int i = 0; i < hidden; ++i) out.Hidden();
    }
    out.TwoCells((t % 3600) / 60, zeroLeftPadding);
    out.Text(separationToken);
    out.TwoCells(t % 60, zeroLeftPadding);
    out.Terminate();
    return true;
}

std::string TimeServiceHelper::FormatTime(int seconds, std::string_view daysToken,
                                          std::string_view hoursToken, std::string_view minutesToken,
                                          std::string_view secondsToken) {
    auto unit = [](int value, std::string_view token) { return std::to_string(value) + std::string(token); };
    // Smaller units are cut off, not rounded: 93784 seconds, or 1 day 2:03:04, give "1d 2h".
    if (seconds >= 86400)
        return unit(seconds / 86400, daysToken) + " " + unit((seconds % 86400) / 3600, hoursToken);
    if (seconds >= 3600)
        return unit(seconds / 3600, hoursToken) + " " + unit((seconds % 3600) / 60, minutesToken);
    return unit(seconds / 60, minutesToken) + " " + unit(seconds % 60, secondsToken);
}

int TimeServiceHelper::GetFormatTimeCharArrayLength(std::u16string_view daysToken,
                                                    std::u16string_view hoursToken,
                                                    std::u16string_view minutesToken,
                                                    std::u16string_view secondsToken) {
    // An upper bound that fits every form, since each form uses only two of the four tokens.
    // FormatTimeNonAlloc itself asks only for what the current value needs.
    return Length(daysToken) + Length(hoursToken) + Length(minutesToken) + Length(secondsToken) + 6;
}

bool TimeServiceHelper::FormatTimeNonAlloc(int seconds, std::span<char16_t> buffer,
                                           std::u16string_view daysToken, std::u16string_view hoursToken,
                                           std::u16string_view minutesToken, std::u16string_view secondsToken,
                                           bool zeroLeftPadding) {
    if (buffer.data() == nullptr) return Fail(NullBufferError);
    int t = std::max(seconds, 0);
    CellWriter out(buffer);
    if (t < 86400) {
        bool hours = t >= 3600;
        std::u16string_view firstToken = hours ? hoursToken : minutesToken;
        std::u16string_view secondToken = hours ? minutesToken : secondsToken;
        // Two cells, a space and two cells make 5, and the sixth is for the closing zero.
        if (buffer.size() < static_cast<size_t>(Length(firstToken) + Length(secondToken) + 6))
            return Fail(LengthError);
        out.TwoCells(hours ? t / 3600 : t / 60, zeroLeftPadding);
        out.Text(firstToken);
        out.Put(u' ');
        out.TwoCells(hours ? (t % 3600) / 60 : t % 60, zeroLeftPadding);
        out.Text(secondToken);
    } else {
        // 86399999 is 1000 days less one second; more would need a fourth day digit.
        if (t > 86399999) return Fail(RangeError);
        // Here the 6 is three day digits, a space and two hour cells, so a buffer of just this
        // size gets no closing zero.
        if (buffer.size() < static_cast<size_t>(Length(daysToken) + Length(hoursToken) + 6))
            return Fail(LengthError);
        int days = t / 86400;
        // Day digits are written in full whatever zeroLeftPadding says: 5 days give "005".
        out.Digit(days / 100);
        out.Digit((days / 10) % 10);
        out.Digit(days % 10);
        out.Text(daysToken);
        out.Put(u' ');
        out.TwoCells((t % 86400) / 3600, zeroLeftPadding);
        out.Text(hoursToken);
    }
    out.Terminate();
    return true;
}

std::string TimeServiceHelper::FormatDateEurope(DateTime date) {
    return date.FormatDayMonthYear('/');
}

}  // namespace Zarvex::Dates
