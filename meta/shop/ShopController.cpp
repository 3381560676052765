#include "meta/shop/ShopController.h"

#include <algorithm>

#include "engine/reflection/TypeBuilder.h"
#include "foundation/services/ServicesManager.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Zarvex::Shop {

namespace {
DataCacheNS::DataCacheLocal* Store() {
    auto* registry = Services::ServicesManager::Instance();
    return registry ? registry->GetService<DataCacheNS::DataCacheLocal>(true) : nullptr;
}
}  // namespace

const ShopCategory* ShopController::GetCategory(std::string_view name) const {
    for (const ShopCategory& category : categories)
        if (category.name == name) return &category;
    return categories.empty() ? nullptr : &categories.front();
}

ShopItem* ShopController::GetSelectedItem(std::string_view category) const {
    const ShopCategory* found = GetCategory(category);
    if (!found) return nullptr;
    auto it = _selectedItem.find(found->name);
    return it == _selectedItem.end() ? nullptr : it->second;
}

bool ShopController::SelectItem(ShopItem* item) {
    if (!item || std::none_of(items.begin(), items.end(), [&](const auto& i) { return i.get() == item; }))
        return false;
    const ShopCategory* category = GetCategory(item->categoryName);
    if (!category) return false;
    _selectedItem[category->name] = item;
    if (DataCacheNS::DataCacheLocal* store = Store()) {
        store->SetBool(GenericShopItem::UnlockedKeyPrefix + item->id, true);
        store->SetString(SelectedKeyPrefix + category->saveKey, item->id);
    }
    return true;
}

void ShopController::OnCreate() {
    SceneSingleton::OnCreate();
    // Items without an id are dropped: every stored key ends with it.
    std::erase_if(items, [](const auto& item) { return !item || item->id.empty(); });
    DataCacheNS::DataCacheLocal* store = Store();
    for (const ShopCategory& category : categories) {
        const std::string stored =
            store ? store->GetString(SelectedKeyPrefix + category.saveKey) : std::string();
        ShopItem* first = nullptr;
        ShopItem* chosen = nullptr;
        for (const auto& item : items) {
            if (item->categoryName != category.name) continue;
            if (!first) first = item.get();
            if (!stored.empty() && item->id == stored) chosen = item.get();
        }
        if (!chosen) chosen = first;
        if (chosen) _selectedItem[category.name] = chosen;
    }
}

void ShopController::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<ShopController>()) return;
    ShopItem::RegisterType(registry);
    ShopCategory::RegisterType(registry);
    auto type = registry.Class<ShopController>("Zarvex.Shop.ShopController")
                    .Component()
                    .Field("items", &ShopController::items)
                    .Field("categories", &ShopController::categories);
    type.AddableComponent();
}

}  // namespace Zarvex::Shop
