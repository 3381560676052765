#include "meta/popups/PopupServices.h"

#include "foundation/services/ServicesManager.h"
#include "foundation/time/GameTimer.h"
#include "game/ports/IAdsService.h"
#include "playerdata/ports/IAnalyticsHub.h"
#include "playerdata/ports/ServicePort.h"

namespace Zarvex::Popups {

namespace {
// A build without that subsystem (its type unknown to the type registry) has none, without a line.
template <class Port>
Port* ByPort(bool skipInitializedCheck = false) {
    auto* registry = Services::ServicesManager::Instance();
    if (!registry || !registry->Registry().Find(Port::ServiceTypeName)) return nullptr;
    return Ports::ServicePort::Get<Port>(*registry, skipInitializedCheck);
}
}  // namespace

Game::Ports::IAdsService* PopupServices::Ads() {
    return ByPort<Game::Ports::IAdsService>();
}

Ports::IAnalyticsHub* PopupServices::Analytics() {
    // The hub holds what it is given until the registry has finished starting.
    return ByPort<Ports::IAnalyticsHub>(true);
}

Time::GameTimer* PopupServices::Timer() {
    auto* registry = Services::ServicesManager::Instance();
    return registry ? registry->GetService<Time::GameTimer>() : nullptr;
}

}  // namespace Zarvex::Popups
