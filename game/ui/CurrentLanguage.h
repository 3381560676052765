#pragma once
#include <string>

namespace Game {

// The interface language of the localisation, by its name in the language list ("English").
// Main thread only.
class CurrentLanguage {
public:
    static constexpr const char* Default = "English";

    static const std::string& Get();
    static void Set(std::string language);
};

}  // namespace Game
