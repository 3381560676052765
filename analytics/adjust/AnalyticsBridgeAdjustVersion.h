#pragma once

namespace Zarvex::Analytics {

// The Adjust bridge package's version.
struct AnalyticsBridgeAdjustVersion {
    static constexpr const char* Version = "3.4.1";
};

}  // namespace Zarvex::Analytics
