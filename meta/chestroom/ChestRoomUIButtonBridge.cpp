/*
 * Passes button presses on to the chest room screen found on the same object; both handlers go
 * through one cached lookup and do nothing when no screen is there.
 */
#include "meta/chestroom/ChestRoomUIButtonBridge.h"

#include "engine/reflection/TypeBuilder.h"
#include "meta/chestroom/ChestRoomUI.h"

namespace Zarvex::ChestRoom {

ChestRoomUI* ChestRoomUIButtonBridge::Screen() {
    // An empty lookup is not remembered as final: the next press searches again.
    if (!_chestRoomUI) _chestRoomUI = GetComponent<ChestRoomUI>();
    return _chestRoomUI.Get();
}

void ChestRoomUIButtonBridge::WatchRewarded() {
    if (auto* screen = Screen()) screen->WatchRewarded();
}

void ChestRoomUIButtonBridge::Close() {
    if (auto* screen = Screen()) screen->Close();
}

void ChestRoomUIButtonBridge::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<ChestRoomUIButtonBridge>()) return;
    registry.Class<ChestRoomUIButtonBridge>("ChestRoomUIButtonBridge")
        .Component()
        .Method("WatchRewarded", &ChestRoomUIButtonBridge::WatchRewarded)
        .Method("Close", &ChestRoomUIButtonBridge::Close)
        .AddableComponent();
}

}  // namespace Zarvex::ChestRoom
