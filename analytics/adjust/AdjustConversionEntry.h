#pragma once
#include <string>
#include <string_view>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Analytics {

// One attribution milestone: the threshold that fires it and its event token per platform
// (this program uses the Android one).
struct AdjustConversionEntry {
    static void RegisterType(Engine::TypeRegistry& registry);

    int Threshold = 0;
    std::string iOSKey;
    std::string AndroidKey;
    std::string ChinaKey;

    const std::string& GetKey() const { return AndroidKey; }
    // Writes the line, tracks the attribution event and mirrors it to the analytics hub;
    // nothing without a token. `debug` is not used.
    void Trigger(bool debug, std::string_view context) const;

    // What every milestone sends once its line is written: the attribution event of the token,
    // then "sent adjust conversion event" to the hub (lost when there is none).
    static void TrackAndReport(const std::string& token, const std::string& eventName);
};

}  // namespace Zarvex::Analytics
