/*
 * Checks a paged view and a plain scroll view, from the first layout through drags to the place
 * where the content comes to rest. The tests drag, tap or call the component, then run enough
 * frames for the movement to end before they measure. Page number, content offset, pagination dots
 * and reported events are compared with one another, since they must agree once the view is still.
 * The last test uses the plain interface fixture and builds its own scroll view with a scrollbar.
 */
#include <gtest/gtest.h>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/UiFixture.h"

using namespace Engine;

// A full-width pager of three pages, each a grid of four cells, with three pagination dots.
class PagerTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        auto* view = MakeImage("pager", {1080, 1000}, {540, 960});
        view->gameObject()->AddComponent<RectMask2D>();
        // Content, pages and cells start with placeholder sizes; the pager and the grids give them
        // their real ones during the frames at the end of SetUp.
        content = MakeRect("content", view, {0, 0}, {0, 0});
        for (int p = 0; p < 3; ++p) {
            auto* page = MakeRect("page" + std::to_string(p), content, {0, 0}, {0, 0});
            auto* grid = page->gameObject()->AddComponent<GridLayoutGroup>();
            grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
            grid->constraintCount = 2;
            grid->cellSize = {500, 480};
            grid->childAlignment = TextAnchor::UpperCenter;
            for (int c = 0; c < 4; ++c) cells.push_back(MakeImage("cell", {10, 10}, {0, 0}, page));
        }
        // The strip spans x 390 to 690, so the dots are centred at x 440, 540 and 640 on the
        // canvas.
        auto* dots = MakeRect("dots", root(), {300, 50}, {540, 300});
        for (int i = 0; i < 3; ++i)
            MakeImage("dot", {50, 50}, {50.0f + 100.0f * i, 25}, dots)->gameObject()->AddComponent<Toggle>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->content = content;
        pager = view->gameObject()->AddComponent<PagedScrollView>();
        pager->pagination = dots->gameObject();
        pager->OnPageChanged.AddListener([this](int page) { events.push_back(page); });
        // Lets the layout settle before a test measures. No page event may come from this, since
        // the tests compare the whole event list.
        EngineLoop::RunFrames(2);
    }
    // Dots are children of the pagination object in page order, so child i stands for page i and
    // must carry a Toggle.
    bool DotOn(int i) const {
        return pager->pagination->transform()->GetChild(i)->gameObject()->GetComponent<Toggle>()->isOn();
    }

    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    PagedScrollView* pager = nullptr;
    // Cells of all pages in one list, four to a page, so cells[4] is the first cell of page 1.
    std::vector<RectTransform*> cells;
    std::vector<int> events;
};

TEST_F(PagerTest, PagesSitSideBySideWithTheirGrids) {
    EXPECT_EQ(pager->PageCount(), 3);
    EXPECT_EQ(pager->CurrentPage(), 0);
    EXPECT_EQ(content->rect().width, 3240.0f);
    // Two columns of 500 leave 80 of the 1080 width, so the centred grid starts at 40. The view's
    // top is at 1460, which puts the first row at 1460 - 480 = 980. Page 1 adds a page width: 1080
    // + 40 = 1120.
    EXPECT_EQ(cells[0]->WorldRect(), Rect(40, 980, 500, 480));    // page 0, first cell
    EXPECT_EQ(cells[4]->WorldRect(), Rect(1120, 980, 500, 480));  // page 1 lies right of the screen
    EXPECT_TRUE(DotOn(0));
}

TEST_F(PagerTest, LeftwardDragLandsOnTheNextPageWithOneEvent) {
    Drag({900, 960}, {600, 960});
    EngineLoop::RunFrames(120);
    EXPECT_EQ(pager->CurrentPage(), 1);
    EXPECT_EQ(events, std::vector<int>{1});
    EXPECT_FALSE(pager->IsMoving());
    // Page n rests at -1080 * n, so page 1 brings its first cell to where page 0 had its own.
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -1080.0f);
    EXPECT_EQ(cells[4]->WorldRect(), Rect(40, 980, 500, 480));
    EXPECT_TRUE(DotOn(1));
    EXPECT_FALSE(DotOn(0));
}

TEST_F(PagerTest, ShortDragSnapsBackWithoutEvent) {
    // A move of 40 on a page 1080 wide is too short to turn the page.
    Drag({600, 960}, {560, 960});
    EngineLoop::RunFrames(120);
    EXPECT_EQ(pager->CurrentPage(), 0);
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0.0f);
}

TEST_F(PagerTest, RightwardDragOnTheFirstPageStaysThere) {
    Drag({300, 960}, {900, 960});
    EngineLoop::RunFrames(120);
    EXPECT_EQ(pager->CurrentPage(), 0);
    EXPECT_TRUE(events.empty());
    EXPECT_NEAR(content->anchoredPosition().x, 0.0f, 0.01f);
}

TEST_F(PagerTest, DotsAndCodeGoToPages) {
    Tap({640, 300});  // the third dot
    EngineLoop::RunFrames(120);
    EXPECT_EQ(pager->CurrentPage(), 2);
    // Pages run from 0 to 2. The refused call leaves page 2 current and reports nothing, so the
    // step back ends on page 1 and the events are 2, then 1.
    pager->GoToScreen(7);  // refused
    pager->PreviousScreen();
    EngineLoop::RunFrames(120);
    EXPECT_EQ(events, (std::vector<int>{2, 1}));
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -1080.0f);
}

TEST_F(UiFixture, ScrollViewSpringsBackAndDrivesItsScrollbar) {
    auto* view = MakeImage("view", {1080, 1000}, {540, 960});
    auto* content = MakeRect("content", view, {1080, 3000}, {0, 0});
    // Anchors on the view's top edge with a pivot at the top make an anchored y of 0 mean
    // "scrolled to the top". The size is set again after the anchors because a width delta of 0
    // now means as wide as the view.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1.0f});
    content->SetSizeDelta({0, 3000});
    content->SetAnchoredPosition({0, 0});
    auto* barRt = MakeImage("bar", {20, 1000}, {1070, 500}, view);
    auto* handle = MakeImage("handle", {0, 0}, {0, 0}, barRt);
    auto* bar = barRt->gameObject()->AddComponent<Scrollbar>();
    bar->direction = Scrollbar::Direction::BottomToTop;
    bar->handleRect = handle;
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    scroll->verticalScrollbar = bar;
    EngineLoop::RunFrame();

    // Pulled down past the top, it returns to the top.
    Drag({540, 900}, {540, 500});
    EngineLoop::RunFrames(180);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.01f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
    EXPECT_NEAR(bar->value(), 1.0f, 1e-4f);
    // The view shows 1000 of 3000 units, so the handle takes a third of the bar.
    EXPECT_NEAR(bar->size, 1.0f / 3.0f, 1e-4f);

    // The bar moves the content: the bottom shows at 0.
    bar->SetValue(0.0f);
    EngineLoop::RunFrame();
    // The content can travel 3000 - 1000 = 2000 units, and a bar value of 0 is the far end of
    // that. The handle then sits on the bar's lower edge.
    EXPECT_NEAR(content->anchoredPosition().y, 2000.0f, 0.01f);
    EXPECT_NEAR(handle->WorldRect().y, barRt->WorldRect().y, 0.01f);
}
