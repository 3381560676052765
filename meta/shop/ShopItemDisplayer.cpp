/*
 * Draws one item through the shop controller while the component is enabled. Draw and the stop
 * calls both name the Unlocked look, whatever the item's real status, so they must change
 * together.
 */
#include "meta/shop/ShopItemDisplayer.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "meta/shop/ShopController.h"
#include "meta/shop/ShopItem.h"

namespace Zarvex::Shop {

void ShopItemDisplayer::Draw() {
    // Without a shop or an item nothing is drawn, and no retry is set up.
    ShopController* shop = ShopController::Existing();
    if (shop && item)
        shop->StartRendering(item.get(), ShopItemStatus::Unlocked, img.Get(), rawImg.Get(), false, nullptr,
                             nullptr, nullptr, false);
}

void ShopItemDisplayer::OnEnable() {
    Draw();
}

void ShopItemDisplayer::OnDisable() {
    ShopController* shop = ShopController::Existing();
    if (shop && item) shop->StopRendering(item.get(), ShopItemStatus::Unlocked, rawImg.Get());
}

void ShopItemDisplayer::SetItem(const std::shared_ptr<ShopItem>& newItem) {
    ShopController* shop = ShopController::Existing();
    // The old item is stopped before the field is overwritten, while it can still be named.
    if (shop && item) shop->StopRendering(item.get(), ShopItemStatus::Unlocked, rawImg.Get());
    item = newItem;
    // A disabled displayer only stores the item; OnEnable draws it later.
    if (item && isActiveAndEnabled()) Draw();
}

void ShopItemDisplayer::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<ShopItemDisplayer>()) return;
    auto type = registry.Class<ShopItemDisplayer>("Zarvex.Shop.ShopItemDisplayer")
                    .Component()
                    .Field("img", &ShopItemDisplayer::img)
                    .Field("rawImg", &ShopItemDisplayer::rawImg);
    type.AddableComponent();
}

}  // namespace Zarvex::Shop
