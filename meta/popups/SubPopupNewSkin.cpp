/*
 * Describes the popup class to the type registry, skipping a registry that already has it, and
 * registers its base class and the button bridge first.
 */
#include "meta/popups/SubPopupNewSkin.h"

#include "engine/anim/Animator.h"
#include "engine/reflection/TypeBuilder.h"
#include "meta/popups/PopupNewSkinButtonBridge.h"

namespace Zarvex::Popups {

void SubPopupNewSkin::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<SubPopupNewSkin>()) return;
    PopupNewSkin::RegisterType(registry);
    PopupNewSkinButtonBridge::RegisterType(registry);
    registry.Class<SubPopupNewSkin>("SubPopupNewSkin").Base<PopupNewSkin>().AddableComponent();
}

}  // namespace Zarvex::Popups
