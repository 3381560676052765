#include "analytics/AnalyticsTypes.h"

#include "analytics/AnalyticsCenter.h"
#include "analytics/SessionUtilities.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/services/IServiceWithDependencies.h"

namespace Zarvex {

void RegisterAnalyticsTypes(Engine::TypeRegistry& registry) {
    if (registry.Of<Analytics::AnalyticsCenter>()) return;
    registry.Class<Analytics::AnalyticsCenter>(Ports::IAnalyticsHub::ServiceTypeName)
        .Implements<Services::IService>();
    registry.Class<Analytics::SessionUtilities>(Ports::ISessionCounter::ServiceTypeName)
        .Implements<Services::IService>()
        .Implements<Services::IServiceWithDependencies>();
}

}  // namespace Zarvex
