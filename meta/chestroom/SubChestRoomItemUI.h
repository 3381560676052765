#pragma once
#include <memory>

#include "meta/chestroom/ChestRoomItemUI.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::ChestRoom {

// The game's chest view: a tap is steered by the screen before the chest opens.
class SubChestRoomItemUI : public ChestRoomItemUI {
public:
    void OnCreate() override { ChestRoomItemUI::OnCreate(); }
    void UpdateUI() override { ChestRoomItemUI::UpdateUI(); }
    void ActivateOpenChestFx() override { ChestRoomItemUI::ActivateOpenChestFx(); }
    void OnClick() override;

    // Shows another content; answers the previous one.
    std::shared_ptr<ChestRoomItem> ChangeItem(std::shared_ptr<ChestRoomItem> newItem);

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex::ChestRoom
