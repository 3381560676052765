#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/SceneSingleton.h"
#include "meta/shop/ShopCategory.h"
#include "meta/shop/ShopItem.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::Shop {

// The shop of the game scene: its items in authored order, its categories and the selected
// item of each. This holds what the race reads; the shop screen grows here.
class ShopController : public Game::SceneSingleton<ShopController> {
public:
    static constexpr const char* SelectedKeyPrefix = "ZarvexShopSelectedItem-";

    std::vector<std::shared_ptr<ShopItem>> items;
    std::vector<ShopCategory> categories;

    // The category of that name (the first when none has it; null without categories).
    const ShopCategory* GetCategory(std::string_view name) const;
    // The selected item of that category, null when it has none.
    ShopItem* GetSelectedItem(std::string_view category) const;
    // Makes `item` its category's selection, stored under the category's key; false when the
    // item is not one of the shop's.
    bool SelectItem(ShopItem* item);

    // Reads each category's stored selection; a category with none selects its first item.
    void OnCreate() override;

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    std::map<std::string, ShopItem*, std::less<>> _selectedItem;
};

}  // namespace Zarvex::Shop
