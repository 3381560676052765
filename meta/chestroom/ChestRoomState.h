#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace Zarvex::ChestRoom {

class ChestRoomItem;

// One visit of the chest room: the chests' contents (the first is the best reward) and the keys
// left. Main thread only.
class ChestRoomState {
public:
    using Items = std::vector<std::shared_ptr<ChestRoomItem>>;

    ChestRoomState(Items items, std::int32_t nbKeys, bool showRewardedButton);

    Items currentItems;
    std::int32_t remainingKeys = 0;
    bool showRewardedButton = true;

    // One key less; with no key or no closed chest left, the end of the keys is announced.
    void UseKey();
    // A fresh set of keys (the rewarded refill).
    void RefillKeys();

private:
    std::int32_t _nbKeys = 0;
};

}  // namespace Zarvex::ChestRoom
