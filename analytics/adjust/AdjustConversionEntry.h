#pragma once
#include <string>
#include <string_view>

namespace Zarvex::Analytics {

// One attribution milestone: the threshold that fires it and its event token per platform
// (this program uses the Android one).
struct AdjustConversionEntry {
    int Threshold = 0;
    std::string iOSKey;
    std::string AndroidKey;
    std::string ChinaKey;

    const std::string& GetKey() const { return AndroidKey; }
    // Writes the line and mirrors the event to the analytics hub; nothing without a token.
    void Trigger(bool debug, std::string_view context) const;
};

}  // namespace Zarvex::Analytics
