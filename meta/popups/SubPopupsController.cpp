/*
 * Gives typed access to the popup manager and registers its class after its base and two popup
 * types. Registration also installs the provider through which the popup manager port reaches the
 * manager.
 */
#include "meta/popups/SubPopupsController.h"

#include "engine/anim/Animator.h"
#include "engine/reflection/TypeBuilder.h"
#include "meta/popups/PopupFreeSkin.h"
#include "meta/popups/SubPopupNewSkin.h"

namespace Zarvex::Popups {

SubPopupsController* SubPopupsController::Instance() {
    return dynamic_cast<SubPopupsController*>(PopupsController::Instance());
}

void SubPopupsController::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<SubPopupsController>()) return;
    PopupsController::RegisterType(registry);
    PopupFreeSkin::RegisterType(registry);
    SubPopupNewSkin::RegisterType(registry);
    registry.Class<SubPopupsController>("SubPopupsController").Base<PopupsController>().AddableComponent();
    // The provider asks for the instance on each call, so no pointer is kept here.
    Game::Ports::IPopupManager::SetProvider(
        []() -> Game::Ports::IPopupManager* { return PopupsController::Instance(); });
}

}  // namespace Zarvex::Popups
