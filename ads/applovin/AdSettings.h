#pragma once

namespace Zarvex::Ads {

// The ad network's tracking switch, which this platform does not offer.
class AdSettings {
public:
    static void SetAdvertiserTrackingEnabled(bool flag);
};

}  // namespace Zarvex::Ads
