#pragma once
#include <optional>
#include <string>

#include "engine/core/Task.h"
#include "foundation/dates/DateTime.h"
#include "playerdata/backend/ZarApiClient.h"

namespace Zarvex::GDPR {

// The consent backend's client: one PLAYER request, "consent/set".
class GdprConsentClient : public Api::ZarApiClient {
public:
    static constexpr const char* Route = "consent/set";

    // The consent host from its settings asset, read on first use (empty when the asset is
    // missing: every request then fails at once with its line).
    std::string BaseUrl() const override;

    // True on a SUCCESS reply; any other reply faults the task with
    // "Failed to get data, response: " + the reply's text.
    Engine::Task<bool> SendData(std::string consentMap, std::string popupVersion, bool lat,
                                std::string language, std::optional<std::string> answerDate = std::nullopt);

    // yyyy-MM-ddTHH:mm:ss.fffffff+hh:mm of the device's local wall clock now.
    static std::string AnswerDateNow();
    // The same form for a UTC moment shown in a zone `offsetSeconds` east of UTC.
    static std::string FormatAnswerDate(std::chrono::system_clock::time_point utc, long offsetSeconds);

private:
    mutable std::optional<std::string> _baseUrl;
};

}  // namespace Zarvex::GDPR
