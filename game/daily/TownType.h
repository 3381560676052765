#pragma once
#include <cstdint>

namespace Engine {
class TypeRegistry;
}

namespace Game {

// How an item is handed out and which city a daily race belongs to; stored as its number.
enum class TownType : std::int32_t {
    Rewarded = 0,
    Default = 1,
    NewYork = 2,
    Paris = 3,
    Tokyo = 4,
    Rio = 5,
    Shanghai = 6,
    Coins = 7
};

void RegisterTownTypeType(Engine::TypeRegistry& registry);

}  // namespace Game
