/*
 * Registers ShopItem2D after its base class and adds no fields of its own; a repeated call changes
 * nothing.
 */
#include "meta/shop/ShopItem2D.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Shop {

void ShopItem2D::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<ShopItem2D>()) return;
    GenericShopItem::RegisterType(registry);
    registry.Class<ShopItem2D>("Zarvex.Shop.ShopItem2D").Base<GenericShopItem>();
}

}  // namespace Zarvex::Shop
