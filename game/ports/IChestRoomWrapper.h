#pragma once
#include <cstdint>

namespace Game::Ports {

// What the game flow needs of the chest room's rules (meta/chestroom/ChestRoomWrapper, above
// this layer): a key for each classic win, and what the end panel shows. The game scene names
// the wrapper's component; the flow sees it through this interface. Main thread only.
class IChestRoomWrapper {
public:
    virtual ~IChestRoomWrapper() = default;
    virtual void WinKey() = 0;
    // Keys held after the last win.
    virtual std::int32_t KeysCount() const = 0;
    // Enough keys for a visit.
    virtual bool ChestRoomUnlocked() const = 0;
};

}  // namespace Game::Ports
