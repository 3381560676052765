#include "analytics/adjust/AdjustConversionEntry.h"

#include <any>

#include "engine/core/Debug.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/services/ServicesManager.h"
#include "platform/adjust/Adjust.h"
#include "playerdata/ports/IAnalyticsHub.h"
#include "playerdata/ports/ServicePort.h"

namespace Zarvex::Analytics {
namespace {

// The attribution SDK's event tracking: a bare event of that token.
void TrackAdjustEvent(const std::string& token) {
    Platform::Adjust::trackEvent(Platform::AdjustEvent(token));
}

}  // namespace

void AdjustConversionEntry::Trigger(bool, std::string_view context) const {
    const std::string& token = GetKey();
    if (token.empty()) return;
    // Straight to the engine's log: these lines are not under the logger's level floor.
    Engine::Debug::Log("Send event $" + std::string(context) + " with threshold " +
                       std::to_string(Threshold) + " with key $" + token);
    TrackAndReport(token, std::to_string(Threshold) + " " + std::string(context));
}

void AdjustConversionEntry::TrackAndReport(const std::string& token, const std::string& eventName) {
    TrackAdjustEvent(token);
    auto* registry = Services::ServicesManager::Instance();
    // Whatever its status; looked up at each milestone, as a kept pointer would outlive a registry.
    auto* hub = registry
                    ? Ports::ServicePort::Get<Ports::IAnalyticsHub>(*registry, /*skipInitializedCheck=*/true)
                    : nullptr;
    if (!hub) return;
    Ports::IAnalyticsHub::ParamDict parameters{{"adjust_event_name", std::any(eventName)},
                                               {"adjust_event_token", std::any(token)}};
    hub->SendEvent("sent adjust conversion event", 1, &parameters);
}

void AdjustConversionEntry::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<AdjustConversionEntry>("Zarvex.Analytics.AdjustConversionEntry")
        .Field("Threshold", &AdjustConversionEntry::Threshold)
        .Field("iOSKey", &AdjustConversionEntry::iOSKey)
        .Field("AndroidKey", &AdjustConversionEntry::AndroidKey)
        .Field("ChinaKey", &AdjustConversionEntry::ChinaKey);
}

}  // namespace Zarvex::Analytics
