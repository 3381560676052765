#pragma once
#include <string_view>

#include "playerdata/ports/IAnalyticsHub.h"

namespace Zarvex::Popups {

// The popups' analytics events, sent through the hub found in the service registry; without a
// hub nothing is sent. The menu a popup opens goes through the menu event builder, which also
// closes the menu open before it. Main thread only.
class PopupAnalytics {
public:
    // "show popup" with "popup" = name and "location" = location.
    static void ShowPopup(std::string_view name, std::string_view location);
    // The rate-us prompt was shown at that location.
    static void ShowRatingPopUp(std::string_view location) { ShowPopup("rating", location); }
    // "open menu" for the menu of that name.
    static void OpenMenu(std::string_view menu);
    // "popup free skin closed" with "rewarded watched" and "skin unlocked" (the offered id).
    static void FreeSkinClosed(bool rewardedWatched, std::string_view skinId);
    static void SendEvent(std::string_view name, float value,
                          const Ports::IAnalyticsHub::ParamDict& parameters);
};

}  // namespace Zarvex::Popups
