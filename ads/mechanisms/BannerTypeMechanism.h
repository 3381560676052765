#pragma once
#include "ads/mechanisms/AdTypeMechanism.h"

namespace Zarvex::Ads {

// The banner: the common funnel unchanged (no overlay, no reload, the loaded flag kept after a
// display) plus the hide operation.
class BannerTypeMechanism : public AdTypeMechanism {
public:
    BannerTypeMechanism(AdsManager& adsManager, AbstractAdsProvider& provider);

    bool ShouldDisplay() override;
    bool IsProviderAdLoaded() override;
    Engine::Task<AdResponse> LoadFromProvider() override;
    Engine::Task<AdResponse> DisplayAdFromProvider(std::string location, std::string funnelId,
                                                   AdContext context) override;
    // The provider's hide, then the closed event; no funnel, no guard.
    Engine::Task<AdResponse> CloseAd();
};

}  // namespace Zarvex::Ads
