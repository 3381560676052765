/*
 * Decides what a tapped chest holds at the moment of the tap. The controller's roll says whether
 * the current key set may find the best reward; this screen spreads that find over the set's taps
 * by swapping contents between chests, before the tapped one opens.
 */
#include "meta/chestroom/SubChestRoomUI.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "meta/chestroom/ChestRoomItem.h"
#include "meta/chestroom/SubChestRoomController.h"
#include "meta/chestroom/SubChestRoomItemUI.h"

namespace Zarvex::ChestRoom {

void SubChestRoomUI::AnimateNoMoreKeysUI(bool showRewardedButton) {
    // The text is set before the base animation starts.
    if (showRewardedButton && moreKeysText)
        if (auto* owner = Controller()) moreKeysText->SetText("x" + std::to_string(owner->nbKeys));
    ChestRoomUI::AnimateNoMoreKeysUI(showRewardedButton);
}

void SubChestRoomUI::OpenWeightedRandomChest(SubChestRoomItemUI* currentChest) {
    auto* owner = SubChestRoomController::Instance();
    if (!owner || !currentChest || !currentChest->item) return;
    const auto isBest = [](const ChestRoomItemUI* chest) {
        return chest && chest->item && chest->item->isBestReward;
    };
    if (!bestRewardDiscovered && owner->WeightMode) {
        // The chance grows as the set runs down: with three chests left it is 33, then 50, then
        // 100, so a winning set does not keep putting the find off.
        const int p = owner->ChestsInKeySet >= 1 ? 100 / owner->ChestsInKeySet : 100;
        if (owner->KeySetHasBestReward && Engine::Random::Range(0, 100) < p) {
            if (!isBest(currentChest)) {
                SubChestRoomItemUI* holder = nullptr;
                for (auto& chest : chests)
                    if (!holder && isBest(chest.Get()))
                        holder = dynamic_cast<SubChestRoomItemUI*>(chest.Get());
                if (holder)
                    SwitchChests(currentChest, holder);
                else
                    Engine::Debug::LogError("BestReward Chest shouldn't be null here");
            }
        } else if (isBest(currentChest)) {
            // The tapped chest holds the best reward but this tap should not find it: it trades
            // with the first unopened chest holding something else. If there is none, the best
            // reward stays and is found.
            for (auto& chest : chests) {
                auto* other = dynamic_cast<SubChestRoomItemUI*>(chest.Get());
                if (other && other != currentChest && other->item && !other->item->isBestReward &&
                    !other->item->hasBeenDiscovered) {
                    SwitchChests(currentChest, other);
                    break;
                }
            }
        }
    }
    // Counted for taps outside the weighted mode too; only the early return above skips it.
    --owner->ChestsInKeySet;
}

// Both views stop rendering before the swap, while each still has its own item, and redraw after
// it. The chests keep their places; only the contents move.
void SubChestRoomUI::SwitchChests(SubChestRoomItemUI* first, SubChestRoomItemUI* second) {
    if (!first || !second || first == second) return;
    first->StopRendering();
    second->StopRendering();
    std::swap(first->item, second->item);
    first->UpdateUI();
    second->UpdateUI();
}

void SubChestRoomUI::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<SubChestRoomUI>()) return;
    ChestRoomUI::RegisterType(registry);
    registry.Class<SubChestRoomUI>("SubChestRoomUI")
        .Base<ChestRoomUI>()
        .Component()
        .Field("moreKeysText", &SubChestRoomUI::moreKeysText)
        .AddableComponent();
}

}  // namespace Zarvex::ChestRoom
