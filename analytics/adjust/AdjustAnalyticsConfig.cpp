/*
 * Fills the Adjust settings from a JSON entry and turns them into the SDK's start configuration. A
 * missing key or a value of the wrong type leaves the field as it was, so defaults and earlier
 * readings survive a partial entry. ReadFields must therefore run before ToAdjustConfig for the
 * entry to take effect.
 */
#include <nlohmann/json.hpp>

#include "analytics/adjust/AdjustAnalyticsConfig.h"

namespace Zarvex::Analytics {
namespace {

void ReadText(const Engine::OrderedJson& entry, const char* key, std::string& field) {
    auto it = entry.find(key);
    if (it != entry.end() && it->is_string()) field = it->get<std::string>();
}

}  // namespace

void AdjustAnalyticsConfig::ReadFields(const Engine::OrderedJson& entry) {
    if (auto it = entry.find("ForProduction"); it != entry.end() && it->is_boolean())
        ForProduction = it->get<bool>();
    if (auto it = entry.find("logLevel"); it != entry.end() && it->is_number_integer()) {
        // Kept at 64 bits until the range check, so a huge number cannot wrap into a valid level;
        // one outside Verbose to Suppress is ignored.
        auto level = it->get<std::int64_t>();
        if (level >= static_cast<int>(Platform::AdjustLogLevel::Verbose) &&
            level <= static_cast<int>(Platform::AdjustLogLevel::Suppress))
            logLevel = static_cast<Platform::AdjustLogLevel>(level);
    }
    ReadText(entry, "AdjustAppTokenIOS", AdjustAppTokenIOS);
    ReadText(entry, "AdjustIAPEventTokenIOS", AdjustIAPEventTokenIOS);
    ReadText(entry, "AdjustAppTokenAndroid", AdjustAppTokenAndroid);
    ReadText(entry, "AdjustIAPEventTokenAndroid", AdjustIAPEventTokenAndroid);
}

Platform::AdjustConfig AdjustAnalyticsConfig::ToAdjustConfig() const {
    // AppToken() supplies the Android token, whatever AdjustAppTokenIOS holds.
    Platform::AdjustConfig config(AppToken(), Environment(), logLevel == Platform::AdjustLogLevel::Suppress);
    config.setLogLevel(logLevel);
    config.setSendInBackground(true);
    config.setEventBufferingEnabled(true);
    config.setLaunchDeferredDeeplink(true);
    config.deactivateSKAdNetworkHandling();
    return config;
}

}  // namespace Zarvex::Analytics
