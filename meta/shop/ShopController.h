#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/UiEvent.h"
#include "game/common/SceneSingleton.h"
#include "meta/shop/ShopCategory.h"
#include "meta/shop/ShopItem.h"

namespace Engine {
class Animator;
class Image;
class PagedScrollView;
class RawImage;
class Template;
class Text;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Shop {

class ShopRendererController;
class ShopViewCanvasReferencer;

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

    static constexpr const char* DefaultPageName = "Items";
    static constexpr float PageChangePollInterval = 0.1f;
    static constexpr float PageChangeSettleDelay = 1.0f;
    // A category's scroll view is anchored over the lower part of the screen.
    static constexpr float ScrollViewTopAnchor = 0.68f;

    Engine::Ref<ShopViewCanvasReferencer> shopViewCanvas;
    std::vector<std::shared_ptr<ShopItem>> items;
    std::vector<ShopCategory> categories{ShopCategory(ShopCategory::MAIN_CATEGORY_NAME)};
    Engine::Ref<Engine::Text> NbItemsUnlockedText;
    Engine::Ref<Engine::Text> SelectedItemNameText;
    Engine::Ref<Engine::Text> SelectedItemNameDescription;
    Engine::Ref<Engine::Image> SelectedItemPreviewImage;
    Engine::Ref<Engine::Animator> SelectedItemPreviewAnimator;
    Engine::Ref<Engine::RawImage> SelectedItemPreviewRenderTexture;
    // The template of one cell.
    std::shared_ptr<const Engine::Template> shopItemUi;
    bool moveCategoryScrollViewDownIfCategoriesEnabled = true;
    float categoryScrollviewOffset = 55.0f;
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

    // The scene's shop when there is one; unlike Instance it never makes one.
    static ShopController* Existing() { return _instance.Get(); }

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

    // Draws an item through its cell into any screen's own elements; only items with a cell.
    void StartRendering(ShopItem* item, ShopItemStatus itemStatus, Engine::Image* image,
                        Engine::RawImage* rawImage, bool isCellView, Engine::Animator* animator2D,
                        Engine::Text* nameText, Engine::Text* descriptionText, bool forceCreate);
    void StopRendering(ShopItem* item, ShopItemStatus itemStatus, Engine::RawImage* rawImage);
    // For the item's current status.
    void StopRendering(ShopItem* item, Engine::RawImage* rawImage);

    virtual void OpenShop();
    // With MultiPages, the page changes once the screen has been shown a moment.
    virtual void OpenShopOnPage(int page);
    // With useCategories, the category is shown and the page changes once the screen is shown.
    virtual void OpenShopOnCategory(const ShopCategory* category, int page);
    void OpenShopOnCategory(int category, int page);
    void OpenShopOnCategory(std::string_view category, int page);
    virtual void CloseShop();

    // The shop screen found in the loaded scenes; its references fill the unset ones here.
    void UpdateRefs();
    // Builds one scroll view per category, its pages and one cell per item on its page.
    virtual void CreateItemsUI(bool force);
    virtual void On3DItemCreated(Engine::GameObject* /*object*/, ShopItem* /*item*/) {}
    // The paged scroll view of the active category, or null.
    Engine::PagedScrollView* GetCurrentScrollView() const;
    // The active category's page on screen (clamped to its pages), or null.
    const ShopPage* GetCurrentPage() const;
    // "Items" without a page or a page name.
    std::string GetCurrentPageName() const;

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
    // One pagination dot per page in each category's scroll view, the first switched on.
    virtual void SetupPaginationDots();
    // Refits every grid cell size under the shop screen; the routine form one frame later.
    void AutoAdjustCellSize();
    Engine::Routine AutoAdjustCellSizeRoutine();
    // Tools for staff: every item's Unlock(false), respectively Lock(), then a refresh.
    void UnlockAllItems();
    void LockAllItems();

protected:
    bool ShopScreenShown() const;

private:
    void RestoreSelections();
    Engine::Routine DeferredPageChange(int page);
    // Makes the category's scroll view and pages; false stops the build.
    bool BuildCategory(ShopCategory& category);
    void BuildCells(ShopCategory& category, ShopPage& page, bool force);

    std::map<std::string, ShopItem*, std::less<>> _selectedItem;
    ShopItem* _previewingItem = nullptr;
    Engine::Ref<ShopRendererController> _renderer3D;
    bool _isInitialized = false;
    bool _firstEnable = true;
};

}  // namespace Zarvex::Shop
