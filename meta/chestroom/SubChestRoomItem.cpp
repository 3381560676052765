/*
 * Passes discovery straight to the base item, adding nothing.
 */
#include "meta/chestroom/SubChestRoomItem.h"

namespace Zarvex::ChestRoom {

void SubChestRoomItem::Discover() {
    ChestRoomItem::Discover();
}

}  // namespace Zarvex::ChestRoom
