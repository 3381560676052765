/*
 * Passes a button click on to the ShopItemUI on the same object, which is looked up at the first
 * click and then kept.
 */
#include "meta/shop/ShopItemUIButtonBridge.h"

#include "engine/reflection/TypeBuilder.h"
#include "meta/shop/ShopItemUI.h"

namespace Zarvex::Shop {

void ShopItemUIButtonBridge::OnClick() {
    // Runs again as long as no cell was found; without one the click does nothing.
    if (!_shopItemUi) _shopItemUi = GetComponent<ShopItemUI>();
    if (ShopItemUI* cell = _shopItemUi.Get()) cell->OnClick();
}

void ShopItemUIButtonBridge::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<ShopItemUIButtonBridge>()) return;
    auto type = registry.Class<ShopItemUIButtonBridge>("Zarvex.Shop.ShopItemUIButtonBridge")
                    .Component()
                    .Method("OnClick", &ShopItemUIButtonBridge::OnClick);
    type.AddableComponent();
}

}  // namespace Zarvex::Shop
