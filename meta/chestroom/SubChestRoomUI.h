#pragma once
#include "engine/core/Ref.h"
#include "meta/chestroom/ChestRoomUI.h"

namespace Engine {
class Text;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::ChestRoom {

class SubChestRoomItemUI;

// The game's chest-room screen: the rewarded button tells how many keys it gives, and a tap is
// steered so that each set of keys finds the best reward with its authored chance.
class SubChestRoomUI : public ChestRoomUI {
public:
    Engine::Ref<Engine::Text> moreKeysText;

    void UpdateUI() override { ChestRoomUI::UpdateUI(); }
    void UpdateKeysCountUI() override { ChestRoomUI::UpdateKeysCountUI(); }
    void Open() override { ChestRoomUI::Open(); }
    void Close() override { ChestRoomUI::Close(); }
    void AnimateNoMoreKeysUI(bool showRewardedButton) override;
    void AnimateEarnedKeysUI() override { ChestRoomUI::AnimateEarnedKeysUI(); }
    void WatchRewarded() override { ChestRoomUI::WatchRewarded(); }
    void BestRewardDiscovered() override { ChestRoomUI::BestRewardDiscovered(); }

    // Before the tapped chest opens: the best reward moved under it, or away from it.
    void OpenWeightedRandomChest(SubChestRoomItemUI* currentChest);
    // The two chests exchange their contents and redraw.
    void SwitchChests(SubChestRoomItemUI* first, SubChestRoomItemUI* second);

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex::ChestRoom
