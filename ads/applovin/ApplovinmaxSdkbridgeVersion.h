#pragma once

namespace Zarvex::Ads {

// The mediation bridge package's version, as analytics reports it.
struct ApplovinmaxSdkbridgeVersion {
    static constexpr const char* Version = "5.2.3";
};

}  // namespace Zarvex::Ads
