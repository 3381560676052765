#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "game/ports/IChestRoomCoins.h"
#include "meta/chestroom/ChestRoomController.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::ChestRoom {

// The game's chest room: a visit holds one or more best items before the coins, and each set of
// keys (the visit's first, then one per rewarded refill) finds the best reward with the chance
// in percent that weightsByKeySet gives it. The daily race sets the coin amounts through the port.
class SubChestRoomController : public ChestRoomController, public Game::Ports::IChestRoomCoins {
public:
    std::optional<std::vector<std::int32_t>> weightsByKeySet;
    bool KeySetHasBestReward = false;
    std::int32_t ChestsInKeySet = 0;
    bool WeightMode = false;

    // The scene's chest room seen as the game's class; null when there is none or it is not one.
    static SubChestRoomController* Instance();

    Services::ServiceStatus Init() override { return ChestRoomController::Init(); }
    void ResetService() override {}

    using ChestRoomController::Show;
    // The given items are the visit's best items.
    void Show(Items items) override;
    void WatchRewardedForKeys() override;

    // Each best item in order takes the place of the largest amount left; then the coin chests.
    Items SubGenerateItemsList(const Items& bestItems, const std::vector<std::int32_t>& amounts) const;
    void UpdateKeySet(bool reset);
    std::int32_t GetCurrentKeySetWeight() const;
    std::int32_t KeySet() const { return _keySet; }

    void SetCoinAmounts(std::vector<std::int32_t> amounts) override { coinAmounts = std::move(amounts); }
    std::vector<std::int32_t> GetCoinAmounts() const override { return coinAmounts; }

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    std::int32_t _keySet = 0;
    std::int32_t _totalChests = 0;
};

}  // namespace Zarvex::ChestRoom
