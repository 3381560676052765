#pragma once
#include "ads/applovin/AdMechanism.h"
#include "engine/core/Task.h"

namespace Zarvex::Ads {

// The rewarded ad unit, which decides whether the player earned the reward: an ad closed after
// 25.0 s or more counts; a shorter one waits up to `delayToRewardUser` for the SDK's reward
// callback.
class RewardedMechanism : public AdMechanism {
public:
    static constexpr double MinimumRewardedSeconds = 25.0;

    RewardedMechanism(std::string adId, float delayToRewardUser);
    bool IsReady() override;
    int SubscribeClicked(std::function<void()> handler) { return _clicked.Subscribe(std::move(handler)); }
    void UnsubscribeClicked(int id) { _clicked.Unsubscribe(id); }

    // Real seconds since start at the show call; -1 while no show runs.
    double startedAt = -1;

protected:
    void LoadAdFromSdk() override;
    void DisplayFromSdk() override;
    void ClickedFromSdk() override { _clicked.Raise(); }
    void OnDismissed(const AdInfo& adInfo, double arrivedAt) override;

private:
    void OnRewardedEvent(const AdInfo& adInfo);
    Engine::Task<> Dismiss(AdInfo adInfo, double arrivedAt);

    float _delayToRewardUser;
    std::optional<Engine::TaskCompletionSource<AdResponse>> _shouldRewardTcs;
    SubscriberList<> _clicked;
};

}  // namespace Zarvex::Ads
