#pragma once

namespace Zarvex::Analytics {

// The Firebase bridge package's version.
struct AnalyticsBridgeFirebaseVersion {
    static constexpr const char* Version = "2.0.4";
};

}  // namespace Zarvex::Analytics
