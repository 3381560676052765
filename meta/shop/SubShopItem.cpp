/*
 * Resolves the item's cell to the game's own cell class on demand and keeps the result, and
 * registers the item's two extra fields for reflection.
 */
#include "meta/shop/SubShopItem.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "meta/shop/SubShopItemUI.h"

namespace Zarvex::Shop {

SubShopItemUI* SubShopItem::GetSubShopItemUI() {
    // Only a successful cast is remembered; a null result leaves the field empty, so the next call
    // tries again.
    if (!_subShopItemUI) _subShopItemUI = dynamic_cast<SubShopItemUI*>(shopItemUi.Get());
    return _subShopItemUI.Get();
}

void SubShopItem::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<SubShopItem>()) return;
    ShopItem::RegisterType(registry);
    Game::RegisterTownTypeType(registry);
    registry.Class<SubShopItem>("SubShopItem")
        .Base<ShopItem>()
        .Field("trail", &SubShopItem::trail)
        .Field("TownType", &SubShopItem::TownType);
}

}  // namespace Zarvex::Shop
