/*
 * Recolours a cell by lock state and keeps the "Selected" trigger apart from the item's other
 * animation triggers. Both overrides read the bound item and do nothing of their own without one.
 * The trigger hash is computed once at construction and shared by both paths of Set3DTriggers.
 */
#include "meta/shop/SubShopItemUI.h"

#include "engine/anim/Animator.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "meta/shop/ShopItem.h"

namespace Zarvex::Shop {

SubShopItemUI::SubShopItemUI() : selected3DAnimatorTrigger(Engine::Animator::StringToHash(SelectedTrigger)) {}

void SubShopItemUI::UpdateUI() {
    ShopItemUI::UpdateUI();
    const ShopItem* bound = item();
    if (!bound) return;
    const Engine::Color tint = bound->status() == ShopItemStatus::Locked ? locked3DColor : unlocked3DColor;
    // An item with a template tints only the raw image, even if it also has a preview picture; the
    // picture is tinted only when there is no template.
    if (bound->template_) {
        if (Engine::RawImage* raw = rawImageToDrawTexture.Get()) raw->color = tint;
    } else if (bound->previewImage) {
        if (Engine::Image* image = previewImage.Get()) image->color = tint;
    }
}

void SubShopItemUI::Set3DTriggers(ShopItemStatus itemStatus, Engine::Animator& animator3D,
                                  bool newlyUnlocked) {
    const ShopItem* bound = item();
    if (!bound) return;
    if (itemStatus != ShopItemStatus::Selected) {
        ShopItemUI::Set3DTriggers(itemStatus, animator3D, newlyUnlocked);
        // The base has set the trigger for the other status, so Selected is withdrawn; the branch
        // below does the reverse and bypasses the base, leaving newlyUnlocked without effect
        // there.
        animator3D.ResetTrigger(selected3DAnimatorTrigger);
        return;
    }
    animator3D.ResetTrigger(bound->object3DUnlockingTrigger);
    animator3D.ResetTrigger(bound->object3DLockedTrigger);
    animator3D.ResetTrigger(bound->object3DUnlockedTrigger);
    animator3D.SetTrigger(selected3DAnimatorTrigger);
}

void SubShopItemUI::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<SubShopItemUI>()) return;
    ShopItemUI::RegisterType(registry);
    auto type = registry.Class<SubShopItemUI>("SubShopItemUI")
                    .Base<ShopItemUI>()
                    .Component()
                    .Field("unlocked3DColor", &SubShopItemUI::unlocked3DColor)
                    .Field("locked3DColor", &SubShopItemUI::locked3DColor);
    type.AddableComponent();
}

}  // namespace Zarvex::Shop
