#pragma once
#include "meta/shop/ShopCategoryToggleButton.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::Shop {

// The game's tab: a tab that is not selected sits lower, its border down by the offset and its
// logo's bottom edge up by half of it, so the selected tab stands out of the row.
class SubShopCategoryToggleButton : public ShopCategoryToggleButton {
public:
    float notSelectedOffset = 20.0f;

    void UpdateUI(bool selected) override;
    void OnClick();

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex::Shop
