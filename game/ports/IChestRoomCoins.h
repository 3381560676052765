#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace Game::Ports {

// The chest room's coin amounts (meta/chestroom/SubChestRoomController.coinAmounts, above this
// layer), which the daily race sets at its set-up. The chest room installs the provider; without
// one there is no chest room. Main thread only.
class IChestRoomCoins {
public:
    virtual ~IChestRoomCoins() = default;
    virtual void SetCoinAmounts(std::vector<std::int32_t> amounts) = 0;
    virtual std::vector<std::int32_t> GetCoinAmounts() const = 0;

    static IChestRoomCoins* Instance();
    static void SetProvider(std::function<IChestRoomCoins*()> provider);
};

}  // namespace Game::Ports
