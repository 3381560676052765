/*
 * Builds the tab row of a category's view, holds the scrolled content at full height and passes
 * page changes and the close tap on to the shop. CreateUI takes the categories from the shop
 * controller and can run again: the page listener is added once, and old tabs are destroyed before
 * new ones are made. Page changes lead to UpdateShopPageName, which titles the active category's
 * view, not necessarily this one. The category pointer has to be set before CreateUI, which
 * compares it to find the tab to mark.
 */
#include "meta/shop/CategoryScrollViewManager.h"

#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/sequences/Sequence.h"
#include "foundation/shell/ShellLog.h"
#include "meta/shop/ShopCategoryToggleButton.h"
#include "meta/shop/SubShopController.h"

namespace Zarvex::Shop {

void CategoryScrollViewManager::CreateUI() {
    // Content bindings carry no page number, so the page change is followed from here.
    if (Engine::PagedScrollView* pager = horizontalScrollSnap.Get(); pager && !_pageChangeHooked) {
        // Nothing clears this flag, so repeated calls leave one listener; a second would raise the
        // shop's page event twice per change. While the pager is missing the flag stays false, and
        // a later call can still hook it.
        _pageChangeHooked = true;
        // The listener holds a Ref instead of the raw pointer, so a page change that outlives this
        // view does nothing.
        Engine::Ref<CategoryScrollViewManager> self(this);
        pager->OnPageChanged.AddListener([self](int page) {
            if (CategoryScrollViewManager* view = self.Get()) view->UpdateShopPageName(page);
        });
    }
    Engine::GameObject* background = togglesBG.Get();
    if (!background) return;
    ShopController* shop = ShopController::Existing();
    // This decides only whether the row shows; the tabs below are built for any non-empty category
    // list, even when useCategories is false.
    background->SetActive(shop && shop->useCategories);
    if (!shop || shop->categories.empty()) return;
    if (moveCategoryScrollViewDownIfCategoriesEnabled) {
        Engine::Ref<Engine::RectTransform> rect(dynamic_cast<Engine::RectTransform*>(transform()));
        const float offset = categoryScrollviewOffset;
        auto sequence = Sequences::Sequence::Create();
        // The offset is an absolute value: with the default 55 the top becomes -55, and a second
        // run leaves it at -55 rather than -110. The action captures the rectangle's Ref and a
        // copy of the offset, so it needs nothing from this view a frame later.
        sequence->AddFrameDelay(1).AddAction([rect, offset] {
            if (Engine::RectTransform* r = rect.Get()) r->SetOffsetMax({r->offsetMax().x, -offset});
        });
        sequence->Run(0.0f);
    }
    Engine::Transform* holder = togglesHolder.Get();
    if (!holder) return;
    // Clearing comes before the template check, so a view without a tab template ends with an
    // empty row.
    for (Engine::Transform* child : holder->children()) Engine::Object::Destroy(child->gameObject());
    if (!toggleButtonTemplate) {
        Shell::ShellLog::LogWarning(Shell::LogSource::Shop,
                                    gameObject()->name() + " has no tab button template");
        return;
    }
    for (std::size_t i = 0; i < shop->categories.size(); ++i) {
        Engine::GameObject* made = Engine::Instantiate(*toggleButtonTemplate, holder);
        auto* button = made ? made->GetComponent<ShopCategoryToggleButton>() : nullptr;
        if (!button) continue;
        if (Engine::Image* logo = button->LogoImg.Get())
            logo->sprite = shop->categories[i].toggleButtonSprite;
        button->index = static_cast<int>(i);
        // Compared by address: the pointer must be to the shop's own element, as an equal copy
        // would leave every tab unmarked.
        button->UpdateUI(&shop->categories[i] == category);
    }
}

// The page number goes only to the shop's event, which is raised even when there is no active view
// or title to update.
void CategoryScrollViewManager::UpdateShopPageName(int pageIndex) {
    ShopController* shop = ShopController::Existing();
    if (!shop) return;
    if (const ShopCategory* active = shop->GetActiveCategory())
        if (CategoryScrollViewManager* view = active->instance.Get())
            if (Engine::Text* title = view->pageTitleText.Get()) title->SetText(shop->GetCurrentPageName());
    shop->OnShopPageChangeEvent(pageIndex);
}

void CategoryScrollViewManager::CloseShop() {
    if (SubShopController* shop = SubShopController::Instance()) shop->CloseShop();
}

// Unlike the step queued in CreateUI, this reads the offset after the wait, so a value changed in
// that frame is the one used.
Engine::Routine CategoryScrollViewManager::MoveScrollview(Engine::Ref<Engine::RectTransform> rectTransform) {
    co_await Engine::WaitForNextFrame{};
    if (Engine::RectTransform* r = rectTransform.Get())
        r->SetOffsetMax({r->offsetMax().x, -categoryScrollviewOffset});
}

void CategoryScrollViewManager::Update() {
    Engine::RectTransform* rect = content.Get();
    if (!rect) return;
    // The x parts are written back unchanged, so sideways scrolling survives, and a rectangle
    // already at zero is not touched.
    if (rect->offsetMin().y != 0.0f) rect->SetOffsetMin({rect->offsetMin().x, 0.0f});
    if (rect->offsetMax().y != 0.0f) rect->SetOffsetMax({rect->offsetMax().x, 0.0f});
}

void CategoryScrollViewManager::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<CategoryScrollViewManager>()) return;
    auto type = registry.Class<CategoryScrollViewManager>("Zarvex.Shop.CategoryScrollViewManager")
                    .Component()
                    .Field("pageTitleText", &CategoryScrollViewManager::pageTitleText)
                    .Field("pagesHolder", &CategoryScrollViewManager::pagesHolder)
                    .Field("horizontalScrollSnap", &CategoryScrollViewManager::horizontalScrollSnap)
                    .Field("togglesBG", &CategoryScrollViewManager::togglesBG)
                    .Field("togglesHolder", &CategoryScrollViewManager::togglesHolder)
                    .Field("toggleButtonTemplate", &CategoryScrollViewManager::toggleButtonTemplate)
                    .Field("moveCategoryScrollViewDownIfCategoriesEnabled",
                           &CategoryScrollViewManager::moveCategoryScrollViewDownIfCategoriesEnabled)
                    .Field("categoryScrollviewOffset", &CategoryScrollViewManager::categoryScrollviewOffset)
                    .Field("content", &CategoryScrollViewManager::content)
                    .Field("paginationDotTemplate", &CategoryScrollViewManager::paginationDotTemplate)
                    .Method("CloseShop", &CategoryScrollViewManager::CloseShop);
    type.AddableComponent();
}

}  // namespace Zarvex::Shop
