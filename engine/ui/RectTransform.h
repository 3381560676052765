#pragma once
#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Transform.h"
#include "engine/ui/Rect.h"

namespace Engine {

class TypeRegistry;
// The interface's transform: a rectangle placed in its parent's rectangle by anchors
// (fractions of the parent), a pivot (fraction of itself), an anchored position (pivot
// relative to the anchors' reference point) and a size delta (size beyond the anchors' span).
// The anchored position is derived from the local position, so anything that moves the
// transform (animation, SetLocalPosition) stays consistent with it. Changing this rectangle
// keeps the anchored positions of every rectangle below it, as a layout expects.
class RectTransform : public Transform {
public:
    static void RegisterType(TypeRegistry& registry);

    enum class Axis { Horizontal = 0, Vertical = 1 };

    glm::vec2 anchorMin() const { return _anchorMin; }
    glm::vec2 anchorMax() const { return _anchorMax; }
    glm::vec2 pivot() const { return _pivot; }
    glm::vec2 sizeDelta() const { return _sizeDelta; }
    glm::vec2 anchoredPosition() const;
    glm::vec2 offsetMin() const;  // lower-left corner relative to the lower-left anchor
    glm::vec2 offsetMax() const;  // upper-right corner relative to the upper-right anchor

    void SetAnchorMin(glm::vec2 value);
    void SetAnchorMax(glm::vec2 value);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 value);
    void SetSizeDelta(glm::vec2 value);
    void SetAnchoredPosition(glm::vec2 value);
    void SetOffsetMin(glm::vec2 value);
    void SetOffsetMax(glm::vec2 value);
    // Size along one axis, whatever the anchors (size delta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors at the parent's corners with no size delta: fills the parent.
    void Stretch();

    // In local space: x, y from -pivot × size.
    Rect rect() const;
    glm::vec2 size() const;
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> GetWorldCorners() const;
    std::array<glm::vec3, 4> GetLocalCorners() const;
    // The world rectangle's bounds (screen pixels on an overlay canvas).
    Rect WorldRect() const;
    // Whether a screen point lies inside the rectangle (through the inverse transform).
    bool ContainsScreenPoint(glm::vec2 point) const;

    // The parent's rectangle, or an empty one at the origin when the parent is no rect transform.
    Rect ParentRect() const;

    // Bumped at every change of this rectangle's geometry (not of its position); layouts watch it.
    unsigned Revision() const { return _revision; }

private:
    glm::vec2 AnchorReference() const;
    template <class F>
    void ChangeRect(F&& change);

    glm::vec2 _anchorMin{0.5f, 0.5f};
    glm::vec2 _anchorMax{0.5f, 0.5f};
    glm::vec2 _pivot{0.5f, 0.5f};
    glm::vec2 _sizeDelta{100.0f, 100.0f};
    unsigned _revision = 0;
};

}  // namespace Engine
