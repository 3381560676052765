#pragma once
#include <cstdint>
#include <string>

#include "playerdata/consent/ConsentMap.h"
#include "playerdata/consent/ForceQuitReason.h"

namespace Zarvex::Ports {
class IAnalyticsHub;
}

namespace Zarvex::GDPR {

class ConsentStorage;

// Reports the consent pop-up to the analytics hub. The hub and the storage are taken from the
// registry at each report, whatever their start status; without a hub the report is skipped
// with an error line.
class GdprAnalytics {
public:
    static void DisplayPopup(const std::string& location, bool firstOpen, bool lat);
    // consentMap null: the first five parameters only.
    static void SendClosePopup(const std::string& location, bool firstOpen, bool lat,
                               const std::string& language, ForceQuitReason forceQuitReason,
                               const ConsentMap* consentMap);
    static void ClosePopup(const std::string& location, bool firstOpen, bool lat, const std::string& language,
                           const ConsentMap* consentMap) {
        SendClosePopup(location, firstOpen, lat, language, ForceQuitReason::No, consentMap);
    }
    static void ForceQuitGdpr(const std::string& location, bool firstOpen, bool lat,
                              const std::string& language, ForceQuitReason reason) {
        SendClosePopup(location, firstOpen, lat, language, reason, nullptr);
    }
    static void RetrySendData(const std::string& location, bool firstOpen, bool lat,
                              const std::string& language, std::int32_t retryIndex);
    static void NoAcknowledgement(const std::string& location, bool firstOpen, bool lat,
                                  const std::string& language, std::int32_t retryIndex);

private:
    static Ports::IAnalyticsHub* Hub(const char* report);
    static ConsentStorage* Storage();
};

}  // namespace Zarvex::GDPR
