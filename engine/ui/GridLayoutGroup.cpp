/*
 * Places children in equal cells and reports the size such a grid needs. CellCounts settles the
 * columns and rows from the constraint or, when flexible, from the current rectangle; SetLayout
 * and the flexible preferred size both build on it, so they agree on the grid's shape. SetLayout
 * then turns each child's index into a cell and hands position and size to the base class one axis
 * at a time.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include <glm/vec2.hpp>

#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

glm::ivec2 GridLayoutGroup::CellCounts() const {
    int n = static_cast<int>(rectChildren().size());
    int k = std::max(1, constraintCount);
    // Rounds up, so a partly filled line counts: 5 children in 2 columns need 3 rows.
    auto ceilDiv = [](int a, int b) { return (a + b - 1) / b; };
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return {k, std::max(1, ceilDiv(n, k))};
        case Constraint::FixedRowCount:
            return {std::max(1, ceilDiv(n, k)), k};
        case Constraint::Flexible:
            break;
    }
    glm::vec2 size = rectTransform()->rect().size();
    auto fit = [&](int axis) {
        // n cells need only n - 1 gaps, so one spacing is added before dividing. For an inner
        // width of 350, cells of 100 and spacing 10, 360 / 110 gives 3. The small 0.001 keeps an
        // exact fit from rounding down to one cell fewer, and a step of zero or less gives a
        // single cell.
        float inner = size[axis] - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
        float step = cellSize[axis] + spacing[axis];
        return step > 0.0f
                   ? std::max(1, static_cast<int>(std::floor((inner + spacing[axis] + 0.001f) / step)))
                   : 1;
    };
    if (startAxis == Axis::Horizontal) {
        // Never more columns than children, so the grid's required width has no empty columns in
        // it.
        int cols = std::min(std::max(1, n), fit(0));
        return {cols, std::max(1, ceilDiv(n, cols))};
    }
    int rows = std::min(std::max(1, n), fit(1));
    return {std::max(1, ceilDiv(n, rows)), rows};
}

float GridLayoutGroup::GetTotalMinSize(int axis) const {
    int n = static_cast<int>(rectChildren().size());
    // A flexible grid keeps a count of 1 on both axes: its minimum is a single cell plus padding.
    int count = 1;
    if (axis == 0 && constraint == Constraint::FixedColumnCount) count = std::max(1, constraintCount);
    if (axis == 1 && constraint == Constraint::FixedRowCount) count = std::max(1, constraintCount);
    if (axis == 1 && constraint == Constraint::FixedColumnCount)
        count = std::max(1, (n + constraintCount - 1) / std::max(1, constraintCount));
    if (axis == 0 && constraint == Constraint::FixedRowCount)
        count = std::max(1, (n + constraintCount - 1) / std::max(1, constraintCount));
    return static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical()) +
           cellSize[axis] * count + spacing[axis] * static_cast<float>(count - 1);
}

float GridLayoutGroup::GetTotalPreferredSize(int axis) const {
    if (constraint != Constraint::Flexible) return GetTotalMinSize(axis);
    // Depends on the rectangle's current size, so a flexible grid's preferred size changes as it
    // is resized.
    glm::ivec2 counts = CellCounts();
    int count = counts[axis];
    return static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical()) +
           cellSize[axis] * count + spacing[axis] * static_cast<float>(count - 1);
}

void GridLayoutGroup::SetLayout() {
    if (!rectTransform()) return;
    auto children = rectChildren();
    glm::ivec2 counts = CellCounts();
    int cols = counts.x, rows = counts.y;
    // The number of cells filled along the start axis before moving to the next line.
    int primary = startAxis == Axis::Horizontal ? cols : rows;
    int corner = static_cast<int>(startCorner);
    // The enum's low bit means right and the next bit bottom, so LowerLeft (2) gives fromRight
    // false and fromBottom true. Changing the enum's values would break this.
    bool fromRight = corner % 2 == 1, fromBottom = corner / 2 == 1;
    glm::vec2 required(cellSize.x * cols + spacing.x * (cols - 1),
                       cellSize.y * rows + spacing.y * (rows - 1));
    glm::vec2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (size_t i = 0; i < children.size(); ++i) {
        int idx = static_cast<int>(i);
        // Child 4 in a grid of 3 columns filled horizontally lands at x = 4 % 3 = 1, y = 4 / 3 =
        // 1.
        int x = startAxis == Axis::Horizontal ? idx % primary : idx / primary;
        int y = startAxis == Axis::Horizontal ? idx / primary : idx % primary;
        // Mirrors the cell instead of the fill order, so a short last row leaves its gap on the
        // far side: with 5 children in 3 columns from the right, the last two take columns 2 and
        // 1.
        if (fromRight) x = cols - 1 - x;
        if (fromBottom) y = rows - 1 - y;
        SetChildAlongAxis(children[i], 0, start.x + (cellSize.x + spacing.x) * x, cellSize.x);
        SetChildAlongAxis(children[i], 1, start.y + (cellSize.y + spacing.y) * y, cellSize.y);
    }
}

void GridLayoutGroup::RegisterType(TypeRegistry& registry) {
    // These numbers repeat the enum values in the header and must change together with them.
    registry.Enum<Corner>("Engine.GridLayoutGroup+Corner",
                          {{"UpperLeft", 0}, {"UpperRight", 1}, {"LowerLeft", 2}, {"LowerRight", 3}});
    registry.Enum<Axis>("Engine.GridLayoutGroup+Axis", {{"Horizontal", 0}, {"Vertical", 1}});
    registry.Enum<Constraint>("Engine.GridLayoutGroup+Constraint",
                              {{"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}});
    registry.Class<GridLayoutGroup>("Engine.GridLayoutGroup")
        .AddableComponent()
        .Base<LayoutGroup>()
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

}  // namespace Engine
