#pragma once
#include "meta/chestroom/ChestRoomItem.h"

namespace Zarvex::ChestRoom {

// The game's chest content: the package's, with the same constructors.
class SubChestRoomItem : public ChestRoomItem {
public:
    using ChestRoomItem::ChestRoomItem;
    void Discover() override;
};

}  // namespace Zarvex::ChestRoom
