#include "analytics/idfa/IdfaManager.h"

#include "analytics/idfa/IdfaManagerSettings.h"
#include "engine/reflection/Resources.h"
#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::IDFA {

bool IdfaManager::TrackingAuthorized() {
    // Resources keeps the loaded asset, so asking at every call costs a lookup.
    auto settings = Engine::Resources::Load<IdfaManagerSettings>(IdfaManagerSettings::PATH_IN_RESOURCES);
    return settings && settings->trackingAuthorized;
}

void IdfaManager::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<IdfaManager>(Ports::IAdTrackingState::ServiceTypeName).Implements<Services::IService>();
}

}  // namespace Zarvex::IDFA
