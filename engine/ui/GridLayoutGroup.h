#pragma once
#include <glm/vec2.hpp>

#include "engine/ui/LayoutGroup.h"

namespace Engine {

class TypeRegistry;
// Children in cells of one size, filled row by row (or column by column) from a corner.
class GridLayoutGroup : public LayoutGroup {
public:
    static void RegisterType(TypeRegistry& registry);

    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f, 0.0f};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;  // at least 1

    // Columns and rows for the current children and rectangle.
    glm::ivec2 CellCounts() const;

    void SetLayout() override;
    float GetTotalMinSize(int axis) const override;
    float GetTotalPreferredSize(int axis) const override;
    float GetTotalFlexibleSize(int) const override { return 0.0f; }
};

}  // namespace Engine
