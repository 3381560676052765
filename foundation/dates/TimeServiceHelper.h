#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "foundation/dates/DateTime.h"

namespace Zarvex::Dates {

// Durations as clock texts: the short form "h:m:s" and the two-unit form ("1d 1h", "2m 5s"),
// as new strings or written into a caller's buffer of 16-bit characters without allocating.
// In a buffer, a cell that shows nothing holds U+200B, so the text keeps its width while leading
// zeros stay hidden, and a character 0 follows the last cell when there is room.
class TimeServiceHelper {
public:
    static constexpr int DIGIT_CHAR_OFFSET = 48;
    static constexpr char16_t ZERO_WIDTH_SPACE_CHAR = u'\u200B';

    static constexpr const char* ShortLengthError =
        "Failed to FormatTimeShortNonAlloc as the character array length is under "
        "GetFormatTimeShortCharArrayLength";
    static constexpr const char* ShortRangeError =
        "Failed to FormatTimeShortNonAlloc, it does not support more than 999 hours";
    static constexpr const char* NullBufferError =
        "Failed to FormatTimeNonAlloc as the character array is null";
    static constexpr const char* LengthError =
        "Failed to FormatTimeNonAlloc as the character array length is under GetFormatTimeCharArrayLength";
    static constexpr const char* RangeError =
        "Failed to FormatTimeNonAlloc, it does not support more than 999 days";

    // m + token + s below an hour, else h + token + m + token + s; no leading zeros.
    static std::string FormatTimeShort(int seconds, std::string_view separationToken);
    // False (and an error line, buffer untouched) for a buffer that is missing or shorter than
    // GetFormatTimeShortCharArrayLength, or more than 999:59:59. Negative seconds count as 0.
    static bool FormatTimeShortNonAlloc(int seconds, std::span<char16_t> buffer,
                                        std::u16string_view separationToken, bool zeroLeftPadding);
    static int GetFormatTimeShortCharArrayLength(std::u16string_view separationToken);

    // The two largest units: days and hours, hours and minutes, or minutes and seconds.
    static std::string FormatTime(int seconds, std::string_view daysToken, std::string_view hoursToken,
                                  std::string_view minutesToken, std::string_view secondsToken);
    // False (and an error line, buffer untouched) for a missing buffer, one shorter than the
    // value's form needs, or more than 999 days 23:59:59. Negative seconds count as 0.
    static bool FormatTimeNonAlloc(int seconds, std::span<char16_t> buffer, std::u16string_view daysToken,
                                   std::u16string_view hoursToken, std::u16string_view minutesToken,
                                   std::u16string_view secondsToken, bool zeroLeftPadding);
    static int GetFormatTimeCharArrayLength(std::u16string_view daysToken, std::u16string_view hoursToken,
                                            std::u16string_view minutesToken,
                                            std::u16string_view secondsToken);

    // "dd/MM/yyyy".
    static std::string FormatDateEurope(DateTime date);
};

}  // namespace Zarvex::Dates
