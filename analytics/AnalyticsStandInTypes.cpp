#include "analytics/AnalyticsStandInTypes.h"

#include "analytics/AnalyticsCenter.h"
#include "analytics/IdfaManager.h"
#include "engine/TypeBuilder.h"

namespace Zarvex {

void RegisterAnalyticsStandInTypes(Engine::TypeRegistry& registry) {
    if (registry.Of<Analytics::AnalyticsCenter>()) return;  // already registered
    registry.Class<Analytics::AnalyticsCenter>("Zarvex.Analytics.AnalyticsCenter")
        .Implements<Services::IService>();
    registry.Class<IDFA::IdfaManager>("Zarvex.IDFA.IdfaManager").Implements<Services::IService>();
}

}  // namespace Zarvex
