/*
 * Scales a grid's cells to its rectangle. OnEnable sets a flag that LateUpdate reads, and Refit
 * does the arithmetic: it works out rows and columns from the child count and the grid's
 * constraint, computes a new cell size and has the layout rebuilt.
 */
#include "foundation/tools/AdjustGridLayoutCellSize.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace Zarvex::Tools {

using Engine::GridLayoutGroup;

GridLayoutGroup* AdjustGridLayoutCellSize::Grid() {
    // Looked up again while the reference is empty, so a grid added later is still found.
    if (!_gridlayout) _gridlayout = GetComponent<GridLayoutGroup>();
    return _gridlayout.Get();
}

// The engine's editor has no place here: the game is always running.
void AdjustGridLayoutCellSize::OnEnable() {
    UpdateCellSize();
}
void AdjustGridLayoutCellSize::UpdateCellSize() {
    shouldUpdate = true;
}

void AdjustGridLayoutCellSize::LateUpdate() {
    if (shouldUpdate) Refit();
}

void AdjustGridLayoutCellSize::Refit() {
    GridLayoutGroup* grid = Grid();
    auto* rt = dynamic_cast<Engine::RectTransform*>(transform());
    // A flexible grid fixes neither rows nor columns, so there is no count to divide the rectangle
    // by.
    if (!grid || !rt || grid->constraint == GridLayoutGroup::Constraint::Flexible) return;
    int n = transform()->childCount();
    int k = grid->constraintCount;
    maxConstraintCount = k;
    layoutRect = rt->rect();
    float W = layoutRect.width, H = layoutRect.height;
    glm::vec2 s = grid->spacing, c = grid->cellSize;
    bool columns = grid->constraint == GridLayoutGroup::Constraint::FixedColumnCount;
    if (k <= 0) return;  // a constraint of no cells cannot be fitted
    glm::vec2 size;
    if (adjustBothAxis) {
        // Rounds the division up: 10 children with k = 3 need 4 lines. No children still count as
        // one line, which keeps the divisors below above zero.
        int extra = n % k != 0 ? 1 : 0;
        int other = std::max(n / k + extra, 1);
        int cols = columns ? k : other, rows = columns ? other : k;
        // A cell size near (0, 0) has no ratio to scale, so the cells stay as they are.
        if (glm::dot(c, c) < 9.9999994e-11f) return;
        float fx = (W - s.x * static_cast<float>(cols - 1)) / (c.x * static_cast<float>(cols));
        float fy = (H - s.y * static_cast<float>(rows - 1)) / (c.y * static_cast<float>(rows));
        // The smaller factor fits both ways. Three columns in a width of 320, spacing 10 and cells
        // 50 wide give (320 - 20) / 150 = 2; if the height allows only 1.5, cells grow by 1.5.
        float f = std::min(fx, fy);
        size = c * f;
    } else if (columns) {
        float w = (W - s.x * static_cast<float>(k - 1)) / static_cast<float>(k);
        // Only the width is fitted; the height follows the ratio and may run past the rectangle. A
        // fitted width of 100 turns a 50 by 80 cell into 100 by 160.
        size = {w, c.x != 0.0f ? w / c.x * c.y : c.y};
    } else {
        float h = (H - s.y * static_cast<float>(k - 1)) / static_cast<float>(k);
        size = {c.y != 0.0f ? h / c.y * c.x : c.x, h};
    }
    // The next pass starts from this size, so with nothing changed it arrives at the same one.
    grid->cellSize = size;
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
}

}  // namespace Zarvex::Tools
