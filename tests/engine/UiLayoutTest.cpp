/*
 * Checks the rectangles that grid, row and column layouts give their children, and the size a
 * fitter gives its own object. A test builds a panel of known size, fills it with children,
 * triggers a layout and compares the results with sums worked out by hand. The layout comes either
 * from a forced rebuild, which takes effect at once, or from running a frame, which shows that
 * changes are picked up unasked.
 */
#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "tests/engine/UiFixture.h"

using namespace Engine;

class UiLayoutTest : public UiFixture {
protected:
    // The children are all placed at (0, 0) because the layout under test is expected to move
    // them. List order is creation order, which the layouts follow when they hand out places.
    std::vector<RectTransform*> Children(RectTransform* parent, int n, glm::vec2 size = {50, 50}) {
        std::vector<RectTransform*> list;
        for (int i = 0; i < n; ++i) list.push_back(MakeRect("c" + std::to_string(i), parent, size, {0, 0}));
        return list;
    }
};

TEST_F(UiLayoutTest, GridFillsRowsFromTheTopLeft) {
    auto* panel = MakeRect("grid", root(), {900, 900}, {540, 960});  // spans 90..990, 510..1410
    auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->cellSize = {150, 300};
    grid->spacing = {10, 20};
    grid->padding.left = 5;
    grid->padding.top = 7;
    auto cells = Children(panel, 7);
    cells[2]->gameObject()->SetActive(false);  // inactive children take no cell
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    EXPECT_EQ(grid->CellCounts(), glm::ivec2(3, 2));
    // Left is 90 + 5 = 95 and the top is 1410 - 7 = 1403. Columns step by 150 + 10 = 160 and rows
    // by 300 + 20 = 320, so cells[3] takes the third place at 415 in place of the inactive
    // cells[2].
    EXPECT_EQ(cells[0]->WorldRect(), Rect(95, 1403 - 300, 150, 300));
    EXPECT_EQ(cells[1]->WorldRect(), Rect(255, 1103, 150, 300));
    EXPECT_EQ(cells[3]->WorldRect(), Rect(415, 1103, 150, 300));
    EXPECT_EQ(cells[4]->WorldRect(), Rect(95, 1103 - 320, 150, 300));
}

TEST_F(UiLayoutTest, GridRebuildsByItselfWhenChildrenChange) {
    auto* panel = MakeRect("grid", root(), {400, 400}, {540, 960});
    auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 100};  // flexible: 4 columns fit
    auto cells = Children(panel, 5);
    EngineLoop::RunFrame();
    EXPECT_EQ(grid->CellCounts(), glm::ivec2(4, 2));
    // The panel spans x 340 to 740 and y 760 to 1160. Four cells fill the first row at y 1060, so
    // the fifth starts the next row at 960.
    EXPECT_EQ(cells[4]->WorldRect(), Rect(340, 960, 100, 100));  // second row
    MakeRect("late", panel, {10, 10}, {0, 0});
    cells[0]->gameObject()->SetActive(false);
    EngineLoop::RunFrame();
    EXPECT_EQ(cells[1]->WorldRect(), Rect(340, 1060, 100, 100));  // moved up into the first cell
}

TEST_F(UiLayoutTest, RowSharesSurplusByFlexibleWeight) {
    auto* row = MakeRect("row", root(), {1000, 100}, {540, 960});  // spans 40..1040
    auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 20;
    // Turned off so that the surplus goes by flexible weight alone; the first child has no weight
    // and keeps its 200.
    h->childForceExpandWidth = false;
    auto kids = Children(row, 3);
    auto* fixed = kids[0]->gameObject()->AddComponent<LayoutElement>();
    fixed->preferredWidth = 200;
    auto* one = kids[1]->gameObject()->AddComponent<LayoutElement>();
    one->preferredWidth = 100;
    one->flexibleWidth = 1;
    auto* three = kids[2]->gameObject()->AddComponent<LayoutElement>();
    three->preferredWidth = 100;
    three->flexibleWidth = 3;
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // 1000 - 40 spacing - 400 preferred = 560 surplus: 140 and 420.
    EXPECT_EQ(kids[0]->WorldRect(), Rect(40, 910, 200, 100));
    // Starts at 40 + 200 + 20 = 260 and is 100 + 140 = 240 wide. The next child starts at 260 +
    // 240 + 20 = 520 and ends at 1040, the row's right edge.
    EXPECT_EQ(kids[1]->WorldRect(), Rect(260, 910, 240, 100));
    EXPECT_EQ(kids[2]->WorldRect(), Rect(520, 910, 520, 100));
}

TEST_F(UiLayoutTest, ShortColumnShrinksTowardsMinimumAndFitterSizesToContent) {
    auto* column = MakeRect("col", root(), {200, 300}, {540, 960});
    auto* v = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->childForceExpandHeight = false;
    auto kids = Children(column, 2);
    for (auto* k : kids) {
        auto* e = k->gameObject()->AddComponent<LayoutElement>();
        e->minHeight = 100;
        e->preferredHeight = 200;
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    // The column's 300 lies halfway between the two totals, so each child gets 100 + 0.5 * (200 -
    // 100) = 150.
    EXPECT_FLOAT_EQ(kids[0]->rect().height, 150.0f);  // halfway from 200 of minimum to 400 preferred
    EXPECT_FLOAT_EQ(kids[0]->rect().width, 200.0f);   // force-expanded across

    auto* fitter = column->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    v->padding.top = 10;
    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    // Two preferred heights of 200 plus the top padding of 10 make 410. With that room the
    // children no longer shrink.
    EXPECT_FLOAT_EQ(column->rect().height, 410.0f);
    EXPECT_FLOAT_EQ(kids[1]->rect().height, 200.0f);
}
