#pragma once

namespace Zarvex::Ads {

// The ads package's version, as analytics reports it.
struct AdsManagerVersion {
    static constexpr const char* Version = "6.1.0";
};

}  // namespace Zarvex::Ads
