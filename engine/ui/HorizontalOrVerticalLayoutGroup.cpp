/*
 * Lays out children in a row or column and reports the space the group would like for itself.
 * ChildSizes gives one child's minimum, preferred and flexible size on an axis. Totals combines
 * those for the size getters and for PlaceAlong, so reported and placed sizes follow the same
 * rules. SetLayout handles the cross axis first, where each child is fitted alone, then the main
 * axis, where the children share the space.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform* child,
                                                                                   int axis) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    // A child the group doesn't size reports its current size as both minimum and preferred, which
    // leaves no range to shrink in.
    if (!control) {
        float s = child->sizeDelta()[axis];
        return {s, s, expand ? 1.0f : 0.0f};
    }
    LayoutUtility::Sizes s = LayoutUtility::GetSizes(child, axis);
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    // Preferred is raised to at least the minimum, so interpolating between them in PlaceAlong
    // can't go below the minimum.
    return {s.min, std::max(s.min, s.preferred), s.flexible};
}

LayoutGroup::TotalSizes HorizontalOrVerticalLayoutGroup::Totals(
    int axis, const std::vector<RectTransform*>& children) const {
    // True when the axis is the one the children follow: sizes add up there, while across it the
    // largest child decides.
    const bool along = (axis == 1) == _vertical;
    TotalSizes t;
    for (const RectTransform* c : children) {
        const Sizes s = ChildSizes(c, axis);
        if (along) {
            t.min += s.min;
            t.preferred += s.preferred;
            t.flexible += s.flexible;
        } else {
            t.min = std::max(t.min, s.min);
            t.preferred = std::max(t.preferred, s.preferred);
            t.flexible = std::max(t.flexible, s.flexible);
        }
    }
    float extra = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    // Gaps lie between children, so three children with spacing 10 add 20. The empty check matters
    // because size() is unsigned and 0 - 1 would wrap.
    if (along && !children.empty()) extra += spacing * static_cast<float>(children.size() - 1);
    t.min += extra;
    t.preferred += extra;
    return t;
}

// This override must stay: the base version calls the three getters, and here those call back into
// this method, which would recurse without end.
LayoutGroup::TotalSizes HorizontalOrVerticalLayoutGroup::GetTotalSizes(int axis) const {
    return Totals(axis, rectChildren());
}
float HorizontalOrVerticalLayoutGroup::GetTotalMinSize(int axis) const {
    return GetTotalSizes(axis).min;
}
float HorizontalOrVerticalLayoutGroup::GetTotalPreferredSize(int axis) const {
    return GetTotalSizes(axis).preferred;
}
float HorizontalOrVerticalLayoutGroup::GetTotalFlexibleSize(int axis) const {
    return GetTotalSizes(axis).flexible;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    if (!rectTransform()) return;
    int along = _vertical ? 1 : 0;
    PlaceAcross(1 - along);
    PlaceAlong(along);
}

void HorizontalOrVerticalLayoutGroup::PlaceAcross(int axis) {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    float inner = rectTransform()->rect().size()[axis] -
                  static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    for (RectTransform* child : rectChildren()) {
        Sizes s = ChildSizes(child, axis);
        // The upper bound is the preferred size, or the whole inner space for a flexible child.
        // With minimum 50 and preferred 120, an inner space of 200 gives 120, or 200 if flexible;
        // an inner space of 30 gives 50. The inner std::max keeps the upper bound from falling
        // below the lower one, which std::clamp requires.
        float size = control
                         ? std::clamp(inner, s.min, s.flexible > 0.0f ? std::max(inner, s.min) : s.preferred)
                         : child->sizeDelta()[axis];
        float pos = GetStartOffset(axis, size);
        if (control)
            SetChildAlongAxis(child, axis, pos, size);
        else
            SetChildAlongAxisKeepingSize(child, axis, pos);
    }
}

void HorizontalOrVerticalLayoutGroup::PlaceAlong(int axis) {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    auto children = rectChildren();
    // rectChildren returns a fresh vector, so reversing it leaves the hierarchy order alone.
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    float size = rectTransform()->rect().size()[axis];
    const TotalSizes totals = Totals(axis, children);
    const float totalMin = totals.min, totalPref = totals.preferred, totalFlex = totals.flexible;
    // Shrinking between min and preferred when short; sharing the surplus by weight when long.
    float minToPref = 0.0f, surplusPerFlex = 0.0f;
    // With totals of 100 minimum and 200 preferred, a size of 150 gives 0.5, so a child of 20 to
    // 60 becomes 40. Below the total minimum the factor stays 0 and the children overflow. Equal
    // totals skip the division by zero.
    if (totalPref > totalMin && size < totalPref)
        minToPref = std::clamp((size - totalMin) / (totalPref - totalMin), 0.0f, 1.0f);
    else
        minToPref = 1.0f;
    // Size 300 with preferred 200 and total weight 4 gives 25 per unit, so a child of weight 2
    // grows by 50.
    if (size > totalPref && totalFlex > 0.0f) surplusPerFlex = (size - totalPref) / totalFlex;
    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    // GetStartOffset takes the padding off the rectangle itself, so it must be removed from the
    // total here or it would count twice.
    if (totalFlex == 0.0f || !control)
        pos = GetStartOffset(
            axis, totalPref - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical()));
    for (RectTransform* child : children) {
        Sizes s = ChildSizes(child, axis);
        float childSize = s.min + (s.preferred - s.min) * minToPref + s.flexible * surplusPerFlex;
        if (control)
            SetChildAlongAxis(child, axis, pos, childSize);
        else {
            // The next child starts after the size this one really has, not after its computed
            // share.
            childSize = child->sizeDelta()[axis];
            SetChildAlongAxisKeepingSize(child, axis, pos);
        }
        pos += childSize + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::RegisterType(TypeRegistry& registry) {
    registry.Class<HorizontalOrVerticalLayoutGroup>("Engine.HorizontalOrVerticalLayoutGroup")
        .Component()
        .Abstract()
        .Base<LayoutGroup>()
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
    // The concrete groups add no fields; they differ in the direction their constructors pass to
    // the base.
    registry.Class<HorizontalLayoutGroup>("Engine.HorizontalLayoutGroup")
        .AddableComponent()
        .Base<HorizontalOrVerticalLayoutGroup>();
    registry.Class<VerticalLayoutGroup>("Engine.VerticalLayoutGroup")
        .AddableComponent()
        .Base<HorizontalOrVerticalLayoutGroup>();
}

}  // namespace Engine
