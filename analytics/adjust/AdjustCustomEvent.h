#pragma once
#include <string>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Analytics {

// A named attribution milestone with its event token per platform (the Android one is used).
struct AdjustCustomEvent {
    static void RegisterType(Engine::TypeRegistry& registry);

    std::string Name;
    std::string iOSKey;
    std::string AndroidKey;
    std::string ChinaKey;

    const std::string& GetKey() const { return AndroidKey; }
    // As a milestone entry, reported under its name; nothing without a token.
    void Trigger(bool debug) const;
};

}  // namespace Zarvex::Analytics
