#include "analytics/adjust/AdjustConversionEntry.h"

#include "analytics/AnalyticsCenter.h"
#include "engine/core/Debug.h"

namespace Zarvex::Analytics {

void AdjustConversionEntry::Trigger(bool, std::string_view context) const {
    const std::string& token = GetKey();
    if (token.empty()) return;
    Engine::Debug::Log("Send event $" + std::string(context) + " with threshold " +
                       std::to_string(Threshold) + " with key $" + token);
    // No attribution SDK on this platform: the analytics mirror is what is sent.
    AnalyticsParameters parameters;
    parameters.Set("adjust_event_name", std::any(std::to_string(Threshold) + " " + std::string(context)));
    parameters.Set("adjust_event_token", std::any(token));
    AnalyticsCenter::SendEventInternal("sent adjust conversion event", 1, std::move(parameters));
}

}  // namespace Zarvex::Analytics
