#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/services/ServiceStatus.h"

namespace Game::Ports {

// The chest room's controller (meta/chestroom/SubChestRoomController, above this layer) as the
// game sees it: its start when the game scene starts, and its coin amounts, which the daily race
// sets at its set-up. The chest room installs the provider; without one there is no chest room.
// Main thread only.
class IChestRoomCoins {
public:
    virtual ~IChestRoomCoins() = default;
    // Once, when the game scene starts: finds and hides the screen, loads the collected keys.
    virtual Zarvex::Services::ServiceStatus Init() = 0;
    virtual void SetCoinAmounts(std::vector<std::int32_t> amounts) = 0;
    virtual std::vector<std::int32_t> GetCoinAmounts() const = 0;

    static IChestRoomCoins* Instance();
    static void SetProvider(std::function<IChestRoomCoins*()> provider);
};

}  // namespace Game::Ports
