/*
 * Passes a button's tap on to the ChestRoomItemUI of the same object, which decides whether the
 * chest may open.
 */
#include "meta/chestroom/ChestRoomItemButtonBridge.h"

#include "engine/reflection/TypeBuilder.h"
#include "meta/chestroom/ChestRoomItemUI.h"

namespace Zarvex::ChestRoom {

void ChestRoomItemButtonBridge::OnClick() {
    // Looked up on the first tap and then kept; without a chest view on the object the tap does
    // nothing.
    if (!_chestRoomItemUI) _chestRoomItemUI = GetComponent<ChestRoomItemUI>();
    if (_chestRoomItemUI) _chestRoomItemUI->OnClick();
}

void ChestRoomItemButtonBridge::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<ChestRoomItemButtonBridge>()) return;
    registry.Class<ChestRoomItemButtonBridge>("ChestRoomItemButtonBridge")
        .Component()
        .Method("OnClick", &ChestRoomItemButtonBridge::OnClick)
        .AddableComponent();
}

}  // namespace Zarvex::ChestRoom
