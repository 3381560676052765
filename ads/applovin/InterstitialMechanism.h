/*
 * Declares the interstitial unit, which adds the SDK calls while the base class supplies the
 * callback handlers.
 */
#pragma once
#include "ads/applovin/AdMechanism.h"

namespace Zarvex::Ads {

// The interstitial ad unit.
class InterstitialMechanism : public AdMechanism {
public:
    explicit InterstitialMechanism(std::string adId);
    bool IsReady() override;

protected:
    void LoadAdFromSdk() override;
    void DisplayFromSdk() override;
};

}  // namespace Zarvex::Ads
