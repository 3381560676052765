/*
 * Carries a rewarded show from the SDK call to the answer its awaiter gets. DisplayFromSdk opens a
 * reward slot and notes the start time; the reward callback fills the slot. The dismissal then
 * starts a coroutine that judges the show by its elapsed time and, if it was short, waits for the
 * slot or the delay. The slot, the start time and the inherited display source are shared by these
 * steps and reset at the end of the dismissal.
 */
#include "ads/applovin/RewardedMechanism.h"

#include "ads/applovin/ApplovinProvider.h"
#include "ads/config/AdsConfigProvider.h"
#include "ads/funnel/SDKEvents.h"
#include "engine/core/MainThread.h"
#include "engine/core/Tasks.h"
#include "engine/core/Time.h"
#include "foundation/tasks/TasksExtensions.h"

namespace Zarvex::Ads {

RewardedMechanism::RewardedMechanism(std::string adId, float delayToRewardUser)
    : AdMechanism(std::move(adId), AD_TYPE::REWARDED), _delayToRewardUser(delayToRewardUser) {
    auto& callbacks = Sdk::Rewarded();
    Listen(callbacks.OnLoaded, &RewardedMechanism::OnLoadedEvent);
    ListenLoadFailed(callbacks);
    ListenDisplayFailed(callbacks);
    Listen(callbacks.OnDisplayed, &RewardedMechanism::OnDisplayedEvent);
    Listen(callbacks.OnClicked, &RewardedMechanism::OnAdClickedEvent);
    ListenDismissed(callbacks.OnHidden);
    // The posted task can run after this object is gone, so it tests this weak token on the main
    // thread before using the object.
    std::weak_ptr<int> life = Life();
    // With its own copy of the id, the SDK callback can filter by unit without reading a member.
    std::string unit = _adId;
    auto& reward = callbacks.OnReceivedReward;
    int id = reward.Add([this, life, unit](const std::string& adUnitId, const Platform::MediationReward&,
                                           const AdInfo& adInfo) {
        if (adUnitId != unit) return;
        Engine::PostToMainThread([this, life, adInfo] {
            if (!life.expired()) OnRewardedEvent(adInfo);
        });
    });
    AddUnsubscriber([&reward, id] { reward.Remove(id); });
    Listen(callbacks.OnRevenuePaid, &RewardedMechanism::OnPaidEvent);
}

bool RewardedMechanism::IsReady() {
    return Sdk::IsRewardedAdReady(_adId);
}

void RewardedMechanism::LoadAdFromSdk() {
    Sdk::LoadRewardedAd(_adId);
    SDKEvents::LoadTriggeredEvent(_adType);
}

void RewardedMechanism::DisplayFromSdk() {
    // Made before the show call, because a reward that finds no slot cannot become the answer.
    // Replacing the slot also drops a result left by an earlier show.
    _shouldRewardTcs.emplace();
    Sdk::ShowRewardedAd(_adId);
    startedAt = Engine::Time::realtimeSinceStartup();
    SDKEvents::DisplayTriggeredEvent(_adType);
}

void RewardedMechanism::OnRewardedEvent(const AdInfo& adInfo) {
    AdResponse response = ApplovinProvider::ConvertFromAdInfo(adInfo, AD_STATUS::SUCCESS_REWARD);
    // Without an open slot the reward still goes to the funnel event below but answers no display.
    if (_shouldRewardTcs) _shouldRewardTcs->TrySetResult(response);
    AnalyticsMap parameters = response.ToDictionary(true);
    SDKEvents::OnDisplayRewardedEvent(_adType, &parameters);
}

void RewardedMechanism::OnDismissed(const AdInfo& adInfo, double arrivedAt) {
    Tasks::TasksExtensions::HandleBackgroundException(Dismiss(adInfo, arrivedAt));
}

// Takes adInfo by value because the coroutine can suspend and outlive the caller's reference.
Engine::Task<> RewardedMechanism::Dismiss(AdInfo adInfo, double arrivedAt) {
    std::weak_ptr<int> life = Life();
    // Uses the arrival time handed in, not the current time. With a start at 100.0, arrival at
    // 125.0 gives 25.0 and the reward at once; arrival at 112.0 gives 12.0 and leads to the wait.
    // Without a start time the result is -1, which never reaches the minimum.
    const double elapsed = startedAt > 0 ? arrivedAt - startedAt : -1.0;
    AdResponse response = ApplovinProvider::ConvertFromAdInfo(
        adInfo, elapsed >= MinimumRewardedSeconds ? AD_STATUS::SUCCESS_REWARD : AD_STATUS::SUCCESS);
    response.customFields["elapsed_time"] = static_cast<float>(elapsed);
    response.customFields["has_reward_task"] = _shouldRewardTcs.has_value();
    response.customFields["got_reward_callback"] =
        _shouldRewardTcs.has_value() && _shouldRewardTcs->GetTask().IsCompleted();

    std::optional<Engine::TaskCompletionSource<AdResponse>> display = _displayTcs;
    AdResponse answer = response;
    if (_shouldRewardTcs && response.status != AD_STATUS::SUCCESS_REWARD) {
        Engine::Task<AdResponse> reward = _shouldRewardTcs->GetTask();
        Engine::Task<> delay = Engine::Tasks::Delay(SecondsToMilliseconds(_delayToRewardUser));
        (void)co_await Engine::Tasks::WhenAny(reward, delay);
        // After the wait the object may be destroyed, so no member may be touched before this
        // test.
        if (life.expired()) co_return;
        // If the delay wins, the answer stays the plain SUCCESS response built above.
        if (reward.IsCompletedSuccessfully()) answer = reward.Result();
    }
    // Cleared before the answer goes out: its awaiters may start the next display at once.
    _displayTcs.reset();
    _shouldRewardTcs.reset();
    startedAt = -1;
    if (display) display->TrySetResult(answer);
}

}  // namespace Zarvex::Ads
