#pragma once

namespace Zarvex::Analytics {

// The GameAnalytics bridge package's version.
struct AnalyticsBridgeGameanalyticsVersion {
    static constexpr const char* Version = "2.0.2";
};

}  // namespace Zarvex::Analytics
