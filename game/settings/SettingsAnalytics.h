#pragma once
#include <string_view>

namespace Zarvex::Ports {
class IAnalyticsHub;
}

namespace Game {

// How the settings switches report to analytics: the hub taken from the registry with the
// initialised check, so nothing is sent while it is not up.
class SettingsAnalytics {
public:
    static Zarvex::Ports::IAnalyticsHub* Hub();
    // The switch's event ("... toggled") with 1 for on, 0 for off, no parameters, every provider.
    static void SendToggled(std::string_view eventName, bool enabled);
    // The switch's user property ("... enabled") as a bool, every provider.
    static void SetEnabledProperty(std::string_view propertyName, bool enabled);
};

}  // namespace Game
