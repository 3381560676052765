#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/ICharArrayLabel.h"
#include "foundation/dates/TimeSpan.h"

namespace Zarvex::Dates {

// The engine's character-buffer label (its Text implements it); the countdown texts write into it.
using ICharArrayLabel = Engine::ICharArrayLabel;

// Writes countdown texts straight into a label through one shared buffer (it only grows) and
// one text builder, so redrawing a countdown allocates nothing once the buffer is large enough.
// Main thread; the buffer and the builder are shared by every label.
class CountdownTextExtensions {
public:
    // prefix + the short clock text. False (the label shows the prefix alone) when the value is
    // out of range.
    static bool SetFormattedTimeShortAsText(ICharArrayLabel& label, int seconds, std::u16string_view prefix,
                                            std::u16string_view separationToken, bool zeroLeftPadding);
    static bool SetFormattedTimeShortAsText(ICharArrayLabel& label, TimeSpan time, std::u16string_view prefix,
                                            std::u16string_view separationToken, bool zeroLeftPadding) {
        return SetFormattedTimeShortAsText(label, ToSeconds(time), prefix, separationToken, zeroLeftPadding);
    }
    // prefix + the two-unit text.
    static bool SetFormattedTimeAsText(ICharArrayLabel& label, int seconds, std::u16string_view prefix,
                                       std::u16string_view daysToken, std::u16string_view hoursToken,
                                       std::u16string_view minutesToken, std::u16string_view secondsToken,
                                       bool zeroLeftPadding);
    static bool SetFormattedTimeAsText(ICharArrayLabel& label, TimeSpan time, std::u16string_view prefix,
                                       std::u16string_view daysToken, std::u16string_view hoursToken,
                                       std::u16string_view minutesToken, std::u16string_view secondsToken,
                                       bool zeroLeftPadding) {
        return SetFormattedTimeAsText(label, ToSeconds(time), prefix, daysToken, hoursToken, minutesToken,
                                      secondsToken, zeroLeftPadding);
    }
    // Shows the shared buffer, behind the prefix when there is one.
    static void SetLabelText(ICharArrayLabel& label, std::u16string_view prefix);

    // The shared buffer's current size (0 before the first write).
    static size_t BufferLength() { return Buffer().size(); }

private:
    static int ToSeconds(TimeSpan time);
    static void EnsureBuffer(size_t length);
    static std::vector<char16_t>& Buffer();
    static std::u16string& Builder();
};

}  // namespace Zarvex::Dates
