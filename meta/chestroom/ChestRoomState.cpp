/*
 * Keeps the key count of one visit and tells the screen and the controller's listeners when it
 * changes or runs out. It finds both through the controller, and still counts without them.
 */
#include "meta/chestroom/ChestRoomState.h"

#include <algorithm>
#include <utility>

#include "meta/chestroom/ChestRoomController.h"
#include "meta/chestroom/ChestRoomItem.h"
#include "meta/chestroom/ChestRoomUI.h"

namespace Zarvex::ChestRoom {

ChestRoomState::ChestRoomState(Items items, std::int32_t nbKeys, bool showRewardedButton_)
    : currentItems(std::move(items)),
      remainingKeys(nbKeys),
      showRewardedButton(showRewardedButton_),
      _nbKeys(nbKeys) {}

// Expects the opened content to be marked discovered already and a key to be left; the count is
// not clamped at zero.
void ChestRoomState::UseKey() {
    --remainingKeys;
    auto* controller = ChestRoomController::Instance();
    ChestRoomUI* screen = controller ? controller->chestRoomUI.Get() : nullptr;
    if (screen) screen->UpdateKeysCountUI();
    const auto closed = std::count_if(currentItems.begin(), currentItems.end(),
                                      [](const auto& item) { return item && !item->hasBeenDiscovered; });
    // With 9 chests and 3 keys, the first two openings stop here; the third leaves 6 closed and 0
    // keys and goes on.
    if (closed > 0 && remainingKeys > 0) return;
    // Opening the last chest raises both events, even with keys left over.
    if (closed == 0 && controller) controller->OnChestRoomAllChestsUnlocked.Invoke();
    if (controller) controller->OnChestRoomAllKeysUsed.Invoke();
    // More keys are offered only while a chest is still closed.
    if (screen) screen->AnimateNoMoreKeysUI(closed > 0 && showRewardedButton);
}

void ChestRoomState::RefillKeys() {
    auto* controller = ChestRoomController::Instance();
    // Sets the count and does not add to it: 1 key left becomes 3, not 4, when a set is 3.
    remainingKeys = controller ? controller->nbKeys : _nbKeys;
    ChestRoomUI* screen = controller ? controller->chestRoomUI.Get() : nullptr;
    if (!screen) return;
    screen->UpdateKeysCountUI();
    screen->AnimateEarnedKeysUI();
}

}  // namespace Zarvex::ChestRoom
