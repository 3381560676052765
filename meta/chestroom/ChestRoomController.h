#pragma once
#include <cstdint>
#include <vector>

#include "game/common/SceneSingleton.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::ChestRoom {

// The chest room of the game scene. This holds what the game reads and writes so far: the keys
// collected (stored under "ChestRoomKeys") and the coin amounts the chests are drawn from; the
// chest room's screen and visits grow here.
class ChestRoomController : public Game::SceneSingleton<ChestRoomController> {
public:
    static constexpr const char* KeysKey = "ChestRoomKeys";

    std::vector<std::int32_t> coinAmounts;

    void AddKey();
    std::int32_t GetKeysCount();
    // Back to no keys (stored 0).
    void ResetAllKeys();

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex::ChestRoom
