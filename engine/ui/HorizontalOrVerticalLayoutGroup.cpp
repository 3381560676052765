#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform* child, int axis) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    if (!control) {
        float s = child->sizeDelta()[axis];
        return {s, s, expand ? 1.0f : 0.0f};
    }
    float min = LayoutUtility::GetMinSize(child, axis);
    float pref = std::max(min, LayoutUtility::GetPreferredSize(child, axis));
    float flex = LayoutUtility::GetFlexibleSize(child, axis);
    if (expand) flex = std::max(flex, 1.0f);
    return {min, pref, flex};
}

// which: 0 min, 1 preferred, 2 flexible.
float HorizontalOrVerticalLayoutGroup::Total(int axis, int which) const {
    bool along = (axis == 1) == _vertical;
    auto children = rectChildren();
    float total = 0.0f;
    for (const RectTransform* c : children) {
        Sizes s = ChildSizes(c, axis);
        float v = which == 0 ? s.min : which == 1 ? s.preferred : s.flexible;
        total = along ? total + v : std::max(total, v);
    }
    if (which == 2) return total;
    if (along && !children.empty()) total += spacing * static_cast<float>(children.size() - 1);
    return total + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
}

float HorizontalOrVerticalLayoutGroup::GetTotalMinSize(int axis) const { return Total(axis, 0); }
float HorizontalOrVerticalLayoutGroup::GetTotalPreferredSize(int axis) const { return Total(axis, 1); }
float HorizontalOrVerticalLayoutGroup::GetTotalFlexibleSize(int axis) const { return Total(axis, 2); }

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    if (!rectTransform()) return;
    int along = _vertical ? 1 : 0;
    PlaceAcross(1 - along);
    PlaceAlong(along);
}

void HorizontalOrVerticalLayoutGroup::PlaceAcross(int axis) {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    float inner = rectTransform()->rect().size()[axis] - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    for (RectTransform* child : rectChildren()) {
        Sizes s = ChildSizes(child, axis);
        float size = control ? std::clamp(inner, s.min, s.flexible > 0.0f ? std::max(inner, s.min) : s.preferred) : child->sizeDelta()[axis];
        float pos = GetStartOffset(axis, size);
        if (control) SetChildAlongAxis(child, axis, pos, size);
        else SetChildAlongAxisKeepingSize(child, axis, pos);
    }
}

void HorizontalOrVerticalLayoutGroup::PlaceAlong(int axis) {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    auto children = rectChildren();
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    float size = rectTransform()->rect().size()[axis];
    float totalMin = Total(axis, 0), totalPref = Total(axis, 1), totalFlex = Total(axis, 2);
    // Shrinking between min and preferred when short; sharing the surplus by weight when long.
    float minToPref = 0.0f, surplusPerFlex = 0.0f;
    if (totalPref > totalMin && size < totalPref) minToPref = std::clamp((size - totalMin) / (totalPref - totalMin), 0.0f, 1.0f);
    else minToPref = 1.0f;
    if (size > totalPref && totalFlex > 0.0f) surplusPerFlex = (size - totalPref) / totalFlex;
    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    if (totalFlex == 0.0f || !control) pos = GetStartOffset(axis, totalPref - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical()));
    for (RectTransform* child : children) {
        Sizes s = ChildSizes(child, axis);
        float childSize = s.min + (s.preferred - s.min) * minToPref + s.flexible * surplusPerFlex;
        if (control) SetChildAlongAxis(child, axis, pos, childSize);
        else {
            childSize = child->sizeDelta()[axis];
            SetChildAlongAxisKeepingSize(child, axis, pos);
        }
        pos += childSize + spacing;
    }
}

}  // namespace Engine
