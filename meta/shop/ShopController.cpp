#include "meta/shop/ShopController.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "foundation/event/EventDispatcher.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/shell/ShellLog.h"
#include "meta/shop/ShopRendererController.h"
#include "playerdata/ports/IAnalyticsHub.h"
#include "playerdata/ports/ServicePort.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Zarvex::Shop {

using Services::DevTools::Event::EventDispatcher;
using Shell::LogSource;
using Shell::ShellLog;

namespace {
bool Pending(const Engine::Component* component) {
    return !component || component->IsDestroyPending() ||
           (component->gameObject() && component->gameObject()->IsDestroyPending());
}
}  // namespace

ShopRendererController* ShopController::renderer3D() {
    ShopRendererController* held = _renderer3D.Get();
    if (!held || Pending(held)) {
        held = ShopRendererController::GetOrCreateRenderer(RendererName, true, false, true);
        _renderer3D = held;
    }
    return held;
}

ShopItem* ShopController::GetItem(std::string_view id) const {
    for (const auto& item : items)
        if (item && item->id == id) return item.get();
    return nullptr;
}

const ShopCategory* ShopController::GetCategory(std::string_view name) const {
    for (const ShopCategory& category : categories)
        if (category.name == name) return &category;
    return nullptr;
}

const ShopCategory* ShopController::GetActiveCategory() {
    if (activeCategory.empty() && !categories.empty()) activeCategory = categories.front().name;
    return GetCategory(activeCategory);
}

ShopItem* ShopController::GetSelectedItem(const ShopCategory* category) const {
    if (!category) {
        if (categories.empty()) return nullptr;
        category = &categories.front();
    }
    auto it = _selectedItem.find(category->name);
    return it == _selectedItem.end() ? nullptr : it->second;
}

ShopItem* ShopController::GetSelectedItem(std::string_view category) const {
    return GetSelectedItem(GetCategory(category));
}

bool ShopController::SelectItem(ShopItem* item) {
    if (!item) {
        ShellLog::Log(LogSource::Shop, "Item not found: Can not select");
        return false;
    }
    // An item naming no category takes the first one, as its status read does.
    const ShopCategory* category = GetCategory(item->categoryName);
    if (!category && !categories.empty()) category = &categories.front();
    if (!category) {
        ShellLog::LogWarning(LogSource::Shop, "No category for " + item->id + ": Can not select");
        return false;
    }
    ShopItem* previous = GetSelectedItem(category);
    if (previous && previous->id == item->id) {
        if (canPreviewLockedItems && _previewingItem != previous) SetSelectedPreviewItem(previous, false);
        return true;
    }
    if (!item->IsUnlocked()) {
        ShellLog::Log(LogSource::Shop, "Item `" + item->id + "' is not unlocked: Can not select");
        return false;
    }
    _selectedItem[category->name] = item;
    item->setStatus(ShopItemStatus::Selected);
    item->SetNewItemBadge(false);
    item->UpdateUI();
    SaveItem(item);
    if (previous) {
        previous->setStatus(ShopItemStatus::Unlocked);
        previous->UpdateUI();
        SaveItem(previous);
    }
    if (DataCacheNS::DataCacheLocal* store = GenericShopItem::Store())
        store->SetString(ItemSelectedKey + category->saveKey, item->id);
    if (GetActiveCategory() == category) SetSelectedPreviewItem(item, false);
    ShellLog::Log(LogSource::Shop, "Selected item: " + item->id);
    if (auto* registry = Services::ServicesManager::Instance())
        if (auto* analytics = Ports::ServicePort::Get<Ports::IAnalyticsHub>(*registry))
            analytics->SetUserProperty("shop item", item->id);
    const std::string id = item->id;
    EventDispatcher::Trigger(SHOP_ITEM_SELECTED_NOTIFICATION, id);
    OnItemSelected.Invoke(id);
    return true;
}

bool ShopController::SelectItem(std::string_view itemId) {
    ShopItem* item = GetItem(itemId);
    if (item) {
        const ShopCategory* category = GetCategory(item->categoryName);
        ShopItem* current = GetSelectedItem(category);
        if (current && current->id == itemId) return true;
    }
    return SelectItem(item);
}

void ShopController::SelectDefaultItem(const ShopCategory* category) {
    if (!category) return;
    ShopItem* first = nullptr;
    for (const auto& item : items)
        if (item && item->categoryName == category->name) {
            first = item.get();
            break;
        }
    if (!first) return;
    if (!first->IsUnlocked()) first->Unlock(false);
    first->Select();
    SaveItem(first);
}

void ShopController::SetSelectedPreviewItem(ShopItem* item, bool force) {
    if (!item || (item == _previewingItem && !force)) return;
    // The large preview's drawing belongs with the shop screen; here it only records the item.
    _previewingItem = item;
}

bool ShopController::UnlockItem(ShopItem* item, bool displayNotificationUI) {
    if (!item || !item->Unlock(displayNotificationUI)) return false;
    EventDispatcher::Trigger(SHOP_ITEM_UNLOCKED_NOTIFICATION, item->id);
    SaveItem(item);
    return true;
}

bool ShopController::UnlockItem(std::string_view itemId, bool displayNotificationUI) {
    return UnlockItem(GetItem(itemId), displayNotificationUI);
}

bool ShopController::IsItemUnlocked(ShopItem* item) {
    return item && item->status() == ShopItemStatus::Unlocked;
}

bool ShopController::IsItemUnlocked(std::string_view itemId) {
    return IsItemUnlocked(GetItem(itemId));
}

bool ShopController::CanUnlockItem(ShopItem* item) {
    return item && item->CanUnlock();
}

bool ShopController::CanUnlockItem(std::string_view itemId) {
    return CanUnlockItem(GetItem(itemId));
}

void ShopController::ClickedLocked(ShopItem* item) {
    if (!item) return;
    if (canPreviewLockedItems) SetSelectedPreviewItem(item, false);
    const std::string id = item->id;
    EventDispatcher::Trigger(LOCKED_SHOP_ITEM_CLICKED_NOTIFICATION, id);
    OnLockedItemClicked.Invoke(id);
}

void ShopController::UpdateShopUI(bool updateAllItems) {
    ShellLog::Log(LogSource::Shop, std::string("Updating global UI (updateAllItems = ") +
                                       (updateAllItems ? "True" : "False") + ")");
    int owned = 0;
    for (const auto& item : items) owned += item && item->IsUnlocked() ? 1 : 0;
    if (updateAllItems)
        for (const auto& item : items)
            if (item) item->UpdateUI();
    if (Engine::Text* counter = NbItemsUnlockedText.Get())
        counter->SetText(std::to_string(owned) + "/" + std::to_string(items.size()));
    EventDispatcher::Trigger(SHOP_UI_UPDATED_NOTIFICATION);
    OnShopUIUpdate.Invoke();
}

void ShopController::ShowCategory(const ShopCategory* category) {
    if (!category) return;
    activeCategory = category->name;
    SetSelectedPreviewItem(GetSelectedItem(category), false);
    OnShopPageChangeEvent(0);
}

void ShopController::ShowCategory(int id) {
    if (id < 0 || id >= static_cast<int>(categories.size())) return;
    ShowCategory(&categories[static_cast<std::size_t>(id)]);
}

void ShopController::ShowCategory(std::string_view name) {
    ShowCategory(GetCategory(name));
}

int ShopController::GetNbNewItems() const {
    int count = 0;
    for (const auto& item : items) count += item && item->IsNewlyUnlocked() ? 1 : 0;
    return count;
}

void ShopController::ResetNewItems() {
    DataCacheNS::DataCacheLocal* store = GenericShopItem::Store();
    if (!store) return;
    for (const auto& item : items)
        if (item) store->DeleteKey(GenericShopItem::NewItemKeyPrefix + item->id);
}

void ShopController::UnlockAllItems() {
    for (const auto& item : items)
        if (item) item->Unlock(false);
    UpdateShopUI();
}

void ShopController::LockAllItems() {
    for (const auto& item : items)
        if (item) item->Lock();
    UpdateShopUI();
}

void ShopController::OnCreate() {
    SceneSingleton::OnCreate();
    // Render managers outlive scene loads: drop the one an earlier game scene left, with every
    // 3D object it held. renderer3D treats it as gone from now on.
    if (ShopRendererController* stale = renderer3D()) Engine::Object::Destroy(stale->gameObject());
    _renderer3D = nullptr;
    _isInitialized = false;
    // Every stored key of an item ends with its id.
    std::erase_if(items, [](const auto& item) { return !item || item->id.empty(); });
    GetActiveCategory();
    RestoreSelections();
    _isInitialized = true;
    OnShopInitialized.Invoke();
}

void ShopController::RestoreSelections() {
    DataCacheNS::DataCacheLocal* store = GenericShopItem::Store();
    for (std::size_t i = 0; i < categories.size(); ++i) {
        const ShopCategory* category = &categories[i];
        auto held = _selectedItem.find(category->name);
        if (held != _selectedItem.end() && held->second && !held->second->id.empty()) continue;
        const std::string stored = store ? store->GetString(ItemSelectedKey + category->saveKey, "") : "";
        if (stored.empty()) {
            SelectDefaultItem(category);
            continue;
        }
        if (ShopItem* item = GetItem(stored))
            SelectItem(item);  // an unowned item is refused: the category stays without a selection
        else
            SelectDefaultItem(category);
    }
}

void ShopController::OnEnable() {
    if (_firstEnable) {
        _firstEnable = false;
        return;
    }
    UpdateShopUI();
}

void ShopController::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<ShopController>()) return;
    ShopItem::RegisterType(registry);
    ShopCategory::RegisterType(registry);
    auto type =
        registry.Class<ShopController>("Zarvex.Shop.ShopController")
            .Component()
            .Field("NbItemsUnlockedText", &ShopController::NbItemsUnlockedText)
            .Field("items", &ShopController::items)
            .Field("MultiPages", &ShopController::MultiPages)
            .Field("canPreviewLockedItems", &ShopController::canPreviewLockedItems)
            .Field("useDifferentViewForSelectedItem", &ShopController::useDifferentViewForSelectedItem)
            .Field("useCategories", &ShopController::useCategories)
            .Field("categories", &ShopController::categories)
            .Field("OnOpenShop", &ShopController::OnOpenShop)
            .Field("OnCloseShop", &ShopController::OnCloseShop)
            .Field("OnShopUIUpdate", &ShopController::OnShopUIUpdate)
            .Field("OnShopCellsCreated", &ShopController::OnShopCellsCreated)
            .Field("OnShopInitialized", &ShopController::OnShopInitialized)
            .Field("OnItemSelected", &ShopController::OnItemSelected)
            .Field("OnItemUnlocked", &ShopController::OnItemUnlocked)
            .Field("OnLockedItemClicked", &ShopController::OnLockedItemClicked)
            .Field("OnShopPageChange", &ShopController::OnShopPageChange);
    type.AddableComponent();
}

}  // namespace Zarvex::Shop
