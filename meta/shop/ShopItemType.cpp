/*
 * Registers ShopItemType with the type registry once; a new way of obtaining items needs an entry
 * here and in the enum.
 */
#include "meta/shop/ShopItemType.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Shop {

void RegisterShopItemTypeType(Engine::TypeRegistry& registry) {
    if (registry.Of<ShopItemType>()) return;
    registry.Enum<ShopItemType>("Zarvex.Shop.ShopItemType",
                                {{"Normal", 0}, {"Rewarded", 1}, {"MultiRewarded", 2}, {"Social", 3}});
}

}  // namespace Zarvex::Shop
