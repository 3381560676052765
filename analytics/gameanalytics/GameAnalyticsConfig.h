#pragma once
#include "analytics/providers/AnalyticsConfigTemplate.h"

namespace Zarvex::Analytics {

// The GameAnalytics provider's config ("GameAnalytics" in the analytics configuration).
class GameAnalyticsConfig : public AnalyticsConfigTemplate {
public:
    static constexpr const char* CONFIG_TYPE = "GameAnalyticsConfig";

    GameAnalyticsConfig() {
        name = "GameAnalytics";
        linkToMenu = "Window/GameAnalytics/Select Settings";
    }
};

}  // namespace Zarvex::Analytics
