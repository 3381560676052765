#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "game/ports/IShopItems.h"
#include "meta/shop/ShopController.h"
#include "meta/shop/SubShopItem.h"

namespace Engine {
class PagedScrollView;
class RectTransform;
class ScrollRect;
class TypeRegistry;
}  // namespace Engine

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

    static constexpr float ScrollStartDelay = 0.5f;
    static constexpr float ScrollTimeout = 3.5f;
    static constexpr float PageChangeDelay = 0.5f;

    // Base step of the scroll that brings a cell into view.
    float scrollSpeed = 0.02f;

    // Opens the shop on the item's page, then scrolls its cell into view; nothing for an item
    // outside the shop.
    void OpenShopOnItem(ShopItem* item);
    void OpenShopOnItem(std::string_view id) { OpenShopOnItem(GetSubShopItem(id)); }
    // Scrolls the view until the cell is fully on screen, back where it was after 3.5 s.
    void ScrollTo(Engine::ScrollRect* scroll, Engine::RectTransform* child);
    SubShopItem* GetAvailableShopItemByTownAndCategory(Game::TownType type, std::string_view category) const;
    SubShopItem* GetLockedShopItemByTownAndCategory(Game::TownType type, std::string_view category) const;

    using ShopController::OpenShopOnCategory;
    // The page changes 500 ms after the screen shows, on the scroll view current at opening.
    void OpenShopOnCategory(const ShopCategory* category, int page) override;

    // The package build, then every page's organiser sorts its cells by town type.
    void CreateItemsUI(bool force) override;

    using ShopController::ShowCategory;
    // Also plays the preview's animation for the category and redraws the category's cells.
    void ShowCategory(const ShopCategory* category) override;

    // The scene reader makes the declared ShopItem; the game's items are read again as SubShopItem.
    void OnCreate() override;

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    Engine::Routine ChangePageOnceShown(Engine::Ref<Engine::PagedScrollView> scroll, int page);
    Engine::Routine ScrollToItemLater(std::string id);
    Engine::Routine ScrollToRoutine(Engine::Ref<Engine::ScrollRect> scroll,
                                    Engine::Ref<Engine::RectTransform> child);

    static Item View(const ShopItem& item);
};

}  // namespace Zarvex::Shop
