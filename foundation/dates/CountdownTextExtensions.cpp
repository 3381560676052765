/*
 * Formats a countdown into a shared character buffer and hands it to a label, with an optional
 * prefix in front. Each setter first grows the buffer to the length the formatter asks for, then
 * formats, then calls SetLabelText, which shows whatever the buffer holds at that moment. That
 * order matters, since every label uses the same storage and the next call overwrites it.
 */
#include "foundation/dates/CountdownTextExtensions.h"

#include <limits>

#include "foundation/dates/DateUtilities.h"

namespace Zarvex::Dates {

std::vector<char16_t>& CountdownTextExtensions::Buffer() {
    static std::vector<char16_t> buffer;
    return buffer;
}

std::u16string& CountdownTextExtensions::Builder() {
    static std::u16string builder = [] {
        std::u16string text;
        text.reserve(128);
        return text;
    }();
    return builder;
}

// Drops the fraction, so 59.9 s becomes 59. The limits are checked first because casting a double
// outside the int range is undefined behaviour.
int CountdownTextExtensions::ToSeconds(TimeSpan time) {
    double seconds = time.TotalSeconds();
    if (seconds >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (seconds <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(seconds);
}

// Growing clears all the cells; a buffer that is already long enough keeps its old text until the
// formatter writes over it.
void CountdownTextExtensions::EnsureBuffer(size_t length) {
    auto& buffer = Buffer();
    if (buffer.size() < length) buffer.assign(length, u'\0');
}

bool CountdownTextExtensions::SetFormattedTimeShortAsText(ICharArrayLabel& label, int seconds,
                                                          std::u16string_view prefix,
                                                          std::u16string_view separationToken,
                                                          bool zeroLeftPadding) {
    EnsureBuffer(static_cast<size_t>(DateUtilities::GetFormatTimeShortCharArrayLength(separationToken)));
    bool written =
        DateUtilities::FormatTimeShortNonAlloc(seconds, Buffer(), separationToken, zeroLeftPadding);
    // An empty text replaces whatever an earlier countdown left in the shared buffer.
    if (!written) Buffer()[0] = u'\0';
    SetLabelText(label, prefix);
    return written;
}

bool CountdownTextExtensions::SetFormattedTimeAsText(ICharArrayLabel& label, int seconds,
                                                     std::u16string_view prefix,
                                                     std::u16string_view daysToken,
                                                     std::u16string_view hoursToken,
                                                     std::u16string_view minutesToken,
                                                     std::u16string_view secondsToken, bool zeroLeftPadding) {
    EnsureBuffer(static_cast<size_t>(
        DateUtilities::GetFormatTimeCharArrayLength(daysToken, hoursToken, minutesToken, secondsToken)));
    bool written = DateUtilities::FormatTimeNonAlloc(seconds, Buffer(), daysToken, hoursToken, minutesToken,
                                                     secondsToken, zeroLeftPadding);
    // As in the short form, this keeps a previous label's time from showing after a failed write.
    if (!written) Buffer()[0] = u'\0';
    SetLabelText(label, prefix);
    return written;
}

void CountdownTextExtensions::SetLabelText(ICharArrayLabel& label, std::u16string_view prefix) {
    auto& buffer = Buffer();
    std::u16string_view cells(buffer.data(), buffer.size());
    if (prefix.empty()) {
        label.SetCharArray(cells);
        return;
    }
    // The builder joins prefix and cells into one run of characters, since the label takes a
    // single array. Clearing it keeps its storage for the next redraw.
    auto& builder = Builder();
    builder.clear();
    builder.append(prefix);
    builder.append(cells);
    label.SetCharArray(builder);
}

}  // namespace Zarvex::Dates
