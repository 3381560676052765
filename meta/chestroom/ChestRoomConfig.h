#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
class TypeRegistry;
}
namespace Zarvex::Shop {
class ShopItem;
}

namespace Zarvex::ChestRoom {

// One visit's authored rules: the item to offer as the best reward (when the player does not
// own it yet) and the chance, per key set, that the set finds the best reward.
struct ChestRoomConfig {
    std::shared_ptr<Shop::ShopItem> bestItem;
    std::vector<std::int32_t> weightedRandomValues;

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex::ChestRoom
