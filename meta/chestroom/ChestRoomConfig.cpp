/*
 * Makes a visit's best item and its chances reachable by field name, registering the type once per
 * registry.
 */
#include "meta/chestroom/ChestRoomConfig.h"

#include "engine/reflection/TypeBuilder.h"
#include "meta/shop/ShopItem.h"

namespace Zarvex::ChestRoom {

void ChestRoomConfig::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<ChestRoomConfig>()) return;
    registry.Class<ChestRoomConfig>("ChestRoomConfig")
        .Field("bestItem", &ChestRoomConfig::bestItem)
        .Field("weightedRandomValues", &ChestRoomConfig::weightedRandomValues);
}

}  // namespace Zarvex::ChestRoom
