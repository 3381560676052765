#pragma once
#include <string>
#include <string_view>

#include "playerdata/ports/IAnalyticsHub.h"

namespace Zarvex::Analytics {

class SessionUtilities;

// Menu events: a menu opened, the previous one closed with the time it stayed open. Inert until
// the hub's Init and again after its reset. Main thread.
class CommonEvents {
public:
    static constexpr const char* LOG_EMITTER_ID = "CommonEvents";

    // Makes these the meta-game's menu events.
    static void InstallAsMenuEvents();
    static void Init(SessionUtilities* sessionUtilities);
    static void Reset();
    static bool IsInit();

    // Additional parameters replace an entry of the same key.
    static void OpenMenu(std::string_view menu,
                         const Ports::IAnalyticsHub::ParamDict* additionalParams = nullptr);
    static void CloseMenu(std::string_view menu);
};

}  // namespace Zarvex::Analytics
