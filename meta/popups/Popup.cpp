/*
 * Opens and closes a popup and decides whether it may show. Show stamps the popup with the
 * manager's request count, and CanBeShown later measures the cool-down from that stamp before it
 * looks at the ad-related block. Neither test changes any state, so asking does not use up a
 * showing.
 */
#include "meta/popups/Popup.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/time/GameTimer.h"
#include "game/ports/IAdsService.h"
#include "meta/popups/PopupAnimation.h"
#include "meta/popups/PopupServices.h"
#include "meta/popups/PopupsController.h"

namespace Zarvex::Popups {

PopupsController* Popup::Controller() {
    return PopupsController::Instance();
}

void Popup::Show() {
    auto* controller = Controller();
    // Without a manager 0 is stored, not -1, so the popup still counts as shown once.
    _lastCalled = controller ? controller->showPopupCounter : 0;
    gameObject()->SetActive(true);
    PopupAnimation::Trigger(animator, PopupAnimation::OpenTrigger);
    OnPopupShow.Invoke();
}

// The event follows the close request at once, so a close animation may still be playing when
// listeners run.
void Popup::Hide() {
    PopupAnimation::Close(animator, *gameObject());
    OnPopupHide.Invoke();
}

bool Popup::CanBeShown() {
    return HasPassedFrequencyLimit() && !IsBlockedByInterstitial();
}

bool Popup::HasPassedFrequencyLimit() const {
    if (_lastCalled == -1) return true;
    auto* controller = Controller();
    const std::int32_t requests = controller ? controller->showPopupCounter : 0;
    // The comparison is strict: shown at request 3 with a cool-down of 2, the popup passes from
    // request 6 on. Even a cool-down of 0 needs a later request than the one it showed at.
    return _lastCalled + callFrequencyCooldown < requests;
}

bool Popup::IsBlockedByInterstitial() const {
    if (!blockPopupAfterAd) return false;
    auto* ads = PopupServices::Ads();
    auto* timer = PopupServices::Timer();
    const std::int32_t timeBetweenAds = ads ? ads->TimeBetweenAds() : -1;
    // Without ads pacing or a play-time clock there is nothing to measure against.
    if (timeBetweenAds < 0 || !timer) return false;
    // With 60 between ads the popup is still allowed at exactly 60 and blocked above it.
    return timer->GetTime() > static_cast<float>(timeBetweenAds);
}

void Popup::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<Popup>()) return;
    RegisterPopupDisplayModeType(registry);
    registry.Class<Popup>("Zarvex.Popups.Popup")
        .Component()
        .Field("animator", &Popup::animator)
        .Field("displayMode", &Popup::displayMode)
        .Field("randomWeight", &Popup::randomWeight)
        .Field("showPriority", &Popup::showPriority)
        .Field("callFrequencyCooldown", &Popup::callFrequencyCooldown)
        .Field("blockPopupAfterAd", &Popup::blockPopupAfterAd)
        .Field("OnPopupShow", &Popup::OnPopupShow)
        .Field("OnPopupHide", &Popup::OnPopupHide)
        .Method("Show", &Popup::Show)
        .Method("Hide", &Popup::Hide);
}

}  // namespace Zarvex::Popups
