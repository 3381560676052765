/*
 * Registers the date package's types in one pass, the enumerations before the settings and the
 * service.
 */
#include "foundation/dates/DateTypes.h"

#include "engine/reflection/TypeRegistry.h"
#include "foundation/dates/DebugStateEnum.h"
#include "foundation/dates/OnlineTimeService.h"
#include "foundation/dates/OnlineTimeServiceSettings.h"
#include "foundation/dates/Result.h"
#include "foundation/dates/ServiceUpdateStateEnum.h"

namespace Zarvex::Dates {

void RegisterDateTypes(Engine::TypeRegistry& registry) {
    // The service is registered last, so finding it means an earlier call got through the whole
    // list.
    if (registry.Of<OnlineTimeService>()) return;
    RegisterServiceUpdateStateEnum(registry);
    RegisterDebugStateEnum(registry);
    RegisterResult(registry);
    OnlineTimeServiceSettings::RegisterType(registry);
    OnlineTimeService::RegisterType(registry);
}

}  // namespace Zarvex::Dates
