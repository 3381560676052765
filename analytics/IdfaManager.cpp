/*
 * Holds one process-wide tracking-authorization flag and registers the manager as a service.
 */
#include "analytics/IdfaManager.h"
#include "engine/reflection/TypeBuilder.h"

#include <atomic>

namespace Zarvex::IDFA {
namespace {
// Atomic, so it can be set and read from different threads; false until SetTrackingAuthorized is
// called.
std::atomic<bool> g_trackingAuthorized{false};
}

void IdfaManager::SetTrackingAuthorized(bool authorized) {
    g_trackingAuthorized = authorized;
}

bool IdfaManager::TrackingAuthorized() {
    return g_trackingAuthorized;
}

void IdfaManager::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<IdfaManager>("Zarvex.IDFA.IdfaManager").Implements<Services::IService>();
}

}  // namespace Zarvex::IDFA
