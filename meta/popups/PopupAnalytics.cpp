/*
 * Packs the popups' events into named parameters and passes them to the analytics hub, while menu
 * openings go to the menu events instead. Both receivers are looked up at each call, and a missing
 * one drops the event silently.
 */
#include "meta/popups/PopupAnalytics.h"

#include <string>

#include "game/ports/IMenuEvents.h"
#include "meta/popups/PopupServices.h"

namespace Zarvex::Popups {

void PopupAnalytics::SendEvent(std::string_view name, float value,
                               const Ports::IAnalyticsHub::ParamDict& parameters) {
    if (auto* hub = PopupServices::Analytics()) hub->SendEvent(name, value, &parameters);
}

void PopupAnalytics::ShowPopup(std::string_view name, std::string_view location) {
    // The views are copied into strings because std::any would otherwise hold only a view of the
    // caller's text.
    SendEvent("show popup", 1,
              {{"popup", std::any(std::string(name))}, {"location", std::any(std::string(location))}});
}

void PopupAnalytics::OpenMenu(std::string_view menu) {
    if (auto* events = Game::Ports::IMenuEvents::Instance()) events->OpenMenu(menu);
}

void PopupAnalytics::FreeSkinClosed(bool rewardedWatched, std::string_view skinId) {
    SendEvent(
        "popup free skin closed", 1,
        {{"rewarded watched", std::any(rewardedWatched)}, {"skin unlocked", std::any(std::string(skinId))}});
}

}  // namespace Zarvex::Popups
