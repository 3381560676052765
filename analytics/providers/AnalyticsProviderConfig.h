#pragma once
#include <memory>
#include <string>
#include <vector>

#include "analytics/providers/AnalyticsConfigTemplate.h"

namespace Zarvex::Analytics {

// The ordered list of provider configs, read from the resource "Analytics/AnalyticsConfig":
// {"configurations": [{"type": <config type>, "name": ..., "linkToMenu": ...}, ...]}. The type
// names a config class of the provider registration table.
class AnalyticsProviderConfig {
public:
    static constexpr const char* PATH_IN_RESOURCES = "Analytics/AnalyticsConfig";
    static constexpr const char* LOG_EMITTER_ID = "AnalyticsProviderConfig";

    // The cached asset, loaded on first use; null when the resource is missing or broken.
    static std::shared_ptr<AnalyticsProviderConfig> Instance();
    static std::shared_ptr<AnalyticsProviderConfig> Load();
    // Forgets the cached asset (a new run of the program).
    static void ClearInstance();
    void SetupConfiguration();

    // Null when the asset holds no list.
    std::unique_ptr<std::vector<std::shared_ptr<AnalyticsConfigTemplate>>> configurations;
    // The registered config type of each entry, in the same order.
    std::vector<std::string> configurationTypes;
};

}  // namespace Zarvex::Analytics
