#include "analytics/idfa/IdfaManager.h"
#include "engine/reflection/TypeBuilder.h"

#include <atomic>

namespace Zarvex::IDFA {
namespace {
std::atomic<bool> g_trackingAuthorized{false};
}

void IdfaManager::SetTrackingAuthorized(bool authorized) {
    g_trackingAuthorized = authorized;
}

bool IdfaManager::TrackingAuthorized() {
    return g_trackingAuthorized;
}

void IdfaManager::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<IdfaManager>(Ports::IAdTrackingState::ServiceTypeName).Implements<Services::IService>();
}

}  // namespace Zarvex::IDFA
