/*
 * Answers what minimum, preferred and flexible size a rectangle asks of its layout along one axis.
 * Each answer falls through the same chain: an enabled element's value when it is zero or more,
 * then the total of an enabled layout group, then zero or, for the preferred size, the largest
 * enabled graphic. The single getters and GetSizes spell out the same rules separately, so a
 * change to one has to be made in the other.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {
const LayoutElement* Element(const RectTransform* rt) {
    auto* e = rt->gameObject()->GetComponent<LayoutElement>();
    return e && e->enabled() ? e : nullptr;
}
const LayoutGroup* Group(const RectTransform* rt) {
    auto* g = rt->gameObject()->GetComponent<LayoutGroup>();
    return g && g->enabled() ? g : nullptr;
}
}  // namespace

// Looks at the object's own active flag, not its ancestors'. A disabled LayoutElement counts as
// absent, so its ignoreLayout has no effect.
bool LayoutUtility::TakesPartInLayout(const RectTransform* rt) {
    if (!rt || !rt->gameObject()->activeSelf()) return false;
    const LayoutElement* e = Element(rt);
    return !(e && e->ignoreLayout);
}

float LayoutUtility::GetMinSize(const RectTransform* rt, int axis) {
    if (const LayoutElement* e = Element(rt)) {
        float v = axis == 0 ? e->minWidth : e->minHeight;
        // Negative means unset; zero is a real override and hides the group's minimum.
        if (v >= 0.0f) return v;
    }
    if (const LayoutGroup* g = Group(rt)) return g->GetTotalMinSize(axis);
    return 0.0f;
}

float LayoutUtility::GetPreferredSize(const RectTransform* rt, int axis) {
    float min = GetMinSize(rt, axis);
    if (const LayoutElement* e = Element(rt)) {
        float v = axis == 0 ? e->preferredWidth : e->preferredHeight;
        // The minimum wins over a smaller override: minimum 80 with preferred 50 gives 80.
        if (v >= 0.0f) return std::max(min, v);
    }
    if (const LayoutGroup* g = Group(rt)) return std::max(min, g->GetTotalPreferredSize(axis));
    float best = min;
    for (auto* graphic : rt->gameObject()->GetComponents<Graphic>())
        if (graphic->enabled()) best = std::max(best, graphic->PreferredSize()[axis]);
    return best;
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rt, int axis) {
    if (const LayoutElement* e = Element(rt)) {
        float v = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        if (v >= 0.0f) return v;
    }
    if (const LayoutGroup* g = Group(rt)) return g->GetTotalFlexibleSize(axis);
    return 0.0f;
}

LayoutUtility::Sizes LayoutUtility::GetSizes(const RectTransform* rt, int axis) {
    const LayoutElement* e = Element(rt);
    const LayoutGroup* g = Group(rt);
    Sizes s;
    // -1 stands for no element, so the tests below treat a missing element and an unset value
    // alike.
    const float eMin = e ? (axis == 0 ? e->minWidth : e->minHeight) : -1.0f;
    const float ePref = e ? (axis == 0 ? e->preferredWidth : e->preferredHeight) : -1.0f;
    const float eFlex = e ? (axis == 0 ? e->flexibleWidth : e->flexibleHeight) : -1.0f;
    const LayoutGroup::TotalSizes totals = g ? g->GetTotalSizes(axis) : LayoutGroup::TotalSizes{};
    if (eMin >= 0.0f)
        s.min = eMin;
    else if (g)
        s.min = totals.min;
    if (ePref >= 0.0f) {
        s.preferred = std::max(s.min, ePref);
    } else if (g) {
        s.preferred = std::max(s.min, totals.preferred);
    } else {
        // With neither override nor group the content decides: minimum 120 and a sprite 64 wide
        // give 120, a sprite 200 wide gives 200.
        s.preferred = s.min;
        for (auto* graphic : rt->gameObject()->GetComponents<Graphic>())
            if (graphic->enabled()) s.preferred = std::max(s.preferred, graphic->PreferredSize()[axis]);
    }
    if (eFlex >= 0.0f)
        s.flexible = eFlex;
    else if (g)
        s.flexible = totals.flexible;
    return s;
}

}  // namespace Engine
