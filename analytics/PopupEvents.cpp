/*
 * Sends a "show popup" event with the popup's name and location; both views are copied into
 * strings, so the caller's text need not outlive the call.
 */
#include "analytics/PopupEvents.h"

#include <string>

#include "analytics/AnalyticsCenter.h"

namespace Zarvex::Analytics {

void PopupEvents::ShowPopup(std::string_view name, std::string_view location) {
    AnalyticsParameters parameters;
    parameters.Set("popup", std::any(std::string(name)));
    parameters.Set("location", std::any(std::string(location)));
    AnalyticsCenter::SendEventInternal("show popup", 1, std::move(parameters));
}

}  // namespace Zarvex::Analytics
