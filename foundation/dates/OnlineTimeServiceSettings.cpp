/*
 * Supplies the online clock's settings, from the resource asset or from the member defaults, and
 * registers their fields for reflection.
 */
#include "foundation/dates/OnlineTimeServiceSettings.h"

#include "engine/reflection/Resources.h"
#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Dates {

std::shared_ptr<OnlineTimeServiceSettings> OnlineTimeServiceSettings::GetSettings() {
    // Without an asset each call builds a new default object, so two callers do not share one.
    if (auto asset = Engine::Resources::Load<OnlineTimeServiceSettings>(PATH_IN_RESOURCES)) return asset;
    return std::make_shared<OnlineTimeServiceSettings>();
}

void OnlineTimeServiceSettings::RegisterType(Engine::TypeRegistry& registry) {
    constexpr auto Hidden = Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized;
    // The field names are given as text, so renaming a member does not rename its registered
    // field. All but onlineCheckUrl are registered as non-public.
    registry.Class<OnlineTimeServiceSettings>("Zarvex.Dates.OnlineTimeServiceSettings")
        .Field("onlineCheckUrl", &OnlineTimeServiceSettings::onlineCheckUrl)
        .Field("_debugState", &OnlineTimeServiceSettings::_debugState, Hidden)
        .Field("_servceUpdateState", &OnlineTimeServiceSettings::_servceUpdateState, Hidden)
        .Field("_onlineCheckRetryCount", &OnlineTimeServiceSettings::_onlineCheckRetryCount, Hidden)
        .Field("_delayBetweenRetries", &OnlineTimeServiceSettings::_delayBetweenRetries, Hidden)
        .Field("_updateClockTimeout", &OnlineTimeServiceSettings::_updateClockTimeout, Hidden);
}

}  // namespace Zarvex::Dates
