#include "analytics/AnalyticsStandInTypes.h"

#include "analytics/idfa/IdfaManager.h"
#include "engine/reflection/TypeBuilder.h"

namespace Zarvex {

void RegisterAnalyticsStandInTypes(Engine::TypeRegistry& registry) {
    if (registry.Of<IDFA::IdfaManager>()) return;  // already registered
    registry.Class<IDFA::IdfaManager>(Ports::IAdTrackingState::ServiceTypeName)
        .Implements<Services::IService>();
}

}  // namespace Zarvex
