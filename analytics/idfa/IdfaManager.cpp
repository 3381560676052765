#include "analytics/idfa/IdfaManager.h"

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

}  // namespace Zarvex::IDFA
