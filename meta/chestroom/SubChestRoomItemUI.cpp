/*
 * Lets the screen swap a tapped chest's content before the base class handles the click.
 */
#include "meta/chestroom/SubChestRoomItemUI.h"

#include <utility>

#include "engine/reflection/TypeBuilder.h"
#include "meta/chestroom/SubChestRoomUI.h"

namespace Zarvex::ChestRoom {

void SubChestRoomItemUI::OnClick() {
    // A tap that cannot open must not reach the screen, which would count it against the key set.
    if (CanOpen())
        if (auto* screen = dynamic_cast<SubChestRoomUI*>(chestRoomUI.Get()))
            screen->OpenWeightedRandomChest(this);
    ChestRoomItemUI::OnClick();
}

std::shared_ptr<ChestRoomItem> SubChestRoomItemUI::ChangeItem(std::shared_ptr<ChestRoomItem> newItem) {
    // Rendering stops while the old item is still in place; the redraw follows the exchange.
    StopRendering();
    std::shared_ptr<ChestRoomItem> previous = std::exchange(item, std::move(newItem));
    UpdateUI();
    return previous;
}

void SubChestRoomItemUI::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<SubChestRoomItemUI>()) return;
    ChestRoomItemUI::RegisterType(registry);
    registry.Class<SubChestRoomItemUI>("SubChestRoomItemUI")
        .Base<ChestRoomItemUI>()
        .Component()
        .AddableComponent();
}

}  // namespace Zarvex::ChestRoom
