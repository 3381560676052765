/*
 * Registers ShopItemStatus with the type registry once; the listed names and numbers must stay
 * equal to the enum's.
 */
#include "meta/shop/ShopItemStatus.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Shop {

void RegisterShopItemStatusType(Engine::TypeRegistry& registry) {
    if (registry.Of<ShopItemStatus>()) return;
    registry.Enum<ShopItemStatus>("Zarvex.Shop.ShopItemStatus",
                                  {{"Locked", 0}, {"Unlocked", 1}, {"Selected", 2}});
}

}  // namespace Zarvex::Shop
