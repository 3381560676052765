/*
 * Passes a click on to the random-unlock button it refers to, and does nothing when that reference
 * is empty. Onclick is virtual, so the coin or rewarded behaviour of the actual button runs.
 */
#include "meta/shop/UnlockRandomItemButtonBridge.h"

#include "engine/reflection/TypeBuilder.h"
#include "meta/shop/UnlockRandomItemButton.h"

namespace Zarvex::Shop {

void UnlockRandomItemButtonBridge::OnClick() {
    if (UnlockRandomItemButton* button = script.Get()) button->Onclick();
}

void UnlockRandomItemButtonBridge::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<UnlockRandomItemButtonBridge>()) return;
    // Registers the class that the script field refers to before the field itself.
    UnlockRandomItemButton::RegisterType(registry);
    auto type = registry.Class<UnlockRandomItemButtonBridge>("Zarvex.Shop.UnlockRandomItemButtonBridge")
                    .Component()
                    .Field("script", &UnlockRandomItemButtonBridge::script)
                    .Method("OnClick", &UnlockRandomItemButtonBridge::OnClick);
    type.AddableComponent();
}

}  // namespace Zarvex::Shop
