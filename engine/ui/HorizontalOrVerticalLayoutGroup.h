#pragma once
#include "engine/ui/LayoutGroup.h"

namespace Engine {

class TypeRegistry;
// Children in a row (horizontal) or a column (vertical), with spacing. Where the group controls
// a child's size it gives the preferred size, shares the surplus by flexible weight (each child
// counts at least 1 with force-expand) and shrinks towards the minimum when space is short.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    static void RegisterType(TypeRegistry& registry);

    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool reverseArrangement = false;

    void SetLayout() override;
    float GetTotalMinSize(int axis) const override;
    float GetTotalPreferredSize(int axis) const override;
    float GetTotalFlexibleSize(int axis) const override;
    TotalSizes GetTotalSizes(int axis) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    struct Sizes {
        float min, preferred, flexible;
    };
    Sizes ChildSizes(const RectTransform* child, int axis) const;
    TotalSizes Totals(int axis, const std::vector<RectTransform*>& children) const;
    void PlaceAlong(int axis);
    void PlaceAcross(int axis);

    bool _vertical;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace Engine
