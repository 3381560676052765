/*
 * Runs the shop: it builds the screen from the items and categories, keeps one selected item per
 * category, draws the preview and announces changes. OnCreate fixes the order: find the screen,
 * build views, pages and cells, then restore the stored selections, which need those cells for
 * drawing. From then on clicks arrive through SelectItem, ClickedLocked and ShowCategory.
 * `activeCategory` decides which scroll view, page and preview count as current, and
 * `_selectedItem` maps a category name to an item that `items` owns.
 */
#include "meta/shop/ShopController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/event/EventDispatcher.h"
#include "foundation/executor/MainThreadExecutor.h"
#include "foundation/sequences/Sequence.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/shell/ShellLog.h"
#include "foundation/tools/AdjustGridLayoutCellSize.h"
#include "foundation/utils/SceneObjectExtensions.h"
#include "meta/shop/CategoryScrollViewManager.h"
#include "meta/shop/ShopCategoryToggleButton.h"
#include "meta/shop/ShopColorPaletteScriptable.h"
#include "meta/shop/ShopItemUI.h"
#include "meta/shop/ShopItemUIButtonBridge.h"
#include "meta/shop/ShopPageUIRefs.h"
#include "meta/shop/ShopRendererController.h"
#include "meta/shop/ShopViewCanvasReferencer.h"
#include "meta/shop/SubShopCategoryToggleButton.h"
#include "playerdata/ports/IAnalyticsHub.h"
#include "playerdata/ports/ServicePort.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Zarvex::Shop {

using Services::DevTools::Event::EventDispatcher;
using Shell::LogSource;
using Shell::ShellLog;

namespace {
// The item's cell stops showing the record of that status (the look it leaves).
void StopCellDrawing(ShopItem* item, ShopItemStatus status) {
    ShopItemUI* cell = item->shopItemUi.Get();
    Engine::RawImage* raw = cell ? cell->rawImageToDrawTexture.Get() : nullptr;
    if (!raw) return;
    if (auto record = item->GetRendererFor(status, glm::vec2(0.0f), false))
        record->RemoveRenderDisplay(dynamic_cast<Engine::RectTransform*>(raw->transform()));
}

// Gives null both for a missing component and for one whose transform is not a RectTransform, so
// callers need a single check.
Engine::RectTransform* RectOf(const Engine::Component* component) {
    return component ? dynamic_cast<Engine::RectTransform*>(component->transform()) : nullptr;
}

// Looks at the game object as well as the component, because Destroy is called here on whole
// objects and a reference may still be set while its object waits to go. Null counts as pending
// too.
bool Pending(const Engine::Component* component) {
    return !component || component->IsDestroyPending() ||
           (component->gameObject() && component->gameObject()->IsDestroyPending());
}
}  // namespace

// Hands out the cached render manager and fetches a new one when the cached one is gone or about
// to be destroyed. Go through this method rather than `_renderer3D`, which may still hold a dying
// manager.
ShopRendererController* ShopController::renderer3D() {
    ShopRendererController* held = _renderer3D.Get();
    if (!held || Pending(held)) {
        held = ShopRendererController::GetOrCreateRenderer(RendererName, true, false, true);
        _renderer3D = held;
    }
    return held;
}

// Searches in list order, so with duplicate ids the first item wins. The pointer stays owned by
// `items`.
ShopItem* ShopController::GetItem(std::string_view id) const {
    for (const auto& item : items)
        if (item && item->id == id) return item.get();
    return nullptr;
}

// The result points into the `categories` vector, so it must not be kept across a change to that
// vector.
const ShopCategory* ShopController::GetCategory(std::string_view name) const {
    for (const ShopCategory& category : categories)
        if (category.name == name) return &category;
    return nullptr;
}

// Not const, because an empty `activeCategory` is filled with the first category's name on the
// first request. A name that matches no category gives null.
const ShopCategory* ShopController::GetActiveCategory() {
    if (activeCategory.empty() && !categories.empty()) activeCategory = categories.front().name;
    return GetCategory(activeCategory);
}

// Null stands for the first category, which is how items that name no category get a selection. A
// category with nothing selected yet gives null.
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

// Moves a category's selection to this item: the new item is marked and saved, the previous one
// goes back to Unlocked, the choice is stored, and then preview and listeners follow. Returns true
// if the item ends up selected, including when it already was; a null item, a missing category or
// a locked item gives false and changes nothing.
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
        // With locked previews allowed, the preview may be showing some other item; choosing the
        // selected item again brings its own preview back.
        if (canPreviewLockedItems && _previewingItem != previous) SetSelectedPreviewItem(previous, false);
        return true;
    }
    if (!item->IsUnlocked()) {
        ShellLog::Log(LogSource::Shop, "Item `" + item->id + "' is not unlocked: Can not select");
        return false;
    }
    _selectedItem[category->name] = item;
    // The cell is taken off the Unlocked record first, since UpdateUI below draws it for the new
    // status and the old record would otherwise keep it as a display.
    StopCellDrawing(item, ShopItemStatus::Unlocked);
    item->setStatus(ShopItemStatus::Selected);
    // The cell clears the new-item mark when there is one; an item without a cell has to clear it
    // itself.
    if (ShopItemUI* cell = item->shopItemUi.Get())
        cell->EnableNewItemNotificationUI(false);
    else
        item->SetNewItemBadge(false);
    item->UpdateUI();
    SaveItem(item);
    // Puts the old item back to Unlocked, so that a category does not end up with two items marked
    // Selected. It is null on the category's first selection.
    if (previous) {
        StopCellDrawing(previous, ShopItemStatus::Selected);
        previous->setStatus(ShopItemStatus::Unlocked);
        previous->UpdateUI();
        SaveItem(previous);
    }
    // RestoreSelections reads this same key at the next start. For the category "Main" it is
    // ItemSelectedKey followed by "main".
    if (DataCacheNS::DataCacheLocal* store = GenericShopItem::Store())
        store->SetString(ItemSelectedKey + category->saveKey, item->id);
    // The preview belongs to the category on view, so a selection made in another category, as
    // while restoring, leaves it alone. ShowCategory draws that one later.
    if (GetActiveCategory() == category) SetSelectedPreviewItem(item, false);
    ShellLog::Log(LogSource::Shop, "Selected item: " + item->id);
    if (auto* registry = Services::ServicesManager::Instance())
        if (auto* analytics = Ports::ServicePort::Get<Ports::IAnalyticsHub>(*registry))
            analytics->SetUserProperty("shop item", item->id);
    // A copy, so both notifications carry the same id whatever the first one's listeners do to the
    // item.
    const std::string id = item->id;
    EventDispatcher::Trigger(SHOP_ITEM_SELECTED_NOTIFICATION, id);
    OnItemSelected.Invoke(id);
    return true;
}

// Returns early when the id is already selected, without the preview reset that the pointer
// version makes. An unknown id goes on as null, which logs and gives false.
bool ShopController::SelectItem(std::string_view itemId) {
    ShopItem* item = GetItem(itemId);
    if (item) {
        const ShopCategory* category = GetCategory(item->categoryName);
        ShopItem* current = GetSelectedItem(category);
        if (current && current->id == itemId) return true;
    }
    return SelectItem(item);
}

// Takes the first item in list order whose categoryName equals the category's name. An item that
// names no category is not considered here, and a category without items stays without a
// selection.
void ShopController::SelectDefaultItem(const ShopCategory* category) {
    if (!category) return;
    ShopItem* first = nullptr;
    for (const auto& item : items)
        if (item && item->categoryName == category->name) {
            first = item.get();
            break;
        }
    if (!first) return;
    // SelectItem refuses a locked item, so the default one is made owned first, with no
    // notification shown.
    if (!first->IsUnlocked()) first->Unlock(false);
    first->Select();
    SaveItem(first);
}

// Replaces the item in the large preview. Null is ignored, so the old preview stays, and the item
// already shown is redrawn only with `force`.
void ShopController::SetSelectedPreviewItem(ShopItem* item, bool force) {
    if (!item || (item == _previewingItem && !force)) return;
    if (ShopItem* shown = _previewingItem; shown && shown != item && GetItem(shown->id) == shown) {
        // The record to stop is the one the preview was started with, not the one for the present
        // status. A locked item was drawn as Unlocked. For the rest Selected is used: when
        // SelectItem moves from A to B, A's status is already Unlocked here, but its preview was
        // started as Selected.
        const ShopItemStatus shownStatus = shown->status();
        StopRendering(
            shown,
            shownStatus == ShopItemStatus::Locked ? ShopItemStatus::Unlocked : ShopItemStatus::Selected,
            SelectedItemPreviewRenderTexture.Get());
        if (shownStatus == ShopItemStatus::Locked)
            shown->UpdateUI();
        else if (useDifferentViewForSelectedItem)
            if (ShopItemUI* cell = shown->shopItemUi.Get())
                cell->AutoSetUIForState(ShopItemStatus::Unlocked, false);
    }
    const bool locked = item->status() == ShopItemStatus::Locked;
    // A locked item is previewed as it looks once owned, with its own 3D record.
    StartRendering(item, locked ? ShopItemStatus::Unlocked : item->status(), SelectedItemPreviewImage.Get(),
                   SelectedItemPreviewRenderTexture.Get(), false, SelectedItemPreviewAnimator.Get(),
                   SelectedItemNameText.Get(), SelectedItemNameDescription.Get(), locked);
    _previewingItem = item;
}

// Draws through the item's own cell, which knows how to fill the images and texts for a status. An
// item without a cell therefore draws nothing, which is why cells must be built before a preview
// is asked for.
void ShopController::StartRendering(ShopItem* item, ShopItemStatus itemStatus, Engine::Image* image,
                                    Engine::RawImage* rawImage, bool isCellView, Engine::Animator* animator2D,
                                    Engine::Text* nameText, Engine::Text* descriptionText, bool forceCreate) {
    if (rawImage) rawImage->SetEnabled(true);
    ShopItemUI* cell = item ? item->shopItemUi.Get() : nullptr;
    if (!cell) return;
    cell->SetUIForState(itemStatus, image, rawImage, false, isCellView, animator2D, nameText, descriptionText,
                        forceCreate);
}

void ShopController::StopRendering(ShopItem* item, ShopItemStatus itemStatus, Engine::RawImage* rawImage) {
    if (!item || !rawImage) return;
    // Only a record that exists can be drawing: stopping never makes one (nor its 3D object),
    // which also keeps cells disabled while the scene unloads from making a render manager.
    auto it = item->renderers.find(itemStatus);
    if (it != item->renderers.end() && it->second) it->second->RemoveRenderDisplay(RectOf(rawImage));
}

// Uses the item's present status, so call it before the status changes; otherwise name the old
// status with the other overload.
void ShopController::StopRendering(ShopItem* item, Engine::RawImage* rawImage) {
    if (item) StopRendering(item, item->status(), rawImage);
}

// Announces and saves only when Unlock reports success, so a refused request leaves no trace and
// gives false.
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

// Previews the item if the shop allows it, then tells listeners. Whether the item is really locked
// is left to the caller.
void ShopController::ClickedLocked(ShopItem* item) {
    if (!item) return;
    if (canPreviewLockedItems) SetSelectedPreviewItem(item, false);
    const std::string id = item->id;
    EventDispatcher::Trigger(LOCKED_SHOP_ITEM_CLICKED_NOTIFICATION, id);
    OnLockedItemClicked.Invoke(id);
}

// Refreshes the counter, and the cells too when asked. With 3 owned items out of 12 the counter
// reads "3/12". Listeners are told even when there is no counter text.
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

// Makes the category current, and ignores null. The name is set first because GetCurrentScrollView
// finds its view through it; set later, the page reported at the end would be that of the old
// category.
void ShopController::ShowCategory(const ShopCategory* category) {
    if (!category) return;
    activeCategory = category->name;
    // Goes through all the views, so the one shown before is switched off in the same pass.
    for (const ShopCategory& each : categories)
        if (CategoryScrollViewManager* view = each.instance.Get())
            view->gameObject()->SetActive(each.name == category->name);
    // A category without a selection passes null here, and the preview then keeps the item it was
    // showing.
    SetSelectedPreviewItem(GetSelectedItem(category), false);
    const Engine::PagedScrollView* scroll = GetCurrentScrollView();
    OnShopPageChangeEvent(scroll ? scroll->CurrentPage() : 0);
}

// The cast is needed because GetActiveCategory may fill in an empty `activeCategory`. Null means
// no active category, no built view or no scroll component.
Engine::PagedScrollView* ShopController::GetCurrentScrollView() const {
    const ShopCategory* active = const_cast<ShopController*>(this)->GetActiveCategory();
    CategoryScrollViewManager* view = active ? active->instance.Get() : nullptr;
    return view ? view->horizontalScrollSnap.Get() : nullptr;
}

const ShopPage* ShopController::GetCurrentPage() const {
    const ShopCategory* active = const_cast<ShopController*>(this)->GetActiveCategory();
    if (!active || active->pages.empty()) return nullptr;
    const Engine::PagedScrollView* scroll = GetCurrentScrollView();
    const int last = static_cast<int>(active->pages.size()) - 1;
    // Keeps the index inside the page list: with 3 pages the last index is 2, so a scroll position
    // of 5 gives page 2. Without a scroll view the first page is taken.
    const int page = std::clamp(scroll ? scroll->CurrentPage() : 0, 0, last);
    return &active->pages[static_cast<std::size_t>(page)];
}

// A category without pages and a page without a name both give DefaultPageName, so the title is
// not left blank for either.
std::string ShopController::GetCurrentPageName() const {
    const ShopPage* page = GetCurrentPage();
    return page && !page->name.empty() ? page->name : DefaultPageName;
}

void ShopController::OpenShop() {
    if (ShopViewCanvasReferencer* screen = shopViewCanvas.Get()) screen->OpenShopAnimated();
}

void ShopController::CloseShop() {
    if (ShopViewCanvasReferencer* screen = shopViewCanvas.Get()) screen->CloseShopAnimated();
}

// The page change is handed to a routine because the screen may not be active yet when OpenShop
// returns. Without MultiPages the shop just opens.
void ShopController::OpenShopOnPage(int page) {
    OpenShop();
    if (MultiPages) StartRoutine(DeferredPageChange(page));
}

// A null category still opens the shop and leaves the category as it was, and the page change then
// applies to that one. With `useCategories` off, both category and page are ignored.
void ShopController::OpenShopOnCategory(const ShopCategory* category, int page) {
    OpenShop();
    if (!useCategories) return;
    ShowCategory(category);
    StartRoutine(DeferredPageChange(page));
}

void ShopController::OpenShopOnCategory(int category, int page) {
    // A wrong index does not even open the shop, unlike an unknown name in the overload below,
    // which opens it on the current category.
    if (category < 0 || category >= static_cast<int>(categories.size())) return;
    OpenShopOnCategory(&categories[static_cast<std::size_t>(category)], page);
}

void ShopController::OpenShopOnCategory(std::string_view category, int page) {
    OpenShopOnCategory(GetCategory(category), page);
}

bool ShopController::ShopScreenShown() const {
    const ShopViewCanvasReferencer* screen = shopViewCanvas.Get();
    return screen && screen->gameObject()->activeInHierarchy();
}

// Runs on this component, so it ends with the shop; nothing else cancels it.
Engine::Routine ShopController::DeferredPageChange(int page) {
    while (!ShopScreenShown()) co_await Engine::WaitForSeconds{PageChangePollInterval};
    // A further pause once the screen is active, before the scroll view is asked to move.
    co_await Engine::WaitForSeconds{PageChangeSettleDelay};
    auto* registry = Services::ServicesManager::Instance();
    auto* executor = registry ? registry->GetService<Executor::MainThreadExecutor>() : nullptr;
    if (!executor) co_return;
    // Captures just the page number and looks the shop up again when it runs, since the shop may
    // be gone by then. The scroll view is also the one current at that moment, not at the time of
    // the request.
    executor->ExecuteInUpdate([page] {
        ShopController* shop = Existing();
        if (Engine::PagedScrollView* scroll = shop ? shop->GetCurrentScrollView() : nullptr)
            scroll->GoToScreen(page);
    });
}

// Makes sure the canvas is an object in the scene, searching for one if it is not, then copies its
// references. Without a canvas the shop's own references stay as they are.
void ShopController::UpdateRefs() {
    if (!Utils::SceneObjectExtensions::IsSceneObject(shopViewCanvas.Get())) {
        shopViewCanvas = nullptr;
        for (ShopViewCanvasReferencer* found : Engine::FindObjectsOfType<ShopViewCanvasReferencer>(true))
            if (Utils::SceneObjectExtensions::IsSceneObject(found)) {
                shopViewCanvas = found;
                break;
            }
    }
    ShopViewCanvasReferencer* screen = shopViewCanvas.Get();
    if (!screen) return;
    // Only empty references are filled from the screen, so one set on the shop itself wins over
    // the canvas.
    if (!NbItemsUnlockedText) NbItemsUnlockedText = screen->NbItemsUnlockedText;
    if (!SelectedItemNameText) SelectedItemNameText = screen->SelectedItemNameText;
    if (!SelectedItemNameDescription) SelectedItemNameDescription = screen->SelectedItemNameDescription;
    if (!SelectedItemPreviewImage) SelectedItemPreviewImage = screen->SelectedItemPreviewImage;
    if (!shopItemUi) shopItemUi = screen->shopItemUi;
    if (!SelectedItemPreviewAnimator) SelectedItemPreviewAnimator = screen->SelectedItemPreviewAnimator;
    if (!SelectedItemPreviewRenderTexture)
        SelectedItemPreviewRenderTexture = screen->SelectedItemPreviewRenderTexture;
}

// Rebuilds the views, pages and cells, or keeps the views when they still fit. Item records and
// the render manager are emptied together at the start, so neither side holds on to drawings of
// the other. Call UpdateRefs first: the build needs the screen and the cell template.
void ShopController::CreateItemsUI(bool force) {
    for (const auto& item : items)
        if (item) {
            item->renderers.clear();
            item->renderersOrder.clear();
            // Cells of the last build go at the frame's end; an item without a page keeps none.
            item->shopItemUi = nullptr;
        }
    if (ShopRendererController* manager = renderer3D()) manager->ClearAll();
    ShopViewCanvasReferencer* screen = shopViewCanvas.Get();
    // Views are kept for all categories or for none. If one category has 3 pages and its holder 2
    // children, every view is made again; so it is with `force` or without categories.
    bool keep = !force && !categories.empty();
    for (const ShopCategory& category : categories) {
        const CategoryScrollViewManager* view = category.instance.Get();
        const Engine::Transform* holder = view ? view->pagesHolder.Get() : nullptr;
        if (!holder || holder->childCount() != static_cast<int>(category.pages.size())) keep = false;
    }
    if (!keep) {
        // Reset before the views are made, because BuildCategory switches on just the view whose
        // name matches it.
        activeCategory = categories.empty() ? std::string() : categories.front().name;
        if (screen)
            for (Engine::Transform* child : screen->transform()->children())
                if (child->gameObject()->GetComponent<CategoryScrollViewManager>())
                    Engine::Object::Destroy(child->gameObject());
    }
    for (ShopCategory& category : categories) {
        if (!category.template_ || category.pages.empty()) {
            ShellLog::LogWarning(
                LogSource::Shop,
                "The category " + category.name + " has no scroll view template or no page: the build stops");
            // Leaving here also skips the dots, the cell sizing and the notification that the
            // cells are filled, so listeners never take a partial build for a finished one.
            return;
        }
        // A kept scroll view keeps its pages; only their cells are compared.
        if (!keep && !BuildCategory(category)) return;
        for (ShopPage& page : category.pages) BuildCells(category, page, force);
    }
    if (MultiPages) SetupPaginationDots();
    StartRoutine(AutoAdjustCellSizeRoutine());
    EventDispatcher::Trigger(SHOP_CELLS_FILLED_NOTIFICATION);
    OnShopCellsCreated.Invoke();
}

// Makes one category's scroll view and its pages, without cells. False tells CreateItemsUI to stop
// the whole build; what was made before the failure may remain on the screen.
bool ShopController::BuildCategory(ShopCategory& category) {
    ShopViewCanvasReferencer* screen = shopViewCanvas.Get();
    if (!screen) {
        ShellLog::LogWarning(LogSource::Shop, "No shop screen: the build stops");
        return false;
    }
    Engine::GameObject* made = Engine::Instantiate(*category.template_, screen->transform());
    CategoryScrollViewManager* view = made ? made->GetComponent<CategoryScrollViewManager>() : nullptr;
    if (!view) {
        ShellLog::LogError(LogSource::Shop, "The scroll view template of " + category.name +
                                                " has no CategoryScrollViewManager: the build stops");
        if (made) Engine::Object::Destroy(made);
        return false;
    }
    made->SetName(category.name + " Scrollview");
    made->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    made->transform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The view keeps the address of this entry in `categories`, so the vector must not grow or be
    // reordered while the view lives. The settings are handed over before CreateUI runs.
    view->category = &category;
    view->moveCategoryScrollViewDownIfCategoriesEnabled = moveCategoryScrollViewDownIfCategoriesEnabled;
    view->categoryScrollviewOffset = categoryScrollviewOffset;
    view->CreateUI();
    if (Engine::RectTransform* rect = RectOf(view)) {
        // Stretches the view over the full width, from the bottom up to the ScrollViewTopAnchor
        // fraction of the parent's height. The zero offsets put its edges exactly on the anchors.
        rect->SetAnchors({0.0f, 0.0f}, {1.0f, ScrollViewTopAnchor});
        rect->SetOffsetMin({0.0f, 0.0f});
        rect->SetOffsetMax({0.0f, 0.0f});
    }
    category.instance = view;
    made->SetActive(category.name == activeCategory);
    Engine::Transform* pagesHolder = view->pagesHolder.Get();
    if (!pagesHolder) {
        ShellLog::LogError(LogSource::Shop, "The scroll view of " + category.name + " has no pages holder");
        return false;
    }
    int n = 0;
    for (ShopPage& page : category.pages) {
        auto* holderRect = dynamic_cast<Engine::RectTransform*>(pagesHolder);
        const float w = holderRect ? holderRect->rect().width : 0.0f;
        Engine::GameObject* pageObject =
            page.template_ ? Engine::Instantiate(*page.template_, pagesHolder) : nullptr;
        if (!pageObject) {
            ShellLog::LogError(LogSource::Shop, "The page " + std::to_string(n) + " of " + category.name +
                                                    " has no template: the build stops");
            return false;
        }
        pageObject->SetName(page.name.empty() ? "Page " + std::to_string(n) : page.name);
        Engine::Transform* t = pageObject->transform();
        // Pages start two holder widths apart, counted from the template's own position: with a
        // width of 400, page 0 is moved by 0, page 1 by 800 and page 2 by 1600.
        t->SetLocalPosition(t->localPosition() + glm::vec3(2.0f * w * static_cast<float>(n), 0.0f, 0.0f));
        page.pageObject = pageObject;
        const ShopPageUIRefs* refs = pageObject->GetComponent<ShopPageUIRefs>();
        // A page without ShopPageUIRefs gets an empty holder, which BuildCells reports and then
        // leaves without cells.
        page.cellsHolder = refs ? refs->cellsHolder : Engine::Ref<Engine::Transform>();
        // Counts from 0 in list order; BuildCells compares it with each item's pageIndex, so
        // moving a page in the list changes which items it shows.
        page.index = n++;
    }
    return true;
}

// Fills one page with a cell for each item that belongs to it. A missing holder or template ends
// this page alone, and the build goes on with the next.
void ShopController::BuildCells(ShopCategory& category, ShopPage& page, bool force) {
    Engine::Transform* holder = page.cellsHolder.Get();
    if (!holder) {
        ShellLog::LogWarning(LogSource::Shop, "The page " + std::to_string(page.index) + " of " +
                                                  category.name + " has no cells holder: no cells");
        return;
    }
    std::vector<std::shared_ptr<ShopItem>> pageItems;
    for (const auto& item : items)
        if (item && (!MultiPages || (item->pageIndex == page.index && item->categoryName == category.name)))
            pageItems.push_back(item);
    if (!force && holder->childCount() == static_cast<int>(pageItems.size())) return;
    for (Engine::Transform* child : holder->children()) Engine::Object::Destroy(child->gameObject());
    if (!shopItemUi) {
        ShellLog::LogError(LogSource::Shop,
                           "No cell template: the page " + page.pageObject->name() + " stays empty");
        return;
    }
    Engine::Ref<ShopController> self(this);
    for (const auto& item : pageItems) {
        Engine::GameObject* made = Engine::Instantiate(*shopItemUi, holder);
        ShopItemUI* cell = made ? made->GetComponent<ShopItemUI>() : nullptr;
        if (!cell) {
            ShellLog::LogError(LogSource::Shop, "The cell template has no ShopItemUI");
            if (made) Engine::Object::Destroy(made);
            return;
        }
        made->SetName(item->id);
        cell->SetItem(item);
        item->shopItemUi = cell;
        // Ownership alone decides the status of a new cell. Selected comes from SelectItem, which
        // is why OnCreate restores the selections after the build.
        item->setStatus(item->IsUnlocked() ? ShopItemStatus::Unlocked : ShopItemStatus::Locked);
        // The cell's refresh in SetItem already handed its animator the item's cell controller.
        auto sequence = Sequences::Sequence::Create();
        // Runs a frame later, so it holds a reference and an id instead of raw pointers and stops
        // quietly if the shop or the item is gone. The record is enabled only if the screen is
        // showing at that time.
        sequence->AddFrameDelay(1).AddAction([self, id = item->id] {
            ShopController* shop = self.Get();
            ShopItem* found = shop ? shop->GetItem(id) : nullptr;
            if (!found) return;
            if (auto record = found->GetRendererFor(found->status(), glm::vec2(0.0f), false))
                record->Enable(shop->ShopScreenShown());
        });
        sequence->Run(0.0f);
        SaveItem(item.get());
    }
}

// Gives each category's pagination one dot per page. The first dot is kept as the model and the
// others are replaced: for 5 pages and 3 dots, two are destroyed and four copies added. A matching
// number is left alone, and a row with no dot is skipped.
void ShopController::SetupPaginationDots() {
    if (!MultiPages) return;
    for (const ShopCategory& category : categories) {
        const CategoryScrollViewManager* view = category.instance.Get();
        const Engine::PagedScrollView* scroll = view ? view->horizontalScrollSnap.Get() : nullptr;
        Engine::GameObject* pagination = scroll ? scroll->pagination.Get() : nullptr;
        if (!pagination) continue;
        const std::vector<Engine::Transform*> dots = pagination->transform()->children();
        if (dots.size() == category.pages.size()) continue;
        if (dots.empty()) continue;
        for (std::size_t i = 1; i < dots.size(); ++i) Engine::Object::Destroy(dots[i]->gameObject());
        const auto& dotTemplate = view->paginationDotTemplate;
        for (std::size_t i = 1; i < category.pages.size(); ++i) {
            Engine::GameObject* copy =
                dotTemplate ? Engine::Instantiate(*dotTemplate, pagination->transform()) : nullptr;
            Engine::Toggle* toggle = copy ? copy->GetComponent<Engine::Toggle>() : nullptr;
            if (!toggle) {
                ShellLog::LogWarning(LogSource::Shop,
                                     "No pagination dot template with a toggle for " + category.name);
                break;
            }
            // Set without notifying, so that building the dots does not act like a user's choice.
            // They are not interactable: they show the page but do not change it.
            toggle->SetIsOnWithoutNotify(false);
            toggle->SetInteractable(false);
        }
        // The first dot starts switched on, as the scroll starts on the first page.
        if (Engine::Toggle* model = dots.front()->gameObject()->GetComponent<Engine::Toggle>()) {
            model->SetIsOnWithoutNotify(true);
            model->SetInteractable(false);
        }
    }
}

void ShopController::AutoAdjustCellSize() {
    ShopViewCanvasReferencer* screen = shopViewCanvas.Get();
    if (!screen) return;
    for (Tools::AdjustGridLayoutCellSize* grid :
         screen->GetComponentsInChildren<Tools::AdjustGridLayoutCellSize>(true))
        grid->UpdateCellSize();
}

Engine::Routine ShopController::AutoAdjustCellSizeRoutine() {
    // Waits a frame so that the old pages and cells, which are destroyed at the frame's end, are
    // gone before the grids are measured.
    co_await Engine::WaitForNextFrame{};
    AutoAdjustCellSize();
}

void ShopController::ShowCategory(int id) {
    if (id < 0 || id >= static_cast<int>(categories.size())) return;
    ShowCategory(&categories[static_cast<std::size_t>(id)]);
}

void ShopController::ShowCategory(std::string_view name) {
    ShowCategory(GetCategory(name));
}

// Counts the items that report themselves as newly unlocked; ResetNewItems clears the stored
// marks.
int ShopController::GetNbNewItems() const {
    int count = 0;
    for (const auto& item : items) count += item && item->IsNewlyUnlocked() ? 1 : 0;
    return count;
}

// Deletes each item's stored mark and hides the badge on its cell, if it has one. Without a store
// nothing is changed, badges included.
void ShopController::ResetNewItems() {
    DataCacheNS::DataCacheLocal* store = GenericShopItem::Store();
    if (!store) return;
    for (const auto& item : items) {
        if (!item) continue;
        store->DeleteKey(GenericShopItem::NewItemKeyPrefix + item->id);
        if (ShopItemUI* cell = item->shopItemUi.Get())
            if (Engine::GameObject* badge = cell->notificationUIImage.Get()) badge->SetActive(false);
    }
}

// Unlocks without notifications, then rebuilds with `force`, since the number of cells has not
// changed and an unforced build would take the pages as up to date.
void ShopController::UnlockAllItems() {
    for (const auto& item : items)
        if (item) item->Unlock(false);
    UpdateRefs();
    CreateItemsUI(true);
    UpdateShopUI();
}

void ShopController::LockAllItems() {
    for (const auto& item : items)
        if (item) item->Lock();
    UpdateRefs();
    CreateItemsUI(true);
    UpdateShopUI();
}

// Sets the shop up in a fixed order. Selections come after the build because the preview is drawn
// through an item's cell, and OnShopInitialized comes last, when cells and selections are in
// place.
void ShopController::OnCreate() {
    SceneSingleton::OnCreate();
    // Render managers outlive scene loads: drop the one an earlier game scene left, with every
    // 3D object it held. renderer3D treats it as gone from now on.
    if (ShopRendererController* stale = renderer3D()) Engine::Object::Destroy(stale->gameObject());
    _renderer3D = nullptr;
    _isInitialized = false;
    // Every stored key of an item ends with its id.
    std::erase_if(items, [](const auto& item) { return !item || item->id.empty(); });
    UpdateRefs();
    CreateItemsUI(true);
    GetActiveCategory();
    RestoreSelections();
    _isInitialized = true;
    OnShopInitialized.Invoke();
}

// Gives each category without a selection its stored one. With nothing stored, or with the id of
// an item that is no longer in the list, the category gets its default item instead.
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

// Sets the active view's title to the current page name each time. The refresh of the whole shop
// is skipped while `_firstEnable` is set and runs on later enables.
void ShopController::OnEnable() {
    if (const ShopCategory* active = GetActiveCategory())
        if (CategoryScrollViewManager* view = active->instance.Get())
            if (Engine::Text* title = view->pageTitleText.Get()) title->SetText(GetCurrentPageName());
    if (_firstEnable) {
        _firstEnable = false;
        return;
    }
    UpdateShopUI();
}

// The types used by the shop's fields, such as the items and categories, are registered before the
// shop itself. The check at the top makes repeated calls harmless.
void ShopController::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<ShopController>()) return;
    ShopItem::RegisterType(registry);
    ShopCategory::RegisterType(registry);
    ShopItemUI::RegisterType(registry);
    ShopItemUIButtonBridge::RegisterType(registry);
    ShopViewCanvasReferencer::RegisterType(registry);
    CategoryScrollViewManager::RegisterType(registry);
    ShopPageUIRefs::RegisterType(registry);
    ShopCategoryToggleButton::RegisterType(registry);
    SubShopCategoryToggleButton::RegisterType(registry);
    ShopColorPaletteScriptable::RegisterType(registry);
    auto type =
        registry.Class<ShopController>("Zarvex.Shop.ShopController")
            .Component()
            .Field("shopViewCanvas", &ShopController::shopViewCanvas)
            .Field("NbItemsUnlockedText", &ShopController::NbItemsUnlockedText)
            .Field("SelectedItemNameText", &ShopController::SelectedItemNameText)
            .Field("SelectedItemNameDescription", &ShopController::SelectedItemNameDescription)
            .Field("SelectedItemPreviewImage", &ShopController::SelectedItemPreviewImage)
            .Field("SelectedItemPreviewAnimator", &ShopController::SelectedItemPreviewAnimator)
            .Field("SelectedItemPreviewRenderTexture", &ShopController::SelectedItemPreviewRenderTexture)
            .Field("shopItemUi", &ShopController::shopItemUi)
            .Field("moveCategoryScrollViewDownIfCategoriesEnabled",
                   &ShopController::moveCategoryScrollViewDownIfCategoriesEnabled)
            .Field("categoryScrollviewOffset", &ShopController::categoryScrollviewOffset)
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
            .Field("OnShopPageChange", &ShopController::OnShopPageChange)
            .Method("OpenShop", &ShopController::OpenShop)
            .Method("CloseShop", &ShopController::CloseShop);
    type.AddableComponent();
}

}  // namespace Zarvex::Shop
