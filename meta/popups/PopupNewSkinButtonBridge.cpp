/*
 * Passes the close button's click to the PopupNewSkin on the same object, through the method name
 * registered here.
 */
#include "meta/popups/PopupNewSkinButtonBridge.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "meta/popups/PopupNewSkin.h"

namespace Zarvex::Popups {

void PopupNewSkinButtonBridge::OnClickHide() {
    // The result is cached, and an empty reference is looked up again at the next click; without a
    // popup the click is ignored.
    if (!_popupNewSkin) _popupNewSkin = GetComponent<PopupNewSkin>();
    if (_popupNewSkin) _popupNewSkin->Hide();
}

void PopupNewSkinButtonBridge::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<PopupNewSkinButtonBridge>()) return;
    registry.Class<PopupNewSkinButtonBridge>("Zarvex.Popups.PopupNewSkinButtonBridge")
        .Method("OnClickHide", &PopupNewSkinButtonBridge::OnClickHide)
        .AddableComponent();
}

}  // namespace Zarvex::Popups
