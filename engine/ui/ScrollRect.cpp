/*
 * Scrolls a content rectangle inside a view by changing its anchored position. Drag, wheel, scroll
 * bars and the per-frame glide or spring each work out a position and pass it to
 * SetContentPosition, which sets _moved; LateUpdate then updates the bars and fires onValueChanged
 * once for the frame. Bounds are measured afresh in the view's local space when needed, and
 * CalculateOffset turns them into the correction that brings content back inside. OnDrag does
 * nothing until OnBeginDrag has stored the starting points.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace Engine {

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

// Content corners in the view's local space (content is assumed unrotated).
ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* c = content.Get();
    RectTransform* v = viewRect();
    if (!c || !v) return {glm::vec2(0.0f), glm::vec2(0.0f)};
    auto corners = c->GetWorldCorners();
    // Corners 0 and 2 are diagonal opposites, enough for an unrotated box; the min and max below
    // keep the bounds ordered if the content is mirrored.
    glm::vec3 a = v->InverseTransformPoint(corners[0]), b = v->InverseTransformPoint(corners[2]);
    return {glm::min(glm::vec2(a), glm::vec2(b)), glm::max(glm::vec2(a), glm::vec2(b))};
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    RectTransform* v = viewRect();
    if (!v) return {glm::vec2(0.0f), glm::vec2(0.0f)};
    Rect r = v->rect();
    return {r.min(), r.max()};
}

// Measures from where the content is now, so callers pass the wanted position minus the current
// one. With a view of 0..100 and content of -50..150, a delta of 60 gives 10..210, and the offset
// is -10 to close the gap at the low edge. An axis that cannot scroll gets 0.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    if (movementType == MovementType::Unrestricted || !content) return offset;
    Bounds cb = ContentBounds(), vb = ViewBounds();
    glm::vec2 pivot = content->pivot();
    cb.min += delta;
    cb.max += delta;
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
        float csize = cb.max[axis] - cb.min[axis], vsize = vb.max[axis] - vb.min[axis];
        float lo = cb.min[axis], hi = cb.max[axis];
        // The content is widened to the view's size around its pivot, so only one resting place is
        // left. Content 40 tall in a view of 100 with pivot 1 is extended 60 downwards, which
        // rests its top on the view's top.
        if (csize < vsize) {  // short content sits by its pivot
            float diff = vsize - csize;
            lo -= diff * pivot[axis];
            hi += diff * (1.0f - pivot[axis]);
        }
        if (lo > vb.min[axis])
            offset[axis] = vb.min[axis] - lo;
        else if (hi < vb.max[axis])
            offset[axis] = vb.max[axis] - hi;
    }
    return offset;
}

glm::vec2 ScrollRect::normalizedPosition() const {
    glm::vec2 n(0.0f);
    Bounds cb = ContentBounds(), vb = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        float range = (cb.max[axis] - cb.min[axis]) - (vb.max[axis] - vb.min[axis]);
        // View 0..100 over content -50..150 has a range of 100 and gives 0.5. With no range to
        // scroll, the answer only tells whether the content's low edge lies above the view's.
        if (range > 0.0f)
            n[axis] = std::clamp((vb.min[axis] - cb.min[axis]) / range, 0.0f, 1.0f);
        else
            n[axis] = cb.min[axis] > vb.min[axis] ? 1.0f : 0.0f;
    }
    return n;
}

// Shifts the content by the distance between its present low edge and the wanted one. With a range
// of 100 and the view starting at 0, a value of 0.25 wants the low edge at -25. The value is not
// clamped, and the glide is stopped so that it does not carry the content away from the place just
// set.
void ScrollRect::SetNormalizedPosition(glm::vec2 value) {
    RectTransform* c = content.Get();
    if (!c) return;
    Bounds cb = ContentBounds(), vb = ViewBounds();
    glm::vec2 ap = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        float range = (cb.max[axis] - cb.min[axis]) - (vb.max[axis] - vb.min[axis]);
        float wantedMin = vb.min[axis] - value[axis] * range;
        ap[axis] += wantedMin - cb.min[axis];
    }
    SetContentPosition(ap);
    _velocity = glm::vec2(0.0f);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedPosition({value, normalizedPosition().y});
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition({normalizedPosition().x, value});
}

glm::vec2 ScrollRect::LocalPointer(glm::vec2 screen) const {
    RectTransform* v = viewRect();
    glm::vec3 p = v ? v->InverseTransformPoint({screen.x, screen.y, 0.0f}) : glm::vec3(screen, 0.0f);
    return {p.x, p.y};
}

// An axis that is switched off keeps its present coordinate whatever the caller asks. _moved
// records the change even if the content is back at its old place by LateUpdate, so listeners
// still hear of it.
void ScrollRect::SetContentPosition(glm::vec2 anchored) {
    RectTransform* c = content.Get();
    if (!c) return;
    glm::vec2 ap = c->anchoredPosition();
    if (!horizontal) anchored.x = ap.x;
    if (!vertical) anchored.y = ap.y;
    if (anchored != ap) {
        c->SetAnchoredPosition(anchored);
        _moved = true;
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    if (data.button == 0) _velocity = glm::vec2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (data.button != 0 || !isActiveAndEnabled() || !content) return;
    // OnDrag measures from this pair rather than from the last event, so clamping and resistance
    // do not add up over the drag. The pointer is kept in the view's space, which does not move
    // with the content.
    _pointerStart = LocalPointer(data.position);
    _contentStart = content->anchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!_dragging || data.button != 0 || !content) return;
    glm::vec2 pointerDelta = LocalPointer(data.position) - _pointerStart;
    glm::vec2 position = _contentStart + pointerDelta;
    glm::vec2 offset = CalculateOffset(position - content->anchoredPosition());
    // The position is now exactly on the edge; elastic movement adds part of the overshoot back
    // below.
    position += offset;
    if (movementType == MovementType::Elastic) {
        // Past the edge the content follows with growing resistance.
        Bounds vb = ViewBounds();
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] == 0.0f) continue;
            float viewSize = vb.max[axis] - vb.min[axis];
            float over = -offset[axis];
            // The result nears viewSize but never reaches it. In a view of 100, a pointer 100 past
            // the edge gives 1 - 1/1.55, so the content goes about 35.5 past.
            float rubber = viewSize > 0.0f ? (1.0f - 1.0f / (std::abs(over) * 0.55f / viewSize + 1.0f)) *
                                                 viewSize * (over < 0 ? -1.0f : 1.0f)
                                           : 0.0f;
            position[axis] += rubber;
        }
    }
    SetContentPosition(position);
}

// The velocity gathered during the drag is left alone, and LateUpdate glides on with it.
void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.button == 0) _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!isActiveAndEnabled() || !content) return;
    glm::vec2 delta = data.scrollDelta;
    delta.y = -delta.y;  // wheel up shows what is above
    // With a single scrolling axis, the stronger of the two wheel directions drives it, so a
    // sideways wheel also moves a vertical list.
    if (vertical && !horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    glm::vec2 position = content->anchoredPosition() + delta * scrollSensitivity * 20.0f;
    // Only clamped movement is held at the edge here. Elastic content may pass it, and LateUpdate
    // springs it back.
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - content->anchoredPosition());
    SetContentPosition(position);
}

void ScrollRect::OnEnable() {
    HookScrollbars();
    // A move made while disabled then does not count as motion in the first frame.
    if (content) _prevPosition = content->anchoredPosition();
}

void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = glm::vec2(0.0f);
}

// Runs on enable and in LateUpdate, so a bar assigned at run time is picked up. The listener ids
// belong to the bars in _hookedH and _hookedV, so the old listener is removed before either is
// replaced.
void ScrollRect::HookScrollbars() {
    if (_hookedH != horizontalScrollbar) {
        if (Scrollbar* old = _hookedH.Get()) old->onValueChanged.RemoveListener(_hListener);
        _hookedH = horizontalScrollbar;
        if (Scrollbar* s = _hookedH.Get())
            _hListener =
                s->onValueChanged.AddListener([this](float v) { SetHorizontalNormalizedPosition(v); });
    }
    if (_hookedV != verticalScrollbar) {
        if (Scrollbar* old = _hookedV.Get()) old->onValueChanged.RemoveListener(_vListener);
        _hookedV = verticalScrollbar;
        if (Scrollbar* s = _hookedV.Get())
            _vListener = s->onValueChanged.AddListener([this](float v) { SetVerticalNormalizedPosition(v); });
    }
}

// Values are set without notifying, because a notification would come back through the listeners,
// move the content and stop its glide. The size goes first since setting the value also lays out
// the handle. A view of 100 over content of 400 gives a size of 0.25.
void ScrollRect::UpdateScrollbars() {
    Bounds cb = ContentBounds(), vb = ViewBounds();
    glm::vec2 n = normalizedPosition();
    auto size = [&](int axis) {
        float cs = cb.max[axis] - cb.min[axis];
        return cs > 0.0f ? std::clamp((vb.max[axis] - vb.min[axis]) / cs, 0.0f, 1.0f) : 1.0f;
    };
    if (Scrollbar* s = horizontalScrollbar.Get()) {
        s->size = size(0);
        s->SetValueWithoutNotify(n.x);
    }
    if (Scrollbar* s = verticalScrollbar.Get()) {
        s->size = size(1);
        s->SetValueWithoutNotify(n.y);
    }
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    HookScrollbars();
    float dt = Time::unscaledDeltaTime();
    glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    // A nonzero offset is enough to enter, so content left outside its bounds by a resize comes
    // back without any velocity.
    if (!_dragging && dt > 0.0f && (offset != glm::vec2(0.0f) || _velocity != glm::vec2(0.0f))) {
        glm::vec2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                // Critically damped spring back inside the bounds.
                float smooth = std::max(elasticity, 0.0001f);
                float omega = 2.0f / smooth, x = omega * dt;
                // Approximates e^-x. With elasticity 0.1 and dt 0.02, omega is 20, x is 0.4 and
                // this is about 0.67; content at rest 10 units out is then 9.4 out after the step.
                float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
                float change = -offset[axis];
                float temp = (_velocity[axis] + omega * change) * dt;
                _velocity[axis] = (_velocity[axis] - omega * temp) * exp;
                float target = position[axis] + offset[axis];
                position[axis] = target + (change + temp) * exp;
                // The spring only approaches its target, so the last hundredth is skipped to let
                // the motion end.
                if (std::abs(position[axis] - target) < 0.01f) {
                    position[axis] = target;
                    _velocity[axis] = 0.0f;
                }
            } else if (inertia) {
                // decelerationRate is the share of speed left after one second, so the glide does
                // not depend on the frame rate: 0.135 leaves 13.5 percent.
                _velocity[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(_velocity[axis]) < 1.0f) _velocity[axis] = 0.0f;
                position[axis] += _velocity[axis] * dt;
            } else {
                _velocity[axis] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - c->anchoredPosition());
        SetContentPosition(position);
    }
    if (_dragging && inertia && dt > 0.0f) {
        // Needs _prevPosition from the last frame, so it must come before the update below.
        // Blending evens out jerky pointer steps: at dt 0.02 the new speed counts for a fifth. The
        // cap at 1 keeps a long frame from overshooting.
        glm::vec2 newVelocity = (c->anchoredPosition() - _prevPosition) / dt;
        _velocity = _velocity + (newVelocity - _velocity) * std::min(dt * 10.0f, 1.0f);
    }
    // Read before the listeners run, so a move made by one of them differs from _prevPosition and
    // is reported in the next frame.
    glm::vec2 now = c->anchoredPosition();
    if (now != _prevPosition || _moved) {
        UpdateScrollbars();
        onValueChanged.Invoke(normalizedPosition());
        _prevPosition = now;
        _moved = false;
    }
    // Text filled in or rows built after the start change the content's size, not its place:
    // the handles follow that too.
    Bounds cb = ContentBounds(), vb = ViewBounds();
    glm::vec2 contentSize = cb.max - cb.min, viewSize = vb.max - vb.min;
    if (contentSize != _prevContentSize || viewSize != _prevViewSize) {
        UpdateScrollbars();
        _prevContentSize = contentSize;
        _prevViewSize = viewSize;
    }
}

void ScrollRect::RegisterType(TypeRegistry& registry) {
    // The numbers follow the order of the enum in the header and must change with it.
    registry.Enum<MovementType>("Engine.ScrollRect+MovementType",
                                {{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}});
    registry.Class<ScrollRect>("Engine.ScrollRect")
        .AddableComponent()
        .Field("content", &ScrollRect::content)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
        .Field("verticalScrollbar", &ScrollRect::verticalScrollbar)
        .Field("onValueChanged", &ScrollRect::onValueChanged);
}

}  // namespace Engine
