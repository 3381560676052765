#pragma once
#include <cstdint>
#include <vector>

#include "game/ports/IChestRoomCoins.h"
#include "meta/chestroom/ChestRoomController.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::ChestRoom {

// The game's chest-room controller; the daily race sets its coin amounts through the port.
class SubChestRoomController : public ChestRoomController, public Game::Ports::IChestRoomCoins {
public:
    // The scene's chest room seen as the game's class; null when there is none or it is not one.
    static SubChestRoomController* Instance();

    void SetCoinAmounts(std::vector<std::int32_t> amounts) override { coinAmounts = std::move(amounts); }
    std::vector<std::int32_t> GetCoinAmounts() const override { return coinAmounts; }

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex::ChestRoom
