/*
 * Registers the picture item's animation controllers, trigger names and override flag, so that the
 * type registry can reach them by name.
 */
#include "meta/shop/ShopItem2DAnimated.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Shop {

void ShopItem2DAnimated::RegisterType(Engine::TypeRegistry& registry) {
    // A second call stops here, so the fields are entered once however many derived types ask for
    // this one.
    if (registry.Of<ShopItem2DAnimated>()) return;
    // The base goes first because Base below refers to it; it registers GenericShopItem in turn.
    ShopItem2D::RegisterType(registry);
    registry.Class<ShopItem2DAnimated>("Zarvex.Shop.ShopItem2DAnimated")
        .Base<ShopItem2D>()
        .Field("selectedAnimatorController", &ShopItem2DAnimated::selectedAnimatorController)
        .Field("cellAnimatorController", &ShopItem2DAnimated::cellAnimatorController)
        .Field("overrideGlobalnimatorTriggers", &ShopItem2DAnimated::overrideGlobalnimatorTriggers)
        .Field("selectedUnlockedTrigger", &ShopItem2DAnimated::selectedUnlockedTrigger)
        .Field("selectedLockedTrigger", &ShopItem2DAnimated::selectedLockedTrigger)
        .Field("cellUnlockedTrigger", &ShopItem2DAnimated::cellUnlockedTrigger)
        .Field("cellUnlockingTrigger", &ShopItem2DAnimated::cellUnlockingTrigger)
        .Field("cellLockedTrigger", &ShopItem2DAnimated::cellLockedTrigger);
}

}  // namespace Zarvex::Shop
