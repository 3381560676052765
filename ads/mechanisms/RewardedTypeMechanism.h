#pragma once
#include <functional>
#include <optional>

#include "ads/core/SubscriberList.h"
#include "ads/mechanisms/FullscreenMechanism.h"
#include "engine/core/TaskCompletionSource.h"

namespace Zarvex::Ads {

class WaitingForRewardScreenScript;

// Rewarded ads: the provider's display raced against the player's claim on the reward-waiting
// overlay shown 2000 ms into a display that is still running; the reward is earned exactly on
// SUCCESS_REWARD, and then the caller's callback runs on the main thread.
class RewardedTypeMechanism : public FullscreenMechanism {
public:
    // How long into a display the reward-waiting overlay appears.
    static constexpr int RewardWaitingScreenDelayMs = 2000;
    static constexpr const char* ForcedRewardPlacement = "force_get_reward_loading";

    // Raised by the overlay's claim button; shared by every rewarded mechanism.
    static SubscriberList<>& onLoadingScreenGetReward();

    RewardedTypeMechanism(AdsManager& adsManager, AbstractAdsProvider& provider);
    ~RewardedTypeMechanism() override;

    // The guarded display with the reward callback. The callback belongs to the request that
    // started the display: a request answered by the repeat guard gets the status only.
    Engine::Task<AdResponse> SafelyDisplayAd(std::string funnelId, std::string location,
                                             std::function<void()> rewardedCallBack, AdContext context);
    using AdTypeMechanism::SafelyDisplayAd;

    bool IsProviderAdLoaded() override;
    Engine::Task<AdResponse> LoadFromProvider() override;
    Engine::Task<AdResponse> DisplayAdFromProvider(std::string location, std::string funnelId,
                                                   AdContext context) override;
    // The claim: completes the pending display with the forced reward; later clicks do nothing.
    void OnLoadingScreenGetReward();

    // The reward-waiting overlay while it exists (tests look at it).
    WaitingForRewardScreenScript* RewardWaitingScreenInstance() const {
        return _rewardWaitingScreenInstance.Get();
    }

private:
    Engine::Task<AdResponse> RunRewardedEntry(Engine::Task<AdResponse> display, bool startedHere,
                                              std::function<void()> rewardedCallBack);
    void ShowRewardWaitingScreen(int display, std::string location, std::string funnelId, AdContext context);
    void DestroyRewardWaitingScreen();

    Engine::Ref<WaitingForRewardScreenScript> _rewardWaitingScreenInstance;
    std::optional<Engine::TaskCompletionSource<AdResponse>> onLoadingScreenGetRewardTcs;
    int _claimSubscription = 0;
    // The display in progress (0: none); the overlay timer belongs to the display it was started for.
    int _displayCounter = 0;
    int _displayInProgress = 0;
};

}  // namespace Zarvex::Ads
