/*
 * Connects the interstitial unit to the SDK: the constructor subscribes the inherited handlers to
 * the interstitial callbacks, and the overrides pass readiness, load and show on for the ad id.
 * Load and show each call the SDK first and then send a funnel event, which marks the request and
 * not its result.
 */
#include "ads/applovin/InterstitialMechanism.h"

#include "ads/funnel/SDKEvents.h"

namespace Zarvex::Ads {

InterstitialMechanism::InterstitialMechanism(std::string adId)
    : AdMechanism(std::move(adId), AD_TYPE::INTERSTITIAL) {
    auto& callbacks = Sdk::Interstitial();
    Listen(callbacks.OnLoaded, &InterstitialMechanism::OnLoadedEvent);
    ListenLoadFailed(callbacks);
    ListenDisplayFailed(callbacks);
    ListenDismissed(callbacks.OnHidden);
    Listen(callbacks.OnDisplayed, &InterstitialMechanism::OnDisplayedEvent);
    Listen(callbacks.OnClicked, &InterstitialMechanism::OnAdClickedEvent);
    Listen(callbacks.OnRevenuePaid, &InterstitialMechanism::OnPaidEvent);
}

bool InterstitialMechanism::IsReady() {
    return Sdk::IsInterstitialReady(_adId);
}

void InterstitialMechanism::LoadAdFromSdk() {
    Sdk::LoadInterstitial(_adId);
    SDKEvents::LoadTriggeredEvent(_adType);
}

void InterstitialMechanism::DisplayFromSdk() {
    Sdk::ShowInterstitial(_adId);
    SDKEvents::DisplayTriggeredEvent(_adType);
}

}  // namespace Zarvex::Ads
