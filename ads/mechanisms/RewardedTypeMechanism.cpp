/*
 * Runs rewarded displays and settles who gets the reward. A request passes through the repeat
 * guard, then RunRewardedEntry waits for the result and queues the callback. Meanwhile
 * DisplayAdFromProvider opens a claim, starts the provider and takes whichever finishes first; a
 * delayed overlay lets the player claim through the shared event. _displayInProgress and the
 * completion source belong to one display at a time, and timers, queued work and continuations
 * check _life before touching the mechanism.
 */
#include "ads/mechanisms/RewardedTypeMechanism.h"

#include "ads/AdsManager.h"
#include "ads/config/AdsConfigProvider.h"
#include "ads/core/AbstractAdsProvider.h"
#include "ads/funnel/AdsEvents.h"
#include "ads/overlays/WaitingForRewardScreenScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tasks.h"
#include "foundation/tasks/TasksExtensions.h"

namespace Zarvex::Ads {

namespace {

Engine::Task<> AfterDelay(int milliseconds, std::weak_ptr<int> life, std::function<void()> then) {
    co_await Engine::Tasks::Delay(milliseconds);
    if (!life.expired()) then();
}

}  // namespace

SubscriberList<>& RewardedTypeMechanism::onLoadingScreenGetReward() {
    // Created on first use and then shared, so subscribers and raisers reach the same list.
    static SubscriberList<> event;
    return event;
}

RewardedTypeMechanism::RewardedTypeMechanism(AdsManager& adsManager, AbstractAdsProvider& provider)
    : FullscreenMechanism(AD_TYPE::REWARDED, adsManager, provider,
                          *AdsConfigProvider::Instance()->RewardedLoadConfig()) {
    _claimSubscription = onLoadingScreenGetReward().Subscribe([this] { OnLoadingScreenGetReward(); });
}

RewardedTypeMechanism::~RewardedTypeMechanism() {
    // The subscription captures a raw this, so it must end before the object does.
    onLoadingScreenGetReward().Unsubscribe(_claimSubscription);
    if (auto* overlay = _rewardWaitingScreenInstance.Get()) Engine::Object::Destroy(overlay->gameObject());
}

Engine::Task<AdResponse> RewardedTypeMechanism::SafelyDisplayAd(std::string funnelId, std::string location,
                                                                std::function<void()> rewardedCallBack,
                                                                AdContext context) {
    // Copied before the base call, which may replace _displayTask; a returned task equal to this
    // copy means the guard answered with the earlier display. On the first request the copy is
    // invalid, so the display counts as new.
    Engine::Task<AdResponse> before = _displayTask;
    Engine::Task<AdResponse> display =
        AdTypeMechanism::SafelyDisplayAd(std::move(funnelId), std::move(location), std::move(context));
    bool startedHere = !before.IsValid() || !(display == before);
    return RunRewardedEntry(std::move(display), startedHere, std::move(rewardedCallBack));
}

Engine::Task<AdResponse> RewardedTypeMechanism::RunRewardedEntry(Engine::Task<AdResponse> display,
                                                                 bool startedHere,
                                                                 std::function<void()> rewardedCallBack) {
    std::weak_ptr<int> life = _life;
    AdResponse response = co_await display;
    if (life.expired()) co_return response;
    // Two quick requests can both receive SUCCESS_REWARD, but the callback is queued for the first
    // alone, so one ad pays once.
    if (startedHere && response.status == AD_STATUS::SUCCESS_REWARD && rewardedCallBack)
        _adsManager->ExecuteInUpdate(std::move(rewardedCallBack));
    co_return response;
}

bool RewardedTypeMechanism::IsProviderAdLoaded() {
    return _providerInstance->IsRewardedReady();
}

Engine::Task<AdResponse> RewardedTypeMechanism::LoadFromProvider() {
    std::weak_ptr<int> life = _life;
    AdResponse response = co_await _providerInstance->LoadRewarded();
    if (!life.expired()) AdsManager::TriggerOnRewardedLoaded(response);
    co_return response;
}

Engine::Task<AdResponse> RewardedTypeMechanism::DisplayAdFromProvider(std::string location,
                                                                      std::string funnelId,
                                                                      AdContext context) {
    std::weak_ptr<int> life = _life;
    int display = ++_displayCounter;
    // Ties the overlay timer to this display. If display 1 runs from 3 s to 3.5 s and display 2
    // starts at 4 s, the timer of display 1 fires at 5 s, finds 2 here and does nothing.
    _displayInProgress = display;
    ShowRewardWaitingScreen(display, location, funnelId, context);
    AdsManager::TriggerOnRewardedStarted(location);
    // Only the member holds the claim: when the mechanism goes, the claim ends cancelled and
    // this display ends with it.
    onLoadingScreenGetRewardTcs.emplace();
    // The task is kept locally because the member may be gone by the time the wait ends.
    Engine::Task<AdResponse> claimTask = onLoadingScreenGetRewardTcs->GetTask();
    Engine::Task<AdResponse> providerTask =
        Guarded([this] { return _providerInstance->DisplayRewarded(); }, "The rewarded display");

    // If the claim wins, the provider's task is left running and its later result is not used for
    // this display.
    Engine::TaskBase first = co_await Engine::Tasks::WhenAny(providerTask, claimTask);
    if (life.expired()) co_return AdResponse(AD_STATUS::FAILURE_RETRYABLE);
    // A claim task can also finish as cancelled, so being first is not enough to earn the reward.
    bool claimed = first == claimTask && claimTask.IsCompletedSuccessfully();
    AdResponse response = claimed                                  ? claimTask.Result()
                          : providerTask.IsCompletedSuccessfully() ? providerTask.Result()
                                                                   : AdResponse(AD_STATUS::FAILURE_RETRYABLE);
    if (claimed) AdsEvents::ForcedRewardForDisplayAd(AD_TYPE::REWARDED, funnelId, location, context.get());
    AdsManager::TriggerOnRewardedClosed(location, response);
    // Cleared before the removal is queued, so a creation still waiting to run does nothing.
    _displayInProgress = 0;
    DestroyRewardWaitingScreen();
    onLoadingScreenGetRewardTcs.reset();
    co_return response;
}

void RewardedTypeMechanism::OnLoadingScreenGetReward() {
    // The event reaches every subscribed rewarded mechanism; one without a display in progress
    // holds no claim and ignores it.
    if (!onLoadingScreenGetRewardTcs) return;
    AdResponse forced(AD_STATUS::SUCCESS_REWARD);
    forced.placement = ForcedRewardPlacement;
    onLoadingScreenGetRewardTcs->TrySetResult(std::move(forced));
}

void RewardedTypeMechanism::ShowRewardWaitingScreen(int display, std::string location, std::string funnelId,
                                                    AdContext context) {
    std::weak_ptr<int> life = _life;
    auto create = [this, life, display, location, funnelId, context] {
        // Checked again here because the display may end between the timer and the queued update.
        if (life.expired() || _displayInProgress != display || _rewardWaitingScreenInstance) return;
        const auto& overlay = AdsConfigProvider::Instance()->rewardWaitingScreenTemplate;
        if (!overlay) return;
        Engine::GameObject* object = Engine::Instantiate(*overlay);
        if (!object) return;
        auto* script = object->GetComponentInChildren<WaitingForRewardScreenScript>(true);
        if (!script) {
            // Without the overlay's script there is nothing to claim with; the display goes on.
            Engine::Object::Destroy(object);
            return;
        }
        _rewardWaitingScreenInstance = script;
        script->Init(location, funnelId, context);
    };
    Tasks::TasksExtensions::HandleBackgroundException(
        AfterDelay(RewardWaitingScreenDelayMs, life, [this, life, display, create] {
            if (life.expired() || _displayInProgress != display) return;
            _adsManager->ExecuteInUpdate(create);
        }));
}

void RewardedTypeMechanism::DestroyRewardWaitingScreen() {
    std::weak_ptr<int> life = _life;
    _adsManager->ExecuteInUpdate([this, life] {
        if (life.expired()) return;
        if (auto* overlay = _rewardWaitingScreenInstance.Get())
            Engine::Object::Destroy(overlay->gameObject());
        // Cleared so that the next display can create its own overlay.
        _rewardWaitingScreenInstance = nullptr;
    });
}

}  // namespace Zarvex::Ads
