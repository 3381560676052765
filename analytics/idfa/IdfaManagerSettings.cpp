/*
 * Describes the settings class to the type registry, tying the field name "trackingAuthorized" to
 * the member of that name.
 */
#include "analytics/idfa/IdfaManagerSettings.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::IDFA {

void IdfaManagerSettings::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<IdfaManagerSettings>("Zarvex.IDFA.IdfaManagerSettings")
        .Field("trackingAuthorized", &IdfaManagerSettings::trackingAuthorized);
}

}  // namespace Zarvex::IDFA
