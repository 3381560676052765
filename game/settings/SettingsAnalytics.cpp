/*
 * Looks the analytics hub up again for every report and passes the switch's state on; while the
 * registry or the hub is missing, the report is dropped, not kept for later.
 */
#include "game/settings/SettingsAnalytics.h"

#include "foundation/services/ServicesManager.h"
#include "playerdata/ports/IAnalyticsHub.h"
#include "playerdata/ports/ServicePort.h"

namespace Game {

// Either lookup can give null, so both senders test the result.
Zarvex::Ports::IAnalyticsHub* SettingsAnalytics::Hub() {
    auto* registry = Zarvex::Services::ServicesManager::Instance();
    return registry ? Zarvex::Ports::ServicePort::Get<Zarvex::Ports::IAnalyticsHub>(*registry) : nullptr;
}

void SettingsAnalytics::SendToggled(std::string_view eventName, bool enabled) {
    if (auto* hub = Hub()) hub->SendEvent(eventName, enabled ? 1.0f : 0.0f);
}

void SettingsAnalytics::SetEnabledProperty(std::string_view propertyName, bool enabled) {
    if (auto* hub = Hub()) hub->SetUserProperty(propertyName, enabled);
}

}  // namespace Game
