#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine {
class GameObject;
class PagedScrollView;
class RectTransform;
class Template;
class Text;
class Transform;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Shop {

struct ShopCategory;
class ShopCategoryToggleButton;

// At the root of a category's scroll-view template: the category's pages side by side in a
// paged scroll view, the page title, and the row of category tabs with its own tab marked.
class CategoryScrollViewManager : public Engine::Component {
public:
    Engine::Ref<Engine::Text> pageTitleText;
    Engine::Ref<Engine::Transform> pagesHolder;
    Engine::Ref<Engine::PagedScrollView> horizontalScrollSnap;
    Engine::Ref<Engine::GameObject> togglesBG;
    Engine::Ref<Engine::Transform> togglesHolder;
    std::shared_ptr<const Engine::Template> toggleButtonTemplate;
    bool moveCategoryScrollViewDownIfCategoriesEnabled = true;
    float categoryScrollviewOffset = 55.0f;
    std::vector<Engine::Ref<ShopCategoryToggleButton>> toggleButtonsInstances;
    // Set by the shop when it makes the view; the shop's own record.
    const ShopCategory* category = nullptr;
    Engine::Ref<Engine::RectTransform> content;
    // One pagination dot: the shop adds a copy per page beyond the first.
    std::shared_ptr<const Engine::Template> paginationDotTemplate;

    // Builds the tab row: one tab per category of the shop, this view's own marked.
    void CreateUI();
    // The page change handler the template binds: the active view's title, then the shop's event.
    void UpdateShopPageName(int pageIndex);
    // The view's close control.
    void CloseShop();
    // One frame later, the rectangle's top edge moves down by the offset.
    Engine::Routine MoveScrollview(Engine::Ref<Engine::RectTransform> rectTransform);

    // Keeps the content at the view's full height, moving only sideways.
    void Update() override;

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    bool _pageChangeHooked = false;
};

}  // namespace Zarvex::Shop
