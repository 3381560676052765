/*
 * Runs the shop with the game's own item class, and offers the items to the race as plain views
 * through IShopItems. On creation, items read as the base class are replaced by their SubShopItem
 * form before the base controller starts. Opening on an item goes through its category and page
 * first, then a chain of routines waits, finds the cell and scrolls it into view. Since these
 * routines outlive the call, they hold engine objects by Ref or find them again by id.
 */
#include "meta/shop/SubShopController.h"

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflection/Resources.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/executor/MainThreadExecutor.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/utils/ShellRectTransformExtensions.h"
#include "meta/shop/ShopItemDisplayer.h"
#include "meta/shop/ShopPageOrganizer.h"
#include "meta/shop/ShopPageSwipeForwarder.h"
#include "meta/shop/ShopPreviewManager.h"
#include "meta/shop/SubShopItemUI.h"
#include "meta/shop/SubUnlockRandomCoinsItemButton.h"
#include "meta/shop/SubUnlockRandomRewardedItemButton.h"
#include "meta/shop/UnlockRandomItemButtonBridge.h"
#include "meta/shop/UnlockedItemsText.h"

namespace Zarvex::Shop {

SubShopController* SubShopController::Instance() {
    return dynamic_cast<SubShopController*>(ShopController::Instance());
}

// The first item with the id decides: if it is not a SubShopItem the result is null and the search
// does not go on.
SubShopItem* SubShopController::GetSubShopItem(std::string_view id) const {
    for (const auto& item : items)
        if (item && item->id == id) return dynamic_cast<SubShopItem*>(item.get());
    return nullptr;
}

std::vector<SubShopItem*> SubShopController::GetAllSubShopItem() const {
    std::vector<SubShopItem*> all;
    // The list has one entry per shop item in the same order, and an entry is null where the item
    // is missing or of another class. Callers must check each one.
    for (const auto& item : items) all.push_back(dynamic_cast<SubShopItem*>(item.get()));
    return all;
}

Game::Ports::IShopItems::Item SubShopController::View(const ShopItem& item) {
    Item view;
    view.id = item.id;
    view.categoryName = item.categoryName;
    view.objectName = item.Name();
    view.previewImage = item.previewImage;
    view.model = item.template_;
    // Only the game's items carry a trail and a town type; for others these fields keep the view's
    // defaults.
    if (const auto* sub = dynamic_cast<const SubShopItem*>(&item)) {
        view.trail = sub->trail;
        view.townType = sub->TownType;
    }
    view.unlocked = item.IsUnlocked();
    return view;
}

std::vector<Game::Ports::IShopItems::Item> SubShopController::Items() {
    std::vector<Item> all;
    for (const auto& item : items)
        if (item) all.push_back(View(*item));
    return all;
}

std::optional<Game::Ports::IShopItems::Item> SubShopController::GetSelectedItem(std::string_view category) {
    // The base class is named on purpose: an unqualified call with this argument would pick this
    // method again and never end.
    const ShopItem* selected = ShopController::GetSelectedItem(category);
    if (!selected) return std::nullopt;
    return View(*selected);
}

void SubShopController::OnCreate() {
    const Engine::TypeRegistry& registry = Engine::TypeRegistry::Main();
    if (const Engine::TypeInfo* base = registry.Of<ShopItem>()) {
        // The loaded assets are the link from an item object back to the path it was read from.
        const auto loaded = Engine::Resources::LoadedOfType(*base);
        for (auto& item : items) {
            // Empty entries and items that already have the game's class are left alone.
            if (!item || dynamic_cast<SubShopItem*>(item.get())) continue;
            for (const auto& asset : loaded) {
                // Matched by object identity, not by name or id, so the path belongs to exactly
                // this item.
                if (asset.Object.get() != item.get()) continue;
                // If the second read fails, the item stays in the list as a plain ShopItem.
                if (auto sub = Engine::Resources::Load<SubShopItem>(asset.Path)) {
                    // The name is the last part of the path: "Shop/Skins/Red" gives "Red".
                    sub->SetName(std::filesystem::path(asset.Path).filename().string());
                    item = sub;
                }
                break;
            }
        }
    }
    // Runs last, so that the base starts with the replaced items and keeps no pointer to the old
    // ones.
    ShopController::OnCreate();
}

SubShopItem* SubShopController::GetAvailableShopItemByTownAndCategory(Game::TownType type,
                                                                      std::string_view category) const {
    // With several matches the first in the shop's item order is returned; null entries are
    // skipped.
    for (SubShopItem* item : GetAllSubShopItem())
        if (item && item->TownType == type && item->categoryName == category && item->IsUnlocked())
            return item;
    return nullptr;
}

SubShopItem* SubShopController::GetLockedShopItemByTownAndCategory(Game::TownType type,
                                                                   std::string_view category) const {
    for (SubShopItem* item : GetAllSubShopItem())
        if (item && item->TownType == type && item->categoryName == category && !item->IsUnlocked())
            return item;
    return nullptr;
}

void SubShopController::OpenShopOnCategory(const ShopCategory* category, int page) {
    OpenShop();
    // Without categories there is no page to choose, and the shop is simply opened.
    if (!useCategories) return;
    ShowCategory(category);
    // The scroll view is read after ShowCategory, so it is the one of the category just shown. The
    // routine keeps it even if the player changes category during the wait.
    StartRoutine(ChangePageOnceShown(GetCurrentScrollView(), page));
}

Engine::Routine SubShopController::ChangePageOnceShown(Engine::Ref<Engine::PagedScrollView> scroll,
                                                       int page) {
    while (!ShopScreenShown()) co_await Engine::WaitForSeconds{PageChangePollInterval};
    // Counted from the moment the screen is seen as shown, not from the request.
    co_await Engine::WaitForSeconds{PageChangeDelay};
    auto* registry = Services::ServicesManager::Instance();
    auto* executor = registry ? registry->GetService<Executor::MainThreadExecutor>() : nullptr;
    if (!executor) co_return;
    // The view is held by Ref and checked when the update runs, as it may have been destroyed by
    // then.
    executor->ExecuteInUpdate([scroll, page] {
        if (Engine::PagedScrollView* view = scroll.Get()) view->GoToScreen(page);
    });
}

void SubShopController::OpenShopOnItem(ShopItem* item) {
    bool known = false;
    // Only addresses are compared here; the item is not read until it is known to be in the list.
    // Null never matches.
    for (const auto& each : items) known = known || (item && each.get() == item);
    if (!known || categories.empty()) return;
    const ShopCategory* category = GetCategory(item->categoryName);
    // An item whose category is not found opens the first one, which exists because an empty list
    // has already returned.
    if (!category) category = &categories.front();
    OpenShopOnCategory(category, item->pageIndex);
    // Started even when the shop uses no categories; the routine ends by itself if it finds no
    // pager, page or cell.
    StartRoutine(ScrollToItemLater(item->id));
}

// The item is found again by id: the shop may be rebuilt during the wait.
Engine::Routine SubShopController::ScrollToItemLater(std::string id) {
    co_await Engine::WaitForSeconds{ScrollStartDelay};
    ShopItem* item = GetItem(id);
    Engine::PagedScrollView* pager = GetCurrentScrollView();
    ShopItemUI* cell = item ? item->shopItemUi.Get() : nullptr;
    // The pager's own ScrollRect holds the pages as children of its content, so pageIndex is also
    // the child index.
    auto* content = pager ? pager->GetComponent<Engine::ScrollRect>() : nullptr;
    Engine::RectTransform* pages = content ? content->content.Get() : nullptr;
    // A page number past the pages, or a page without its own scroll view, has nothing to scroll.
    if (!cell || !pages || item->pageIndex < 0 || item->pageIndex >= pages->childCount()) co_return;
    Engine::Transform* page = pages->GetChild(item->pageIndex);
    // Each page may have a scroll view of its own inside the pager, and that inner one is what
    // brings the cell into view.
    auto* inner = page ? page->gameObject()->GetComponentInChildren<Engine::ScrollRect>(true) : nullptr;
    if (!inner) co_return;
    ScrollTo(inner, cell->rectTransform());
}

void SubShopController::ScrollTo(Engine::ScrollRect* scroll, Engine::RectTransform* child) {
    // The raw pointers become Refs on the way into the routine, which can then notice that either
    // object is gone.
    if (scroll && child) StartRoutine(ScrollToRoutine(scroll, child));
}

Engine::Routine SubShopController::ScrollToRoutine(Engine::Ref<Engine::ScrollRect> scroll,
                                                   Engine::Ref<Engine::RectTransform> child) {
    if (!scroll || !child) co_return;
    // Kept for the case where the cell never becomes visible.
    const glm::vec2 start = scroll->normalizedPosition();
    float elapsed = 0.0f;
    // The direction is chosen once, from where the cell stands against the middle of the screen.
    // At a height of 1920 the middle is 960: a cell at y 900 gives -60 and raises the scroll
    // position, one at y 800 gives -160 and lowers it.
    const float fromMiddle = child->position().y - static_cast<float>(Engine::Screen::height()) / 2.0f;
    const glm::vec2 direction = fromMiddle > -100.0f ? glm::vec2(0.0f, 1.0f) : glm::vec2(0.0f, -1.0f);
    while (scroll && child) {
        // Tested before each step, so a cell already in view causes no movement at all.
        if (Utils::ShellRectTransformExtensions::IsFullyVisible(child.Get())) co_return;
        // The step is taken per frame: 0.02 * 1.5 = 0.03 of the scroll range by default, or about
        // 34 frames from one end to the other.
        scroll->SetNormalizedPosition(scroll->normalizedPosition() + direction * scrollSpeed * 1.5f);
        co_await Engine::WaitForNextFrame{};
        // Unscaled time keeps the limit working while the game's time is slowed or stopped.
        elapsed += Engine::Time::unscaledDeltaTime();
        if (elapsed > ScrollTimeout) {
            // The view may have been destroyed during the frame wait, so it is checked again
            // before its position is restored.
            if (scroll) scroll->SetNormalizedPosition(start);
            co_return;
        }
    }
}

void SubShopController::CreateItemsUI(bool force) {
    // The base has to build the pages first, since the organisers work on the finished page
    // objects. Pages without an object or an organiser are passed over.
    ShopController::CreateItemsUI(force);
    for (const ShopCategory& category : categories)
        for (const ShopPage& page : category.pages)
            if (Engine::GameObject* object = page.pageObject.Get())
                if (auto* organizer = object->GetComponent<ShopPageOrganizer>()) organizer->SetupUI();
}

void SubShopController::ShowCategory(const ShopCategory* category) {
    ShopController::ShowCategory(category);
    // The base still receives a null category; only the additions below need its name.
    if (!category) return;
    if (ShopPreviewManager* preview = ShopPreviewManager::Current())
        preview->SetAnimatorTriggerForCategory(category->name);
    // Cells of other categories are not redrawn, and an item whose cell does not exist is skipped.
    for (const auto& item : items)
        if (item && item->categoryName == category->name)
            if (ShopItemUI* cell = item->shopItemUi.Get()) cell->UpdateUI();
}

void SubShopController::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<SubShopController>()) return;
    // The base and the shop's component types are registered along with this class, so one call
    // covers them all. Each new component of the shop needs its own line here.
    ShopController::RegisterType(registry);
    SubShopItem::RegisterType(registry);
    SubShopItemUI::RegisterType(registry);
    SubUnlockRandomCoinsItemButton::RegisterType(registry);
    SubUnlockRandomRewardedItemButton::RegisterType(registry);
    UnlockRandomItemButtonBridge::RegisterType(registry);
    UnlockedItemsText::RegisterType(registry);
    ShopPreviewManager::RegisterType(registry);
    ShopItemDisplayer::RegisterType(registry);
    ShopPageOrganizer::RegisterType(registry);
    ShopPageSwipeForwarder::RegisterType(registry);
    auto type = registry.Class<SubShopController>("SubShopController")
                    .Base<ShopController>()
                    .Component()
                    .Field("scrollSpeed", &SubShopController::scrollSpeed);
    type.AddableComponent();
    // A function is stored instead of a pointer, so each request finds the shop that exists then.
    // It yields null when that shop is not a SubShopController.
    Game::Ports::IShopItems::SetProvider(
        []() -> Game::Ports::IShopItems* { return SubShopController::Instance(); });
}

}  // namespace Zarvex::Shop
