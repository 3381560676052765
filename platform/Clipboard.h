#pragma once
#include <string>
#include <string_view>

namespace Platform {

// The system clipboard: the window's when the program has one, else a buffer of this process
// (headless runs and tests read it back with GetText).
class Clipboard {
public:
    static void SetText(std::string_view text);
    static std::string GetText();
    // Empties the in-process buffer (tests).
    static void Clear();
};

}  // namespace Platform
