/*
 * Drives the claim button of the waiting popup and reports each step to the ads events. Awake sets
 * the button's first visibility from the delay; Init stores the identifiers that later reports
 * use, reports the popup, and either reports the button at once or starts a timer that reports and
 * shows it. A click raises the mechanism's get-reward event, and OnDisable reports the close.
 */
#include "ads/overlays/WaitingForRewardScreenScript.h"

#include "ads/funnel/AdsEvents.h"
#include "ads/mechanisms/RewardedTypeMechanism.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tasks.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/tasks/TasksExtensions.h"

namespace Zarvex::Ads {

namespace {

// The callback captures a raw `this`, so the weak pointer serves as a life token: once its owner
// is gone, the callback is skipped.
Engine::Task<> ShowButtonLater(float seconds, std::weak_ptr<int> life, std::function<void()> then) {
    co_await Engine::Tasks::Delay(static_cast<int>(seconds * 1000.0f));
    if (!life.expired()) then();
}

}  // namespace

void WaitingForRewardScreenScript::Awake() {
    LoadingScreenScript::Awake();
    if (auto* button = getRewardButton.Get()) button->SetActive(timeBeforeGetRewardDisplay <= 0);
}

void WaitingForRewardScreenScript::Init(std::string location, std::string funnelId,
                                        AdContext analyticsContext) {
    _location = std::move(location);
    _funnelId = std::move(funnelId);
    _analyticsContext = std::move(analyticsContext);
    _initialized = true;
    AdsEvents::DisplayWaitingForRewardPopup(AD_TYPE::REWARDED, _funnelId, _location, _analyticsContext.get());
    if (timeBeforeGetRewardDisplay <= 0) {
        AdsEvents::DisplayClaimRewardButton(AD_TYPE::REWARDED, _funnelId, _location, _analyticsContext.get());
        return;
    }
    // The cap keeps the milliseconds within an int: 3600 seconds become 3,600,000. A NaN delay
    // fails both comparisons and so also waits 3600 seconds.
    float seconds = timeBeforeGetRewardDisplay < 3600.0f ? timeBeforeGetRewardDisplay : 3600.0f;
    Tasks::TasksExtensions::HandleBackgroundException(ShowButtonLater(seconds, _life, [this] {
        // The button is looked up again after the wait; if it is gone, its display is not reported
        // either.
        auto* button = getRewardButton.Get();
        if (!button) return;
        AdsEvents::DisplayClaimRewardButton(AD_TYPE::REWARDED, _funnelId, _location, _analyticsContext.get());
        button->SetActive(true);
    }));
}

void WaitingForRewardScreenScript::OnGetRewardClick() {
    AdsEvents::GetRewardButtonClick(AD_TYPE::REWARDED, _funnelId, _location, _analyticsContext.get());
    RewardedTypeMechanism::onLoadingScreenGetReward().Raise();
}

void WaitingForRewardScreenScript::OnDisable() {
    // A copy that was never handed a display has nothing to close.
    if (!_initialized) return;
    AdsEvents::CloseWaitingForRewardPopup(AD_TYPE::REWARDED, _funnelId, _location, _analyticsContext.get());
}

void WaitingForRewardScreenScript::RegisterType(Engine::TypeRegistry& registry) {
    using T = WaitingForRewardScreenScript;
    registry.Class<T>("Zarvex.Ads.WaitingForRewardScreenScript")
        .Base<LoadingScreenScript>()
        .AddableComponent()
        .Field("timeBeforeGetRewardDisplay", &T::timeBeforeGetRewardDisplay)
        .Field("getRewardButton", &T::getRewardButton)
        .Method("OnGetRewardClick", &T::OnGetRewardClick);
}

}  // namespace Zarvex::Ads
