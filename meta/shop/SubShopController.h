#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "game/ports/IShopItems.h"
#include "meta/shop/ShopController.h"
#include "meta/shop/SubShopItem.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::Shop {

// The game's shop controller: the items as the game's item class, and the race's view of them.
class SubShopController : public ShopController, public Game::Ports::IShopItems {
public:
    // The scene's shop seen as the game's class; null when there is none or it is not one.
    static SubShopController* Instance();

    SubShopItem* GetSubShopItem(std::string_view id) const;
    std::vector<SubShopItem*> GetAllSubShopItem() const;
    using ShopController::UnlockItem;

    std::vector<Item> Items() override;
    std::optional<Item> GetSelectedItem(std::string_view category) override;
    bool UnlockItem(std::string_view id, bool displayNotificationUI) override {
        return UnlockItem(GetSubShopItem(id), displayNotificationUI);
    }
    using ShopController::GetSelectedItem;

    using ShopController::ShowCategory;
    // Also plays the preview's animation for the category and redraws the category's cells.
    void ShowCategory(const ShopCategory* category) override;

    // The scene reader makes the declared ShopItem; the game's items are read again as SubShopItem.
    void OnCreate() override;

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    static Item View(const ShopItem& item);
};

}  // namespace Zarvex::Shop
