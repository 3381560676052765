/*
 * Computes a rectangle's size and place from its parent and keeps both consistent when either
 * changes. Sizes are not stored: rect() asks the parent's rect() up the chain, so a change here
 * can reshape rectangles far below. The anchored position is not stored either, but derived from
 * the local position and the anchors. The shape setters therefore go through ChangeRect, which
 * saves anchored positions before the change and restores them after it.
 */
#include "engine/ui/RectTransform.h"
#include "engine/reflection/TypeBuilder.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>

namespace Engine {

Rect RectTransform::ParentRect() const {
    if (auto* p = dynamic_cast<RectTransform*>(parent())) return p->rect();
    return {};
}

glm::vec2 RectTransform::size() const {
    Rect pr = ParentRect();
    // In a parent 400 wide, anchors at 0.25 and 0.75 span 200; a size delta of -20 makes the width
    // 180.
    return pr.size() * (_anchorMax - _anchorMin) + _sizeDelta;
}

Rect RectTransform::rect() const {
    glm::vec2 s = size();
    return {-_pivot * s, s};
}

glm::vec2 RectTransform::AnchorReference() const {
    Rect pr = ParentRect();
    // The pivot picks a point between the anchors: with anchors 0 and 1 and pivot 0.5, a parent
    // running from -200 to 200 gives 0.
    glm::vec2 a = _anchorMin + (_anchorMax - _anchorMin) * _pivot;
    return pr.min() + a * pr.size();
}

glm::vec2 RectTransform::anchoredPosition() const {
    glm::vec3 lp = localPosition();
    return glm::vec2(lp.x, lp.y) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
    glm::vec2 p = AnchorReference() + value;
    glm::vec3 lp = localPosition();
    SetLocalPosition({p.x, p.y, lp.z});
}

glm::vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - _sizeDelta * _pivot;
}
glm::vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + _sizeDelta * (glm::vec2(1.0f) - _pivot);
}

// Every rectangle below keeps its anchored position while this one changes shape.
template <class F>
void RectTransform::ChangeRect(F&& change) {
    // Anchored positions have to be read before the change, because they are derived from parent
    // sizes that the change alters. The walk covers the whole subtree, since stretched rectangles
    // further down can change size as well.
    std::vector<std::pair<RectTransform*, glm::vec2>> saved;
    std::vector<Transform*> stack(children().begin(), children().end());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        if (auto* rt = dynamic_cast<RectTransform*>(t)) saved.emplace_back(rt, rt->anchoredPosition());
        for (Transform* c : t->children()) stack.push_back(c);
    }
    glm::vec2 own = anchoredPosition();
    change();
    // The local position is still the old one here; writing the saved value back moves it to suit
    // the new anchor reference.
    SetAnchoredPosition(own);
    for (auto& [rt, ap] : saved) {
        rt->SetAnchoredPosition(ap);
        // Bumped for each rectangle below, whether or not its own size came out different.
        ++rt->_revision;
    }
    ++_revision;
}

void RectTransform::SetAnchorMin(glm::vec2 value) {
    if (value == _anchorMin) return;
    ChangeRect([&] { _anchorMin = value; });
}
void RectTransform::SetAnchorMax(glm::vec2 value) {
    if (value == _anchorMax) return;
    ChangeRect([&] { _anchorMax = value; });
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    if (min == _anchorMin && max == _anchorMax) return;
    ChangeRect([&] {
        _anchorMin = min;
        _anchorMax = max;
    });
}
void RectTransform::SetPivot(glm::vec2 value) {
    if (value == _pivot) return;
    ChangeRect([&] { _pivot = value; });
}
void RectTransform::SetSizeDelta(glm::vec2 value) {
    if (value == _sizeDelta) return;
    ChangeRect([&] { _sizeDelta = value; });
}

// Moves the lower-left corner and leaves the upper-right one in place. With size delta 100, pivot
// 0.5 and anchored position 0, going from -50 to -30 is an offset of 20: size delta becomes 80 and
// the position 10, so the corners are at -30 and 50.
void RectTransform::SetOffsetMin(glm::vec2 value) {
    glm::vec2 offset = value - offsetMin();
    glm::vec2 ap = anchoredPosition();
    SetSizeDelta(_sizeDelta - offset);
    SetAnchoredPosition(ap + offset * (glm::vec2(1.0f) - _pivot));
}

// The mirror case: the offset is added to the size, and the pivot's share of it shifts the
// position so that the lower-left corner stays.
void RectTransform::SetOffsetMax(glm::vec2 value) {
    glm::vec2 offset = value - offsetMax();
    glm::vec2 ap = anchoredPosition();
    SetSizeDelta(_sizeDelta + offset);
    SetAnchoredPosition(ap + offset * _pivot);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float value) {
    int i = static_cast<int>(axis);
    glm::vec2 sd = _sizeDelta;
    // In a parent 400 wide with anchors 0 and 1, a value of 300 stores a size delta of -100.
    sd[i] = value - ParentRect().size()[i] * (_anchorMax[i] - _anchorMin[i]);
    SetSizeDelta(sd);
}

void RectTransform::Stretch() {
    SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    SetSizeDelta({0.0f, 0.0f});
    SetAnchoredPosition({0.0f, 0.0f});
}

std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {glm::vec3(r.xMin(), r.yMin(), 0.0f), glm::vec3(r.xMin(), r.yMax(), 0.0f),
            glm::vec3(r.xMax(), r.yMax(), 0.0f), glm::vec3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    glm::mat4 m = localToWorldMatrix();
    for (auto& c : corners) c = glm::vec3(m * glm::vec4(c, 1.0f));
    return corners;
}

// Takes the extremes of all four corners, so a rotated rectangle yields a larger upright one.
Rect RectTransform::WorldRect() const {
    auto c = GetWorldCorners();
    glm::vec2 lo(c[0]), hi(c[0]);
    for (auto& p : c) {
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    return {lo, hi - lo};
}

bool RectTransform::ContainsScreenPoint(glm::vec2 point) const {
    // Testing in local space respects rotation, where the upright bounds would also accept points
    // beside the rectangle.
    glm::vec3 local = InverseTransformPoint({point.x, point.y, 0.0f});
    return rect().Contains({local.x, local.y});
}

void RectTransform::RegisterType(TypeRegistry& registry) {
    // Scene files set these in this order: anchors and pivot before the sizes measured from them.
    registry.Class<RectTransform>("Engine.RectTransform")
        .AddableComponent()
        .Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
        .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
        .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition)
        .Property("offsetMin", &RectTransform::offsetMin, &RectTransform::SetOffsetMin)
        .Property("offsetMax", &RectTransform::offsetMax, &RectTransform::SetOffsetMax);
}

}  // namespace Engine
