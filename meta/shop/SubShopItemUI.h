#pragma once
#include "engine/ui/Color.h"
#include "meta/shop/ShopItemUI.h"

namespace Zarvex::Shop {

// The game's cell: tints its 3D render (or its picture) grey while the item is locked, and
// drives the 3D object's "Selected" animation.
class SubShopItemUI : public ShopItemUI {
public:
    static constexpr const char* SelectedTrigger = "Selected";

    Engine::Color unlocked3DColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color locked3DColor{0.33f, 0.33f, 0.33f, 1.0f};
    int selected3DAnimatorTrigger = 0;

    SubShopItemUI();

    void UpdateUI() override;

    static void RegisterType(Engine::TypeRegistry& registry);

protected:
    void Set3DTriggers(ShopItemStatus itemStatus, Engine::Animator& animator3D, bool newlyUnlocked) override;
};

}  // namespace Zarvex::Shop
