/*
 * Registers ShopItemSocialNetwork with the type registry once; the names and numbers in the list
 * repeat the enum and must change with it.
 */
#include "meta/shop/ShopItemSocialNetwork.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Shop {

void RegisterShopItemSocialNetworkType(Engine::TypeRegistry& registry) {
    if (registry.Of<ShopItemSocialNetwork>()) return;
    registry.Enum<ShopItemSocialNetwork>(
        "Zarvex.Shop.ShopItemSocialNetwork",
        {{"Zarvex", 0}, {"Facebook", 1}, {"Twitter", 2}, {"Instagram", 3}, {"Youtube", 4}});
}

}  // namespace Zarvex::Shop
