#pragma once
#include <string_view>

namespace Zarvex::Analytics {

// Popup events; they may be sent at any time (they wait at the hub's gates).
class PopupEvents {
public:
    static constexpr const char* LOG_EMITTER_ID = "PopupEvents";

    static void ShowPopup(std::string_view name, std::string_view location);
    static void ShowRatingPopUp(std::string_view location) { ShowPopup("rating", location); }
};

}  // namespace Zarvex::Analytics
