/*
 * Sends a named milestone: it writes the log line, then hands token and name to
 * AdjustConversionEntry::TrackAndReport, the same path threshold entries take. With an empty token
 * it does neither.
 */
#include "analytics/adjust/AdjustCustomEvent.h"

#include "analytics/adjust/AdjustConversionEntry.h"
#include "engine/core/Debug.h"
#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Analytics {

// Keeps no record of having fired, so repeated calls send repeated events.
void AdjustCustomEvent::Trigger(bool) const {
    const std::string& token = GetKey();
    if (token.empty()) return;
    Engine::Debug::Log("Send custom event " + Name + " with key $" + token);
    AdjustConversionEntry::TrackAndReport(token, Name);
}

void AdjustCustomEvent::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<AdjustCustomEvent>("Zarvex.Analytics.AdjustCustomEvent")
        .Field("Name", &AdjustCustomEvent::Name)
        .Field("iOSKey", &AdjustCustomEvent::iOSKey)
        .Field("AndroidKey", &AdjustCustomEvent::AndroidKey)
        .Field("ChinaKey", &AdjustCustomEvent::ChinaKey);
}

}  // namespace Zarvex::Analytics
