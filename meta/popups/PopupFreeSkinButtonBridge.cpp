/*
 * Turns button clicks into calls on the SubPopupFreeSkin component that shares this object. The
 * handlers go through Target(), which caches the component it finds; when there is none, a click
 * does nothing. RegisterType publishes the handlers by name.
 */
#include "meta/popups/PopupFreeSkinButtonBridge.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "meta/popups/SubPopupFreeSkin.h"

namespace Zarvex::Popups {

SubPopupFreeSkin* PopupFreeSkinButtonBridge::Target() {
    // While the reference is empty the lookup runs again, so an early click that found nothing
    // does not block later ones.
    if (!_popupFreeSkin) _popupFreeSkin = GetComponent<SubPopupFreeSkin>();
    return _popupFreeSkin.Get();
}

void PopupFreeSkinButtonBridge::OnRewardedClicked() {
    if (auto* popup = Target()) popup->OnRewardedClicked();
}

void PopupFreeSkinButtonBridge::OnClickHide() {
    if (auto* popup = Target()) popup->Hide();
}

void PopupFreeSkinButtonBridge::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<PopupFreeSkinButtonBridge>()) return;
    registry.Class<PopupFreeSkinButtonBridge>("Zarvex.Popups.PopupFreeSkinButtonBridge")
        .Method("OnRewardedClicked", &PopupFreeSkinButtonBridge::OnRewardedClicked)
        .Method("OnClickHide", &PopupFreeSkinButtonBridge::OnClickHide)
        .AddableComponent();
}

}  // namespace Zarvex::Popups
