#pragma once
#include <functional>

#include "foundation/services/ServiceStatus.h"

namespace Game::Ports {

// What the game scene's start needs of the meta-game's popup manager (meta/popups, above this
// layer): its one Init, which makes the popups before the first popup request. The manager
// installs the provider; without one there are no popups. Main thread only.
class IPopupManager {
public:
    virtual ~IPopupManager() = default;
    virtual Zarvex::Services::ServiceStatus Init() = 0;

    // The scene's popup manager, null when none.
    static IPopupManager* Instance();
    static void SetProvider(std::function<IPopupManager*()> provider);
};

}  // namespace Game::Ports
