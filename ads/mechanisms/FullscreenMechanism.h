#pragma once
#include "ads/mechanisms/AdTypeMechanism.h"
#include "engine/core/Ref.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Zarvex::Ads {

// Interstitials and rewarded ads: the loading overlay around a load on demand, the ad marked
// consumed after every request, the interstitial pacing reset after every successful display
// and the background reload.
class FullscreenMechanism : public AdTypeMechanism {
public:
    using AdTypeMechanism::AdTypeMechanism;
    ~FullscreenMechanism() override;

    Engine::Task<AD_STATUS> LoadBeforeDisplay(std::string funnelId, std::string location,
                                              AdContext context) override;
    Engine::Task<AdResponse> DisplayAd(std::string funnelId, std::string location,
                                       AdContext context) override;

    // The loading overlay while it exists (tests look at it).
    Engine::GameObject* LoadingScreenInstance() const { return _loadingScreenInstance.Get(); }

protected:
    void ShowLoadingScreen();
    void DestroyLoadingScreen();
    // 100 ms, then LoadAd, not awaited.
    void ReloadAfterAdClosed();

    Engine::Ref<Engine::GameObject> _loadingScreenInstance;
};

}  // namespace Zarvex::Ads
