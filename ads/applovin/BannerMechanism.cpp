/*
 * Runs the banner unit by mapping the SDK's expanded and collapsed callbacks to the shown and
 * dismissed steps of the base class. Showing and hiding each have their own completion, and
 * starting one clears or ends the other, so a late callback finds nothing stale to answer.
 */
#include "ads/applovin/BannerMechanism.h"

#include "ads/applovin/ApplovinProvider.h"
#include "ads/funnel/SDKEvents.h"

namespace Zarvex::Ads {

BannerMechanism::BannerMechanism(std::string adId, BannerPosition position)
    : AdMechanism(std::move(adId), AD_TYPE::BANNER), _position(position) {
    auto& callbacks = Sdk::Banner();
    Listen(callbacks.OnLoaded, &BannerMechanism::OnLoadedEvent);
    // The cast is needed because this handler belongs to the derived class, while Listen takes a
    // pointer to a member of AdMechanism; the inherited handlers already have that type.
    Listen(callbacks.OnClicked, static_cast<OnAd>(&BannerMechanism::OnClickedEvent));
    ListenDismissed(callbacks.OnCollapsed);
    Listen(callbacks.OnExpanded, &BannerMechanism::OnDisplayedEvent);
    ListenLoadFailed(callbacks);
    Listen(callbacks.OnRevenuePaid, &BannerMechanism::OnPaidEvent);
}

void BannerMechanism::LoadAdFromSdk() {
    Sdk::CreateBanner(_adId, _position == BannerPosition::TOP ? Sdk::BannerPosition::TopCenter
                                                              : Sdk::BannerPosition::BottomCenter);
    Sdk::SetBannerBackgroundColor(_adId, "white");
    _isReady = true;
    SDKEvents::LoadTriggeredEvent(_adType);
}

void BannerMechanism::DisplayFromSdk() {
    // Drops the previous hide, so a collapsed callback arriving after this show has no completion
    // to set.
    _hideTcs.reset();
    Sdk::ShowBanner(_adId);
    SDKEvents::DisplayTriggeredEvent(_adType);
}

void BannerMechanism::OnDisplayed() {
    // The answer stays set: a later expanded callback only raises Started.
    if (_displayTcs) _displayTcs->TrySetResult(AdResponse(AD_STATUS::SUCCESS));
    _started.Raise();
}

Engine::Task<AdResponse> BannerMechanism::Hide() {
    // A second call during a running hide shares its task and does not call the SDK again.
    if (_hideTcs && !_hideTcs->GetTask().IsCompleted()) return _hideTcs->GetTask();
    _hideTcs.emplace();
    // Copied before the show is answered, because code resumed by that answer could call Display,
    // which clears _hideTcs.
    Engine::Task<AdResponse> task = _hideTcs->GetTask();
    if (_displayTcs) {
        // A show whose expanded callback never came ends here rather than waiting for ever.
        AdResponse unseen(AD_STATUS::FAILURE_RETRYABLE);
        unseen.errorMessage = "The banner was hidden before it was shown";
        _displayTcs->TrySetResult(unseen);
        _displayTcs.reset();
    }
    Sdk::HideBanner(_adId);
    return task;
}

void BannerMechanism::OnDismissed(const AdInfo& adInfo, double /*arrivedAt*/) {
    // The status stays 0, as the SDK's information carries none.
    if (_hideTcs) _hideTcs->TrySetResult(ApplovinProvider::ConvertFromAdInfo(adInfo));
}

void BannerMechanism::OnClickedEvent(const AdInfo& /*adInfo*/) {
    _clicked.Raise();
}

}  // namespace Zarvex::Ads
