#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "game/common/SceneSingleton.h"
#include "meta/shop/ShopCategory.h"
#include "meta/shop/ShopItem.h"

namespace Engine {
class Text;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Shop {

class ShopRendererController;

// The shop of the game scene: its items in authored order (which decides every "first"), its
// categories, and the selected item of each, restored from the store when the scene starts.
// It unlocks and selects items and announces it through its events and named notifications.
// Main thread only.
class ShopController : public Game::SceneSingleton<ShopController> {
public:
    static constexpr const char* ItemSelectedKey = "ZarvexShopSelectedItem-";
    static constexpr const char* RendererName = "ShopRenderer";

    static constexpr const char* SHOP_ITEM_SELECTED_NOTIFICATION = "QEL-ShopItemSelectedNotification";
    static constexpr const char* SHOP_ITEM_UNLOCKED_NOTIFICATION = "QEL-ShopItemUnlockedNotification";
    static constexpr const char* LOCKED_SHOP_ITEM_CLICKED_NOTIFICATION =
        "QEL-LockedShopItemClickedNotification";
    static constexpr const char* SHOP_UI_UPDATED_NOTIFICATION = "QEL-ShopUIUpdatedNotification";
    static constexpr const char* SHOP_CELLS_FILLED_NOTIFICATION = "QEL-ShopCellsFilledNotification";

    std::vector<std::shared_ptr<ShopItem>> items;
    std::vector<ShopCategory> categories{ShopCategory(ShopCategory::MAIN_CATEGORY_NAME)};
    Engine::Ref<Engine::Text> NbItemsUnlockedText;
    bool MultiPages = false;
    bool canPreviewLockedItems = false;
    bool useDifferentViewForSelectedItem = false;
    bool useCategories = false;
    std::string activeCategory;

    Engine::UiEvent<> OnOpenShop;
    Engine::UiEvent<> OnCloseShop;
    Engine::UiEvent<> OnShopUIUpdate;
    Engine::UiEvent<> OnShopCellsCreated;
    Engine::UiEvent<> OnShopInitialized;
    Engine::UiEvent<std::string> OnItemSelected;
    Engine::UiEvent<std::string> OnItemUnlocked;
    Engine::UiEvent<std::string> OnLockedItemClicked;
    Engine::UiEvent<int> OnShopPageChange;

    bool IsInitialized() const { return _isInitialized; }
    void SetIsInitialized(bool value) { _isInitialized = value; }

    // The shop's render manager "ShopRenderer", found or made again whenever the held one is
    // gone or waits for its destruction.
    ShopRendererController* renderer3D();
    void ResetService() {}

    ShopItem* GetItem(std::string_view id) const;
    std::vector<std::shared_ptr<ShopItem>>& GetAllItems() { return items; }
    // The first category of that exact name, or null.
    const ShopCategory* GetCategory(std::string_view name) const;
    // The category on screen: the first category until another is shown.
    const ShopCategory* GetActiveCategory();
    // The selection of that category (null stands for the first category); null when it has none.
    ShopItem* GetSelectedItem(const ShopCategory* category) const;
    // A name matching no category answers the first category's selection.
    ShopItem* GetSelectedItem(std::string_view category) const;

    virtual bool SelectItem(ShopItem* item);
    bool SelectItem(std::string_view itemId);
    // Unlocks (when needed) and selects the category's first item.
    virtual void SelectDefaultItem(const ShopCategory* category);
    virtual void SetSelectedPreviewItem(ShopItem* item, bool force);
    ShopItem* previewingItem() const { return _previewingItem; }

    virtual bool UnlockItem(ShopItem* item, bool displayNotificationUI);
    bool UnlockItem(std::string_view itemId, bool displayNotificationUI);
    // True only for an owned item that is not selected.
    virtual bool IsItemUnlocked(ShopItem* item);
    bool IsItemUnlocked(std::string_view itemId);
    virtual bool CanUnlockItem(ShopItem* item);
    bool CanUnlockItem(std::string_view itemId);
    virtual void SaveItem(ShopItem* /*item*/) {}
    // A Normal locked item was tapped.
    virtual void ClickedLocked(ShopItem* item);

    void UpdateShopUI() { UpdateShopUI(true); }
    // Refreshes the owned-items counter ("3/12"), and every cell with updateAllItems.
    virtual void UpdateShopUI(bool updateAllItems);

    virtual void ShowCategory(const ShopCategory* category);
    void ShowCategory(int id);
    void ShowCategory(std::string_view name);
    void OnShopPageChangeEvent(int page) { OnShopPageChange.Invoke(page); }

    // How many items have their new-item badge due; the reset deletes every badge key.
    int GetNbNewItems() const;
    void ResetNewItems();

    // Creation step: stale render manager removed, items without id dropped, selections restored.
    void OnCreate() override;
    // Each later enable refreshes the screen.
    void OnEnable() override;

    static void RegisterType(Engine::TypeRegistry& registry);

protected:
    // Tools for staff: every item's Unlock(false), respectively Lock(), then a refresh.
    void UnlockAllItems();
    void LockAllItems();

private:
    void RestoreSelections();

    std::map<std::string, ShopItem*, std::less<>> _selectedItem;
    ShopItem* _previewingItem = nullptr;
    Engine::Ref<ShopRendererController> _renderer3D;
    bool _isInitialized = false;
    bool _firstEnable = true;
};

}  // namespace Zarvex::Shop
