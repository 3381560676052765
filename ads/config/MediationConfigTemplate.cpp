/*
 * Registers the abstract base of the provider settings with its one field, the name.
 */
#include "ads/config/MediationConfigTemplate.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Ads {

void MediationConfigTemplate::RegisterType(Engine::TypeRegistry& registry) {
    // The pointer to the protected name is allowed here because this is a member function.
    registry.Class<MediationConfigTemplate>("Zarvex.Ads.MediationConfigTemplate")
        .Abstract()
        .Field("name", &MediationConfigTemplate::name);
}

}  // namespace Zarvex::Ads
