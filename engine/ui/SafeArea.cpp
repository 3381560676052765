/*
 * Turns the screen's safe area into anchors within the parent RectTransform. LateUpdate compares
 * the safe area and the parent's world rectangle with the pair stored by the last fit, and calls
 * Refresh when either differs. With no parent RectTransform neither method changes anything.
 */
#include "engine/ui/SafeArea.h"

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace Engine {

void SafeArea::OnEnable() {
    Refresh();
}

void SafeArea::LateUpdate() {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    auto* parent = rt ? dynamic_cast<RectTransform*>(rt->parent()) : nullptr;
    if (!parent) return;
    if (Screen::safeArea() == _applied && parent->WorldRect() == _parentApplied) return;
    Refresh();
}

void SafeArea::Refresh() {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    auto* parent = rt ? dynamic_cast<RectTransform*>(rt->parent()) : nullptr;
    if (!parent) return;
    const Rect safe = Screen::safeArea();
    const Rect parentRect = parent->rect();
    // An empty parent gives nothing to divide by. Leaving before _applied and _parentApplied are
    // stored lets LateUpdate try again in a later frame.
    if (parentRect.width <= 0.0f || parentRect.height <= 0.0f) return;
    // The safe area's corners in the parent's space, as fractions of the parent's rectangle.
    const glm::vec3 lo = parent->InverseTransformPoint({safe.xMin(), safe.yMin(), 0.0f});
    const glm::vec3 hi = parent->InverseTransformPoint({safe.xMax(), safe.yMax(), 0.0f});
    // In a parent 1000 wide starting at 0, a safe area from 50 to 950 gives 0.05 and 0.95.
    const glm::vec2 min = (glm::vec2(lo) - parentRect.min()) / parentRect.size();
    const glm::vec2 max = (glm::vec2(hi) - parentRect.min()) / parentRect.size();
    // A mirrored parent swaps the two corners, so they are sorted again here.
    rt->SetAnchors(glm::min(min, max), glm::max(min, max));
    rt->SetSizeDelta({0.0f, 0.0f});
    rt->SetAnchoredPosition({0.0f, 0.0f});
    _applied = safe;
    _parentApplied = parent->WorldRect();
}

void SafeArea::RegisterType(TypeRegistry& registry) {
    registry.Class<SafeArea>("Engine.SafeArea").AddableComponent();
}

}  // namespace Engine
