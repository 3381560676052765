/*
 * Checks that the fitter scales a grid's cells to the panel while keeping their proportions. Each
 * test builds a panel with MakeGrid(), sets the constraint and cell size, adds the fitter and runs
 * a frame before reading the result. The factor for an axis is the panel's length less the gaps,
 * divided by the length of the unscaled cells.
 */
#include <gtest/gtest.h>

#include "engine/ui/GridLayoutGroup.h"
#include "foundation/tools/AdjustGridLayoutCellSize.h"
#include "tests/engine/UiFixture.h"

using namespace Engine;
using Zarvex::Tools::AdjustGridLayoutCellSize;

class AdjustGridLayoutCellSizeTest : public UiFixture {
protected:
    // Each call replaces panel but appends to cells, so a test that builds several grids has to
    // clear the list between them.
    GridLayoutGroup* MakeGrid(glm::vec2 size, int children) {
        panel = MakeRect("grid", root(), size, {540, 960});
        auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
        for (int i = 0; i < children; ++i) cells.push_back(MakeRect("cell", panel, {10, 10}, {0, 0}));
        return grid;
    }
    RectTransform* panel = nullptr;
    std::vector<RectTransform*> cells;
};

TEST_F(AdjustGridLayoutCellSizeTest, ThreeColumnsOfSevenFillANineHundredSquare) {
    auto* grid = MakeGrid({900, 900}, 7);
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->cellSize = {100, 200};  // rows = 3: fx = 3, fy = 1.5
    panel->gameObject()->AddComponent<AdjustGridLayoutCellSize>();
    EngineLoop::RunFrame();
    // The smaller factor, 1.5, wins: 100 x 200 becomes 150 x 300. Three rows then fill the height
    // of 900, while three columns take 450 of the width.
    EXPECT_EQ(grid->cellSize, glm::vec2(150, 300));
    EXPECT_EQ(cells[6]->WorldRect().size(), glm::vec2(150, 300));
    // The panel is centred on (540, 960), so its left edge is 540 - 450 = 90 and its top is 960 +
    // 450 = 1410. The third row ends 900 below that top.
    EXPECT_EQ(cells[6]->WorldRect(), Rect(90, 1410 - 900, 150, 300));  // third row, first column
}

TEST_F(AdjustGridLayoutCellSizeTest, FollowsTheRectangleEveryLateStep) {
    auto* grid = MakeGrid({900, 900}, 6);
    grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 2;
    grid->spacing = {10, 10};
    grid->cellSize = {100, 100};
    auto* fitter = panel->gameObject()->AddComponent<AdjustGridLayoutCellSize>();
    EngineLoop::RunFrame();
    // 3 columns, 2 rows: fx = (900 - 20) / 300, fy = (900 - 10) / 200; the smaller wins.
    EXPECT_FLOAT_EQ(grid->cellSize.x, 880.0f / 3.0f);
    // Only the rectangle changes; the second frame has to pick it up without the fitter being
    // touched. Width still limits the cells: (600 - 20) / 3 is below (900 - 10) / 2.
    panel->SetSizeDelta({600, 900});
    EngineLoop::RunFrame();
    EXPECT_FLOAT_EQ(grid->cellSize.x, 580.0f / 3.0f);
    EXPECT_EQ(fitter->maxConstraintCount, 2);
    EXPECT_EQ(fitter->layoutRect.size(), glm::vec2(600, 900));
}

TEST_F(AdjustGridLayoutCellSizeTest, SingleAxisKeepsTheAspectRatio) {
    auto* grid = MakeGrid({400, 900}, 5);
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    grid->spacing = {10, 0};
    grid->cellSize = {50, 100};
    auto* fitter = panel->gameObject()->AddComponent<AdjustGridLayoutCellSize>();
    fitter->adjustBothAxis = false;
    EngineLoop::RunFrame();
    // Four columns leave three gaps: (400 - 30) / 4 = 92.5, a factor of 1.85, which takes the
    // height from 100 to 185.
    EXPECT_FLOAT_EQ(grid->cellSize.x, 92.5f);
    EXPECT_FLOAT_EQ(grid->cellSize.y, 185.0f);
}

TEST_F(AdjustGridLayoutCellSizeTest, FlexibleOrEmptyCellsAreLeftAlone) {
    struct Case {
        GridLayoutGroup::Constraint constraint;
        glm::vec2 cell;
    } cases[] = {{GridLayoutGroup::Constraint::Flexible, {100, 200}},
                 {GridLayoutGroup::Constraint::FixedColumnCount, {0, 0}}};
    // A flexible grid fixes no row or column count to fit to, and a zero cell size would mean
    // dividing by zero.
    for (const auto& c : cases) {
        auto* grid = MakeGrid({900, 900}, 4);
        grid->constraint = c.constraint;
        grid->constraintCount = 2;
        grid->cellSize = c.cell;
        panel->gameObject()->AddComponent<AdjustGridLayoutCellSize>();
        EngineLoop::RunFrame();
        EXPECT_EQ(grid->cellSize, c.cell);
        // Destroying the panel at once takes its child cells with it, so the stored pointers are
        // dropped before the next case.
        Object::DestroyImmediate(panel->gameObject());
        cells.clear();
    }
}
