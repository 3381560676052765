#include "analytics/AnalyticsTypes.h"

#include "analytics/AnalyticsCenter.h"
#include "analytics/SessionUtilities.h"
#include "engine/reflection/TypeRegistry.h"

namespace Zarvex {

void RegisterAnalyticsTypes(Engine::TypeRegistry& registry) {
    if (registry.Of<Analytics::AnalyticsCenter>()) return;
    Analytics::AnalyticsCenter::RegisterType(registry);
    Analytics::SessionUtilities::RegisterType(registry);
}

}  // namespace Zarvex
