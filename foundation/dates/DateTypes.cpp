#include "foundation/dates/DateTypes.h"

#include "engine/reflection/TypeBuilder.h"
#include "foundation/dates/DebugStateEnum.h"
#include "foundation/dates/OnlineTimeService.h"
#include "foundation/dates/OnlineTimeServiceSettings.h"
#include "foundation/dates/Result.h"
#include "foundation/dates/ServiceUpdateStateEnum.h"
#include "foundation/services/IService.h"

namespace Zarvex::Dates {

void RegisterDateTypes(Engine::TypeRegistry& registry) {
    if (registry.Of<OnlineTimeService>()) return;
    registry.Enum<ServiceUpdateStateEnum>("Zarvex.Dates.ServiceUpdateStateEnum",
                                          {{"AUTOMATIC", 0}, {"MANUAL", 1}});
    registry.Enum<DebugStateEnum>("Zarvex.Dates.DebugStateEnum",
                                  {{"NONE", 0}, {"WAITING_FOR_CLOCK", 1}, {"FAILURE", 2}, {"SUCCESS", 3}});
    registry.Enum<Result>("Zarvex.Dates.Result", {{"SUCCESS", 0}, {"FAILED", 1}});
    registry.Enum<OnlineTimeService::UpdateOnlineResult>("Zarvex.Dates.OnlineTimeService+UpdateOnlineResult",
                                                         {{"PENDING", 0}, {"FAILED", 1}, {"SUCCESS", 2}});
    using Flags = Engine::MemberFlags;
    registry.Class<OnlineTimeServiceSettings>("Zarvex.Dates.OnlineTimeServiceSettings")
        .Field("onlineCheckUrl", &OnlineTimeServiceSettings::onlineCheckUrl)
        .Field("_debugState", &OnlineTimeServiceSettings::_debugState, Flags::NonPublic | Flags::Serialized)
        .Field("_servceUpdateState", &OnlineTimeServiceSettings::_servceUpdateState,
               Flags::NonPublic | Flags::Serialized)
        .Field("_onlineCheckRetryCount", &OnlineTimeServiceSettings::_onlineCheckRetryCount,
               Flags::NonPublic | Flags::Serialized)
        .Field("_delayBetweenRetries", &OnlineTimeServiceSettings::_delayBetweenRetries,
               Flags::NonPublic | Flags::Serialized)
        .Field("_updateClockTimeout", &OnlineTimeServiceSettings::_updateClockTimeout,
               Flags::NonPublic | Flags::Serialized);
    registry.Class<OnlineTimeService>("Zarvex.Dates.OnlineTimeService").Implements<Services::IService>();
}

}  // namespace Zarvex::Dates
