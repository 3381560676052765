/*
 * Adds the advertising-id service to a registry, looking it up there first so that repeated calls
 * register it only once.
 */
#include "analytics/AnalyticsStandInTypes.h"

#include "analytics/idfa/IdfaManager.h"
#include "engine/reflection/TypeRegistry.h"

namespace Zarvex {

void RegisterAnalyticsStandInTypes(Engine::TypeRegistry& registry) {
    if (registry.Of<IDFA::IdfaManager>()) return;  // already registered
    IDFA::IdfaManager::RegisterType(registry);
}

}  // namespace Zarvex
