/*
 * Drives the shop screen in a running world and checks what it builds and how it behaves over
 * time: category views, pages, cells, tabs, opening on a category or item, scrolling to a cell,
 * previews and the menu button. Most tests call Start, some with an edit to the shop's JSON
 * document, and then work through the `shop` controller. Changes made to items after the start
 * reach the screen when CreateItemsUI builds the cells again. Delays are tested by running the
 * world to just before and just after the moment something should happen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/event/EventDispatcher.h"
#include "foundation/event/ListenerRef.h"
#include "foundation/utils/ShellRectTransformExtensions.h"
#include "game/ports/IMenuEvents.h"
#include "meta/shop/CategoryScrollViewManager.h"
#include "meta/shop/ShopCategoryToggleButton.h"
#include "meta/shop/ShopColorPaletteScriptable.h"
#include "meta/shop/ShopItemUI.h"
#include "meta/shop/ShopPageOrganizer.h"
#include "meta/shop/ShopViewCanvasReferencer.h"
#include "meta/shop/SubShopCategoryToggleButton.h"
#include "tests/meta/ShopWorld.h"

using namespace Zarvex::Shop;
using Tests::Shop;
using Zarvex::Services::DevTools::Event::EventDispatcher;

namespace {

// Returns a reference into the document, so callers edit the category in place before the shop is
// built from it. The categories are read from the first component of the object with the id
// "shop"; objects without an id read as empty and are passed over. An unknown name throws, so that
// a test cannot go on with an unedited document.
Engine::OrderedJson& CategoryOf(Engine::OrderedJson& document, const std::string& name) {
    for (auto& object : document["objects"])
        if (object.value("id", "") == "shop")
            for (auto& category : object["components"][0]["fields"]["categories"])
                if (category["name"] == name) return category;
    throw std::runtime_error("no category " + name);
}

// Two unnamed pages for the category.
void TwoUnnamedPages(Engine::OrderedJson& document, const std::string& category) {
    // A page holds nothing but its template here. Lacking a name, the pages appear as "Page 0" and
    // "Page 1", and the shop reports their name as "Items".
    const Engine::OrderedJson page = {{"template", {{"template", "Shop/Page"}}}};
    // Replaces the whole list, including the named page the category was authored with.
    CategoryOf(document, category)["pages"] = Engine::OrderedJson::array({page, page});
}

// Searches inactive objects as well, since the menu test must find the shop button on a stage
// where it is hidden. Gives the first match, or null when there is none.
Engine::Button* ButtonNamed(std::string_view name) {
    for (Engine::Button* button : Engine::FindObjectsOfType<Engine::Button>(true))
        if (button->gameObject()->name() == name) return button;
    return nullptr;
}

// Stands in for the game's menus and keeps the names in call order. Each name is copied into a
// string, because a string_view does not own its text.
class RecordingMenus : public Game::Ports::IMenuEvents {
public:
    void OpenMenu(std::string_view menu) override { opened.emplace_back(menu); }
    std::vector<std::string> opened;
};

// Lists the direct children in sibling order. Objects waiting for destruction are left out, so
// cells replaced by a rebuild do not show up beside the new ones. A null parent gives an empty
// list.
std::vector<std::string> ChildNames(const Engine::Transform* parent) {
    std::vector<std::string> names;
    if (parent)
        for (const Engine::Transform* child : parent->children())
            if (!child->gameObject()->IsDestroyPending()) names.push_back(child->gameObject()->name());
    return names;
}

// Base fixture for the screen tests. It counts the notifications the shop sends when its cells are
// filled, which tells a finished build from one that stopped half-way.
class ShopScreen : public Shop {
protected:
    void SetUp() override {
        Shop::SetUp();
        // Registered before any test calls Start, so the notification of the very first build is
        // counted too.
        EventDispatcher::Register(ShopController::SHOP_CELLS_FILLED_NOTIFICATION, listener,
                                  [this](const std::any&) { ++cellsFilled; });
    }
    void TearDown() override {
        // The registered callback captures this fixture, so it has to be gone before the fixture
        // is.
        EventDispatcher::Clear();
        Shop::TearDown();
    }
    // Dereferences the lookup directly; the name must be one the shop has.
    const ShopCategory& Category(const char* name) { return *shop->GetCategory(name); }

    std::shared_ptr<Zarvex::Services::DevTools::Event::ListenerRef> listener =
        std::make_shared<Zarvex::Services::DevTools::Event::ListenerRef>();
    // Goes up by one for each completed build: 1 after Start, 2 after a further CreateItemsUI, and
    // still 0 when the build was stopped.
    int cellsFilled = 0;
};

TEST_F(ShopScreen, TheGameSceneBuildsAScrollViewPerCategoryWithItsTabsAndOneCellPerItem) {
    Start();
    // A failed ASSERT inside Start returns from Start only, not from the test. Without this check
    // the test would go on and use a shop that may not be there.
    ASSERT_FALSE(HasFatalFailure());
    ShopViewCanvasReferencer* screen = shop->shopViewCanvas.Get();
    ASSERT_TRUE(screen);
    // The controller took the screen's references.
    EXPECT_EQ(shop->NbItemsUnlockedText.Get(), screen->NbItemsUnlockedText.Get());
    EXPECT_EQ(shop->SelectedItemPreviewRenderTexture.Get(), screen->SelectedItemPreviewRenderTexture.Get());
    EXPECT_EQ(shop->shopItemUi, screen->shopItemUi);
    // The total is the sum of the cell lists below: 3 skins, 5 trails and 3 tags make 11, of which
    // 3 are unlocked at the start.
    EXPECT_EQ(shop->NbItemsUnlockedText->text(), "3/11");
    EXPECT_EQ(cellsFilled, 1);

    const struct {
        const char* category;
        std::vector<std::string> cells;
    } categories[] = {
        {"Skins", {"skin_a", "skin_b", "skin_c"}},
        {"Trails", {"trail_sparkle", "trail_embers", "trail_comet", "trail_bubbles", "trail_feathers"}},
        {"Tags", {"tag_star", "tag_bolt", "tag_wave"}},
    };
    // Lets at least one frame pass, because the top offset checked below is only set a frame after
    // the build.
    RunSeconds(0.1f);
    for (std::size_t i = 0; i < std::size(categories); ++i) {
        const auto& c = categories[i];
        SCOPED_TRACE(c.category);
        CategoryScrollViewManager* view = Category(c.category).instance.Get();
        ASSERT_TRUE(view);
        EXPECT_EQ(view->gameObject()->name(), std::string(c.category) + " Scrollview");
        EXPECT_EQ(view->transform()->parent(), screen->transform());
        EXPECT_EQ(view->gameObject()->activeSelf(), i == 0);  // the first category is on screen
        auto* rect = dynamic_cast<Engine::RectTransform*>(view->transform());
        EXPECT_EQ(rect->anchorMin(), glm::vec2(0.0f, 0.0f));
        // The view takes the lower 68 percent of its parent. With the offset of -55 at the top, a
        // parent 1000 high would leave a view of 680 - 55 = 625.
        EXPECT_EQ(rect->anchorMax(), glm::vec2(1.0f, 0.68f));
        EXPECT_EQ(rect->offsetMin(), glm::vec2(0.0f, 0.0f));
        // A frame later the top edge leaves room for the tab row.
        EXPECT_EQ(rect->offsetMax(), glm::vec2(0.0f, -55.0f));

        const ShopPage& page = Category(c.category).pages.front();
        EXPECT_EQ(page.pageObject->name(), c.category);  // the authored page name
        // The comparison covers the order as well: cells follow the order of the items in the
        // category.
        EXPECT_EQ(ChildNames(page.cellsHolder.Get()), c.cells);
        for (const std::string& id : c.cells) {
            ShopItem* item = shop->GetItem(id);
            ASSERT_TRUE(item->shopItemUi) << id;
            // The link has to hold both ways: the item knows its cell and the cell knows its item.
            EXPECT_EQ(item->shopItemUi->item(), item);
            EXPECT_EQ(item->shopItemUi->gameObject()->transform()->parent(), page.cellsHolder.Get());
        }

        // One tab per category, this view's own marked.
        const Engine::Transform* tabs = view->togglesHolder.Get();
        // Every view carries its own row of tabs, so three categories make nine tabs in all, and
        // the tab that differs in colour is at another place in each view.
        ASSERT_EQ(tabs->childCount(), 3);
        for (int t = 0; t < 3; ++t) {
            auto* tab = tabs->GetChild(t)->gameObject()->GetComponent<ShopCategoryToggleButton>();
            ASSERT_TRUE(tab);
            EXPECT_EQ(tab->index, t);
            EXPECT_EQ(tab->LogoImg->color,
                      t == static_cast<int>(i) ? tab->LogoSelectedMat : tab->LogoNotSelectedMat);
        }
        EXPECT_TRUE(view->togglesBG->activeSelf());
    }
}

TEST_F(ShopScreen, UnnamedPagesLieTwoWidthsApartAndAnItemWithoutItsPageHasNoCell) {
    Start({}, [](Engine::OrderedJson& document) { TwoUnnamedPages(document, "Skins"); });
    ASSERT_FALSE(HasFatalFailure());
    // Page numbers are changed after the start, so the cells already built stay where they are
    // until the CreateItemsUI call below.
    shop->GetItem("skin_c")->pageIndex = 1;
    shop->GetItem("skin_b")->pageIndex = 4;  // the category has no such page
    shop->CreateItemsUI(true);
    EXPECT_EQ(cellsFilled, 2);

    const ShopCategory& skins = Category("Skins");
    CategoryScrollViewManager* view = skins.instance.Get();
    ASSERT_TRUE(view);
    // Pages without a name are numbered from 0 in list order.
    EXPECT_EQ(ChildNames(view->pagesHolder.Get()), (std::vector<std::string>{"Page 0", "Page 1"}));
    const float w = dynamic_cast<Engine::RectTransform*>(view->pagesHolder.Get())->rect().width;
    ASSERT_GT(w, 0.0f);
    // Measured against the width of the pages' holder: if that is 1000, the second page starts
    // 2000 to the right of the first.
    EXPECT_FLOAT_EQ(skins.pages[1].pageObject->transform()->localPosition().x -
                        skins.pages[0].pageObject->transform()->localPosition().x,
                    2.0f * w);
    EXPECT_EQ(skins.pages[1].index, 1);
    EXPECT_EQ(ChildNames(skins.pages[0].cellsHolder.Get()), (std::vector<std::string>{"skin_a"}));
    EXPECT_EQ(ChildNames(skins.pages[1].cellsHolder.Get()), (std::vector<std::string>{"skin_c"}));
    // With two pages the valid numbers are 0 and 1. An item on page 4 is left out; it is not moved
    // to the last page.
    EXPECT_FALSE(shop->GetItem("skin_b")->shopItemUi);
    // Still owned and selectable without a cell.
    ASSERT_TRUE(shop->UnlockItem(std::string_view("skin_b"), false));
    EXPECT_TRUE(shop->SelectItem(std::string_view("skin_b")));

    // One dot per page: the template's dot stays first and on, none can be tapped.
    const Engine::Transform* dots = view->horizontalScrollSnap->pagination->transform();
    // Counted through ChildNames, so dots that are about to be destroyed are not taken for pages.
    ASSERT_EQ(ChildNames(dots).size(), 2u);
    for (int d = 0; d < 2; ++d) {
        const auto* toggle = dots->GetChild(d)->gameObject()->GetComponent<Engine::Toggle>();
        EXPECT_EQ(toggle->isOn(), d == 0);
        EXPECT_FALSE(toggle->interactable());
    }
    // Tags still has its single authored page, and so a single dot.
    EXPECT_EQ(ChildNames(Category("Tags").instance->horizontalScrollSnap->pagination->transform()).size(),
              1u);
}

TEST_F(ShopScreen, ACategoryWithoutATemplateStopsTheBuild) {
    // Trails is the middle one of the three categories, so the test can tell what was built before
    // the stop from what would have come after it.
    Start({}, [](Engine::OrderedJson& document) { CategoryOf(document, "Trails").erase("template"); });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Category("Skins").instance);
    EXPECT_FALSE(Category("Trails").instance);
    // Tags has a template of its own but comes after Trails, so it is never reached.
    EXPECT_FALSE(Category("Tags").instance);
    EXPECT_TRUE(shop->GetItem("skin_b")->shopItemUi);
    EXPECT_FALSE(shop->GetItem("tag_star")->shopItemUi);
    // The notification belongs to a build that ran to its end; a stopped one does not send it.
    EXPECT_EQ(cellsFilled, 0);
    // The selections are restored all the same.
    EXPECT_EQ(Selected("Tags"), "tag_star");
}

TEST_F(ShopScreen, OpeningOnACategoryShowsItAndTurnsThePageOnceTheScreenHasSettled) {
    Start({}, [](Engine::OrderedJson& document) { TwoUnnamedPages(document, "Tags"); });
    ASSERT_FALSE(HasFatalFailure());
    ShopViewCanvasReferencer* screen = shop->shopViewCanvas.Get();
    int opened = 0, closed = 0;
    std::vector<int> pages;
    // The listeners are added after Start, so the counts cover only what the test itself sets off.
    shop->OnOpenShop.AddListener([&] { ++opened; });
    shop->OnCloseShop.AddListener([&] { ++closed; });
    shop->OnShopPageChange.AddListener([&](int page) { pages.push_back(page); });

    shop->OpenShopOnCategory(std::string_view("Tags"), 1);
    EXPECT_TRUE(screen->gameObject()->activeSelf());
    // Opening is reported within the call, before any frame has run.
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(shop->GetActiveCategory()->name, "Tags");
    EXPECT_FALSE(Category("Skins").instance->gameObject()->activeSelf());
    EXPECT_TRUE(Category("Tags").instance->gameObject()->activeSelf());
    // The large preview shows the category's selected item.
    EXPECT_EQ(shop->previewingItem(), shop->GetItem("tag_star"));
    EXPECT_EQ(shop->SelectedItemNameText->text(), shop->GetItem("tag_star")->itemName);
    EXPECT_EQ(shop->GetCurrentPageName(), "Items");  // unnamed pages

    // The game's shop turns the page half a second after its screen shows.
    RunSeconds(0.4f);
    // 0.4 s after opening, the half second is not over. The next step brings the total to 0.7 s,
    // by which time the page must have turned.
    EXPECT_EQ(shop->GetCurrentScrollView()->CurrentPage(), 0);
    RunSeconds(0.3f);
    EXPECT_EQ(shop->GetCurrentScrollView()->CurrentPage(), 1);
    EXPECT_EQ(shop->GetCurrentPage(), &Category("Tags").pages[1]);
    // Only the last reported page matters here; earlier reports on the way to it are allowed.
    EXPECT_EQ(pages.back(), 1);

    // A tab click shows its category; the shop screen closes through its own close step.
    Category("Tags")
        .instance->togglesHolder->GetChild(1)
        ->gameObject()
        ->GetComponent<ShopCategoryToggleButton>()
        ->OnClick();
    EXPECT_EQ(shop->GetActiveCategory()->name, "Trails");
    EXPECT_EQ(shop->GetCurrentPageName(), "Trails");
    EXPECT_EQ(shop->previewingItem(), shop->GetItem("trail_sparkle"));
    shop->CloseShop();
    screen->CloseShop();
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    // Both close calls together raise the close event just once.
    EXPECT_EQ(closed, 1);

    // Without categories switching, the shop only opens.
    shop->useCategories = false;
    // Skins is asked for, yet Trails stays active. The open event is still raised, which makes the
    // second one.
    shop->OpenShopOnCategory(std::string_view("Skins"), 0);
    EXPECT_EQ(shop->GetActiveCategory()->name, "Trails");
    EXPECT_EQ(opened, 2);
}

// The Trails category on two shipped pages: sparkle alone on the first, the other four on the
// second, so the second page's fourth cell (feathers) starts a second row.
void TrailsOnTwoPages(Engine::OrderedJson& document) {
    // This makes the two pages only. The four items are moved to the second one by
    // StartOnTwoPages, once the shop exists.
    TwoUnnamedPages(document, "Trails");
}

// Adds a landscape screen and a Trails category on two pages, so that reaching the feathers cell
// takes a page turn and then a scroll down within that page.
class OpenOnItem : public ShopScreen {
protected:
    void SetUp() override {
        ShopScreen::SetUp();
        // A landscape screen: the page's view is shorter than its two rows of cells.
        Engine::Screen::SetResolution(1920, 1080, 96.0f);
    }
    void TearDown() override {
        ShopScreen::TearDown();
        // The resolution is shared by the whole process, so the portrait size is put back for the
        // tests that follow.
        Engine::Screen::SetResolution(1080, 1920, 320.0f);
    }
    // Starts the shop and rebuilds it with four trails on the second page. It returns early when
    // Start failed, and callers must check HasFatalFailure themselves before using the shop.
    void StartOnTwoPages() {
        Start({}, TrailsOnTwoPages);
        if (HasFatalFailure()) return;
        for (const char* id : {"trail_embers", "trail_comet", "trail_bubbles", "trail_feathers"})
            shop->GetItem(id)->pageIndex = 1;
        // The items get their new page numbers after the first build, so the cells have to be made
        // again.
        shop->CreateItemsUI(true);
        // The views settle their top edge a frame after a build, so one frame passes before a test
        // reads positions.
        Engine::EngineLoop::RunFrame();
    }
    // The second page's own scroll view, and the feathers cell in it.
    Engine::ScrollRect* SecondPageScroll() {
        // Uses at(), which throws when there is no second page. A page without an object, or
        // without a scroll view inside it, gives null; one test relies on that after destroying
        // the scroll view.
        const ShopPage& page = Category("Trails").pages.at(1);
        return page.pageObject ? page.pageObject->GetComponentInChildren<Engine::ScrollRect>(true) : nullptr;
    }
    // Fetches the cell anew on each call, since a rebuild replaces it. The item must have a cell
    // at that moment.
    Engine::RectTransform* Feathers() { return shop->GetItem("trail_feathers")->shopItemUi->rectTransform(); }
    bool FullyVisible(Engine::RectTransform* rect) {
        return Zarvex::Utils::ShellRectTransformExtensions::IsFullyVisible(rect);
    }
};

TEST_F(OpenOnItem, ASecondPageItemShowsItsCategoryTurnsThePageAfterHalfASecondAndScrollsItsCellIntoView) {
    StartOnTwoPages();
    ASSERT_FALSE(HasFatalFailure());
    Engine::ScrollRect* inner = SecondPageScroll();
    ASSERT_TRUE(inner);
    EXPECT_EQ(shop->GetItem("trail_feathers")->shopItemUi->transform()->parent(),
              inner->content->transform());
    // A vertical position of 1 is the top of the content, and smaller values lie further down.
    EXPECT_FLOAT_EQ(inner->normalizedPosition().y, 1.0f);  // the top row shows
    int opened = 0;
    shop->OnOpenShop.AddListener([&] { ++opened; });

    // Neither an unknown id nor an item outside the shop opens anything.
    shop->OpenShopOnItem(std::string_view("no_such_item"));
    // It has the id of a real item but is not the shop's own object, so a matching id alone must
    // not be enough to open the shop.
    SubShopItem stranger;
    stranger.id = "trail_feathers";
    shop->OpenShopOnItem(&stranger);
    EXPECT_EQ(opened, 0);

    shop->OpenShopOnItem(std::string_view("trail_feathers"));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(shop->GetActiveCategory()->name, "Trails");
    RunSeconds(0.02f);
    EXPECT_FALSE(FullyVisible(Feathers()));  // on the page off to the right, in the row below the view
    // Brings the time since opening to 0.42 s, still short of the half second. The 0.15 s below
    // make it 0.57 s, just past it.
    RunSeconds(0.4f);
    EXPECT_EQ(shop->GetCurrentScrollView()->CurrentPage(), 0);
    RunSeconds(0.15f);
    EXPECT_EQ(shop->GetCurrentScrollView()->CurrentPage(), 1);
    // Ends about 3.57 s after opening. The scroll starts with the page turn at 0.5 s and would
    // give up 3.5 s later, at about 4.0 s, so the cell must have been reached by then.
    RunSeconds(3.0f);
    EXPECT_TRUE(FullyVisible(Feathers()));
    EXPECT_LT(inner->normalizedPosition().y, 1.0f);  // scrolled down to it, and stayed there

    // An item whose category is unknown opens on the first category, on its page.
    shop->GetItem("trail_feathers")->categoryName = "Elsewhere";
    shop->OpenShopOnItem(std::string_view("trail_feathers"));
    EXPECT_EQ(shop->GetActiveCategory()->name, shop->categories.front().name);
}

TEST_F(OpenOnItem, ACellThatNeverFitsOnScreenIsScrolledForThreeAndAHalfSecondsThenTheViewGoesBack) {
    StartOnTwoPages();
    ASSERT_FALSE(HasFatalFailure());
    Engine::ScrollRect* inner = SecondPageScroll();
    ASSERT_TRUE(inner);
    // Cells taller than the screen can never be fully shown.
    inner->content->GetComponent<Engine::GridLayoutGroup>()->cellSize.y = 1500.0f;
    Engine::EngineLoop::RunFrame();
    shop->OpenShopOnItem(std::string_view("trail_feathers"));
    RunSeconds(1.0f);
    EXPECT_LT(inner->normalizedPosition().y, 1.0f);
    // The total is now 3.8 s. With the page turned at 0.5 s, the scroll has run for 3.3 s and must
    // not have given up yet.
    RunSeconds(2.8f);  // 3.3 s into the scroll
    EXPECT_LT(inner->normalizedPosition().y, 1.0f);
    // At 4.2 s the scroll has passed its limit of 3.5 s by 0.2 s, so the view must be back at the
    // top, where it started.
    RunSeconds(0.4f);
    EXPECT_FLOAT_EQ(inner->normalizedPosition().y, 1.0f);
    EXPECT_FALSE(FullyVisible(Feathers()));
}

TEST_F(OpenOnItem, APageWithoutAnInnerScrollViewTurnsAndNothingScrolls) {
    StartOnTwoPages();
    ASSERT_FALSE(HasFatalFailure());
    Engine::ScrollRect* inner = SecondPageScroll();
    ASSERT_TRUE(inner);
    // The content is remembered first, because it can no longer be asked for once the scroll view
    // is destroyed.
    Engine::RectTransform* cells = inner->content.Get();
    // Takes effect at once, so the check on the next line needs no frame in between. Only the
    // component is destroyed; the cells stay on the page.
    Engine::Object::DestroyImmediate(inner);
    ASSERT_FALSE(SecondPageScroll());
    const glm::vec2 at = cells->anchoredPosition();
    shop->OpenShopOnItem(std::string_view("trail_feathers"));
    // Far beyond the page turn at half a second, so any scrolling that followed it would show in
    // the cells' position.
    RunSeconds(4.0f);
    EXPECT_EQ(shop->GetCurrentScrollView()->CurrentPage(), 1);
    EXPECT_EQ(cells->anchoredPosition(), at);
    EXPECT_FALSE(FullyVisible(Feathers()));
}

// Press at `from`, move there in ten frames, release.
void Drag(glm::vec2 from, glm::vec2 to) {
    Engine::Input::QueuePointerDown(from);
    // Dividing by 10.0f keeps the fraction; an integer division would hold the pointer at the
    // start until the last step. From x = 100 to x = 500, step 3 lands on 220.
    for (int i = 1; i <= 10; ++i) Engine::Input::QueuePointerMove(from + (to - from) * (i / 10.0f));
    Engine::Input::QueuePointerUp(to);
    // One press, ten moves and one release make twelve queued events, and twelve frames are run
    // for them.
    for (int i = 0; i < 12; ++i) Engine::EngineLoop::RunFrame();
}

TEST_F(OpenOnItem, ADragAcrossTheCellsTurnsThePageAndOneAlongThemScrollsThePage) {
    StartOnTwoPages();
    ASSERT_FALSE(HasFatalFailure());
    shop->OpenShopOnCategory(std::string_view("Trails"), 1);
    // Leaves time for the page turn at half a second and for the page to come to rest, since the
    // cell's place on screen is read next.
    RunSeconds(2.0f);
    Engine::PagedScrollView* pager = shop->GetCurrentScrollView();
    ASSERT_EQ(pager->CurrentPage(), 1);
    Engine::ScrollRect* inner = SecondPageScroll();
    const Engine::Rect cell = shop->GetItem("trail_embers")->shopItemUi->rectTransform()->WorldRect();
    const glm::vec2 middle(cell.x + cell.width / 2.0f, cell.y + cell.height / 2.0f);

    // Up along the page: its own view scrolls, the page stays.
    Drag(middle, middle + glm::vec2(0.0f, 200.0f));
    RunSeconds(1.0f);
    // Dragging upwards pulls the content up with it, which brings lower rows into view and takes
    // the position below 1.
    EXPECT_LT(inner->normalizedPosition().y, 1.0f);
    EXPECT_EQ(pager->CurrentPage(), 1);
    // Rightwards across it: back to the first page.
    const Engine::Rect moved = shop->GetItem("trail_embers")->shopItemUi->rectTransform()->WorldRect();
    const glm::vec2 now(moved.x + moved.width / 2.0f, moved.y + moved.height / 2.0f);
    // The path is 400 across and only 10 up, so it counts as a sideways drag although it is not
    // quite level.
    Drag(now, now + glm::vec2(400.0f, 10.0f));
    RunSeconds(1.0f);
    EXPECT_EQ(pager->CurrentPage(), 0);
}

TEST_F(ShopScreen, APageOrganiserSortsTheCellsIntoOneContainerPerTownType) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    // Category hands out a const reference, and the test needs to change the page, so the const is
    // cast away.
    ShopPage& page = const_cast<ShopCategory&>(Category("Trails")).pages[0];
    // The component must be on the page object before the cells are built, as the build is what
    // sorts them into its containers.
    auto* organizer = page.pageObject->AddComponent<ShopPageOrganizer>();
    // The page's own holder serves as the first container; the two made below become the second
    // and third.
    organizer->contents.emplace_back(page.cellsHolder.Get());
    for (const char* name : {"Second", "Third"}) {
        Engine::GameObject* container = Engine::GameObject::Create(name);
        container->transform()->SetParent(page.pageObject->transform());
        organizer->contents.emplace_back(container->transform());
    }
    shop->GetSubShopItem("trail_comet")->TownType = Game::TownType::Rewarded;  // 0: stays in the first
    // Three containers have the indexes 0 to 2, so a value of 7 is held to 2. The organizer is
    // read again after this call, so the build has to keep the page object it sits on.
    shop->CreateItemsUI(false);  // trail_feathers is Coins (7): past the last, so the third
    EXPECT_EQ(ChildNames(organizer->contents[0].Get()), (std::vector<std::string>{"trail_comet"}));
    EXPECT_EQ(ChildNames(organizer->contents[1].Get()),
              (std::vector<std::string>{"trail_sparkle", "trail_embers"}));
    EXPECT_EQ(ChildNames(organizer->contents[2].Get()),
              (std::vector<std::string>{"trail_bubbles", "trail_feathers"}));
}

// A scroll view half-way down a tall content, and a cell that is not in it: the cell stays where it is
// whatever the view does.
struct ScrollFixture {
    Engine::ScrollRect* scroll = nullptr;
    Engine::RectTransform* cell = nullptr;
};

// Builds the view and the cell side by side under the canvas. The second argument is the cell's
// height above the middle of the screen in pixels, negative for below.
ScrollFixture MakeScroll(Engine::Transform* canvas, float cellYFromMiddle) {
    ScrollFixture made;
    Engine::GameObject* view = Engine::GameObject::Create("View");
    auto* viewRect = view->AddComponent<Engine::RectTransform>();
    viewRect->SetParent(canvas, false);
    viewRect->SetSizeDelta({400.0f, 400.0f});
    Engine::GameObject* content = Engine::GameObject::Create("Content");
    auto* contentRect = content->AddComponent<Engine::RectTransform>();
    contentRect->SetParent(viewRect, false);
    // A content of 4000 in a view of 400 leaves 3600 to scroll. The half-way position is therefore
    // 1800 from either end, with room to move both up and down.
    contentRect->SetSizeDelta({400.0f, 4000.0f});
    made.scroll = view->AddComponent<Engine::ScrollRect>();
    made.scroll->content = contentRect;
    // Set after the content is assigned, since the position is a share of what that content leaves
    // to scroll.
    made.scroll->SetNormalizedPosition({0.0f, 0.5f});
    Engine::GameObject* cell = Engine::GameObject::Create("Cell");
    made.cell = cell->AddComponent<Engine::RectTransform>();
    made.cell->SetParent(canvas, false);
    made.cell->SetSizeDelta({10.0f, 10.0f});
    made.cell->SetPosition({static_cast<float>(Engine::Screen::width()) / 2.0f,
                            static_cast<float>(Engine::Screen::height()) / 2.0f + cellYFromMiddle, 0.0f});
    return made;
}

TEST_F(ShopScreen, TheScrollToACellStopsOnceItIsInViewAndGivesUpAfterThreeAndAHalfSeconds) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    // The fixtures are placed on the shop's canvas, so the screen is opened first to have it
    // active.
    shop->OpenShop();
    Engine::Transform* canvas = shop->shopViewCanvas->transform();

    // On screen already: nothing moves.
    ScrollFixture shown = MakeScroll(canvas, 0.0f);
    ASSERT_TRUE(Zarvex::Utils::ShellRectTransformExtensions::IsFullyVisible(shown.cell));
    // The view stands at 0.5, not at an end, so a wrong move in either direction would show.
    shop->ScrollTo(shown.scroll, shown.cell);
    RunSeconds(0.2f);
    EXPECT_FLOAT_EQ(shown.scroll->normalizedPosition().y, 0.5f);

    // Never fully in view (taller than the screen): up for a cell centred less than 100 px below the
    // middle, down past that; back where it was after 3.5 s.
    struct Case {
        float cellY;
        float sign;
    };
    for (Case c : {Case{-50.0f, 1.0f}, Case{-150.0f, -1.0f}}) {
        SCOPED_TRACE(c.cellY);
        ScrollFixture never = MakeScroll(canvas, c.cellY);
        // At four times the screen's height the cell can never fit, which keeps the scroll running
        // up to its time limit.
        never.cell->SetSizeDelta({10.0f, static_cast<float>(Engine::Screen::height()) * 4.0f});
        ASSERT_FALSE(Zarvex::Utils::ShellRectTransformExtensions::IsFullyVisible(never.cell));
        shop->ScrollTo(never.scroll, never.cell);
        // Two frames are enough to show the direction, while the full distance does not matter.
        Engine::EngineLoop::RunFrame();
        Engine::EngineLoop::RunFrame();
        // Multiplying by the sign turns both directions into one check: a move from 0.5 to 0.6
        // gives 0.1 * 1, and one from 0.5 to 0.4 gives -0.1 * -1, both above zero.
        EXPECT_GT((never.scroll->normalizedPosition().y - 0.5f) * c.sign, 0.0f);
        // Still under 3.5 s with the two frames before it. The next 0.4 s bring the total to a
        // little over 3.6 s, past the limit.
        RunSeconds(3.2f);
        EXPECT_NE(never.scroll->normalizedPosition().y, 0.5f);
        RunSeconds(0.4f);
        // The view returns to the 0.5 it started from, not to the top of its content.
        EXPECT_FLOAT_EQ(never.scroll->normalizedPosition().y, 0.5f);
    }
}

TEST_F(ShopScreen, OtherScreensDrawAnItemThroughItsCellAndLockedItemsArePreviewedAsOwned) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    ShopItem* skin = shop->GetItem("skin_b");
    auto* canvas = Engine::GameObject::CreateWith<Engine::RectTransform>("Popup");
    auto* rawObject = Engine::GameObject::CreateWith<Engine::RectTransform>("Render");
    rawObject->transform()->SetParent(canvas->transform(), false);
    auto* raw = rawObject->AddComponent<Engine::RawImage>();
    // Switched off beforehand, so the check after StartRendering proves that the call enables it.
    raw->SetEnabled(false);
    auto* title = Engine::GameObject::Create("Title")->AddComponent<Engine::Text>();

    shop->StartRendering(skin, ShopItemStatus::Unlocked, nullptr, raw, false, nullptr, title, nullptr, false);
    EXPECT_TRUE(raw->enabled());
    EXPECT_EQ(title->text(), skin->itemName);
    // An item keeps one record per status it has been drawn in, and at() throws if this status has
    // none.
    auto record = skin->renderers.at(ShopItemStatus::Unlocked);
    ASSERT_TRUE(record && record->renderTexture());
    EXPECT_EQ(raw->texture, record->renderTexture()->ColorTexture());
    EXPECT_EQ(raw->color.a, 1.0f);
    // Compared with the count before the stop, not with a fixed number, as other images may be
    // showing the same record.
    const int displays = record->DisplayCount();
    shop->StopRendering(skin, ShopItemStatus::Unlocked, raw);
    EXPECT_EQ(record->DisplayCount(), displays - 1);
    // An item without a cell cannot be drawn.
    skin->shopItemUi = nullptr;
    // Clears the picture left by the first drawing; otherwise the old texture would be mistaken
    // for a new one.
    raw->texture = nullptr;
    shop->StartRendering(skin, ShopItemStatus::Unlocked, nullptr, raw, false, nullptr, nullptr, nullptr,
                         false);
    EXPECT_EQ(raw->texture, nullptr);

    // A tapped locked item takes the large preview in its owned look, on a record of its own.
    shop->CreateItemsUI(true);
    shop->canPreviewLockedItems = true;
    skin->OnClick();
    EXPECT_EQ(shop->previewingItem(), skin);
    EXPECT_EQ(shop->SelectedItemNameText->text(), skin->itemName);
    auto preview = skin->renderers.at(ShopItemStatus::Unlocked);
    auto cellLook = skin->renderers.at(ShopItemStatus::Locked);
    // The cell goes on showing the locked look while the preview shows the owned one, so the two
    // must not share an object.
    EXPECT_NE(preview->rootObject(), cellLook->rootObject());
    // Tapping the worn item brings it back.
    shop->GetItem("skin_a")->OnClick();
    EXPECT_EQ(shop->previewingItem(), shop->GetItem("skin_a"));
}

TEST_F(ShopScreen, AScreenShownBeforeTheShopHasStartedWaitsForItToRedraw) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    int refreshes = 0;
    shop->OnShopUIUpdate.AddListener([&] { ++refreshes; });
    // The shop has already started here, so the flag is taken back to recreate a screen that opens
    // too early.
    shop->SetIsInitialized(false);
    shop->OpenShop();
    RunSeconds(0.5f);
    EXPECT_EQ(refreshes, 0);
    shop->SetIsInitialized(true);
    RunSeconds(0.2f);
    // Exactly one refresh: the time spent waiting must not pile up further ones.
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(shop->previewingItem(), shop->GetItem("skin_a"));
}

// The menu's shop button is there from the third stage on, usable once the clock is ready; it
// opens the screen, which reports the menu, and the screen's back button hides it again.
TEST_F(ShopScreen, TheMenuShopButtonOpensTheScreenFromTheThirdStageAndItsBackButtonClosesIt) {
    RecordingMenus menus;
    Game::Ports::IMenuEvents::SetProvider([&]() -> Game::Ports::IMenuEvents* { return &menus; });
    // Takes the provider away on every way out of the test, including a failed ASSERT. It is
    // declared after `menus` and so destroyed before it, which means the provider never refers to
    // a recorder that is gone.
    struct Guard {
        ~Guard() { Game::Ports::IMenuEvents::SetProvider(nullptr); }
    } guard;

    // Stages count from 0, so stage 2 is the third one.
    const struct {
        int stage;
        bool shown;
    } stages[] = {{1, false}, {2, true}};
    for (const auto& c : stages) {
        SCOPED_TRACE(c.stage);
        StartRace(c.stage, 7, {"Zarvex.Executor.MainThreadExecutor", Tests::Hub, Tests::ShopAds});
        // StartRace does not go through Start, so the fixture's pointer is set to this world's
        // shop by hand.
        shop = SubShopController::Instance();
        ASSERT_TRUE(shop);
        RunSeconds(0.1f);
        Engine::Button* open = ButtonNamed("ShopButton");
        ASSERT_TRUE(open);
        EXPECT_EQ(open->gameObject()->activeInHierarchy(), c.shown);
        if (!c.shown) {
            // Each stage needs a fresh world. The calls name FlowWorld directly and so leave out
            // the steps that ShopScreen adds to both.
            FlowWorld::TearDown();
            FlowWorld::SetUp();
            continue;
        }
        // No clock answers here: the button waits for it, and is made usable as its answer would.
        EXPECT_FALSE(open->interactable());
        // Pressing a button that is not interactable must have no effect, so the screen stays
        // hidden.
        open->Press();
        EXPECT_FALSE(shop->shopViewCanvas->gameObject()->activeSelf());
        open->SetInteractable(true);

        int opened = 0, closed = 0;
        shop->OnOpenShop.AddListener([&] { ++opened; });
        shop->OnCloseShop.AddListener([&] { ++closed; });
        ShopViewCanvasReferencer* screen = shop->shopViewCanvas.Get();
        ASSERT_TRUE(screen);
        EXPECT_FALSE(screen->gameObject()->activeSelf());
        open->Press();
        EXPECT_TRUE(screen->gameObject()->activeSelf());
        EXPECT_EQ(opened, 1);
        // The whole list is compared, so a second report of the menu would fail as well.
        EXPECT_EQ(menus.opened, std::vector<std::string>{"Shop"});
        RunSeconds(0.2f);

        Engine::Transform* backObject = screen->transform()->Find("CloseButton");
        ASSERT_TRUE(backObject);
        auto* back = backObject->gameObject()->GetComponent<Engine::Button>();
        ASSERT_TRUE(back);
        back->Press();
        EXPECT_FALSE(screen->gameObject()->activeSelf());
        EXPECT_EQ(closed, 1);
    }
}

TEST_F(ShopScreen, TheGameTabsOfUnselectedCategoriesSitLowerThanTheSelectedOne) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    Engine::GameObject* holder = Engine::GameObject::Create("Tab");
    auto* holderRect = holder->AddComponent<Engine::RectTransform>();
    auto* tab = holder->AddComponent<SubShopCategoryToggleButton>();
    // Returns the image and hands its rect out through the reference, so the test can set and read
    // the offsets directly.
    auto makeImage = [&](const char* name, Engine::RectTransform*& rect) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        rect = object->AddComponent<Engine::RectTransform>();
        rect->SetParent(holderRect, false);
        return object->AddComponent<Engine::Image>();
    };
    Engine::RectTransform* border = nullptr;
    Engine::RectTransform* logo = nullptr;
    tab->BorderImg = makeImage("Border", border);
    tab->LogoImg = makeImage("Logo", logo);
    border->SetOffsetMin({3.0f, 4.0f});
    border->SetOffsetMax({-3.0f, -4.0f});
    logo->SetOffsetMin({5.0f, 6.0f});

    tab->UpdateSelected();  // the template's place is kept
    EXPECT_EQ(border->offsetMin(), glm::vec2(3.0f, 4.0f));
    EXPECT_EQ(border->offsetMax(), glm::vec2(-3.0f, -4.0f));
    EXPECT_EQ(logo->offsetMin(), glm::vec2(5.0f, 6.0f));
    tab->UpdateNotSelected();
    // Only the heights change. The border's lower edge goes from 4 to -20 and its upper one from
    // -4 to -20, shifts of 24 and 16, while x stays at 3 and -3.
    EXPECT_EQ(border->offsetMin(), glm::vec2(3.0f, -20.0f));
    EXPECT_EQ(border->offsetMax(), glm::vec2(-3.0f, -20.0f));
    EXPECT_EQ(logo->offsetMin(), glm::vec2(5.0f, 10.0f));

    // Index 2 is Tags, the last category; the click has to move the shop there from the first one.
    tab->index = 2;
    tab->OnClick();
    EXPECT_EQ(shop->GetActiveCategory(), shop->GetCategory("Tags"));
    tab->index = 9;  // outside the list: nothing
    tab->OnClick();
    EXPECT_EQ(shop->GetActiveCategory(), shop->GetCategory("Tags"));
}

TEST(ShopColorPalette, APaletteShortOfItsSeventeenMaterialsIsEmptied) {
    // 16 is one material short and 17 is the full set, so the two runs lie on either side of the
    // limit.
    for (const std::size_t count : {std::size_t{16}, std::size_t{17}}) {
        SCOPED_TRACE(count);
        ShopColorPaletteScriptable palette;
        for (std::size_t i = 0; i < count; ++i) {
            palette.materials.push_back(std::make_shared<Engine::Material>());
            // Names are added in step with the materials, as both lists have to keep the same
            // length.
            palette.materialNames.emplace_back(ShopColorPaletteScriptable::MaterialNames[i]);
        }
        palette.OnValidate();
        EXPECT_EQ(palette.materials.size(), count == 17 ? 17u : 0u);
        // Both lists are emptied together; names must not be left behind without their materials.
        EXPECT_EQ(palette.materialNames.size(), palette.materials.size());
    }
}

}  // namespace
