#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class TypeRegistry;
class RectTransform;
class Scrollbar;

// A viewport over a larger content rectangle that the pointer drags and the wheel scrolls.
// Content is a child of the viewport. Past its bounds it springs back (elastic), stops
// (clamped) or goes on (unrestricted); released with speed it glides to a stop (inertia).
// Motion runs on unscaled time so a paused game still scrolls its menus.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    static void RegisterType(TypeRegistry& registry);

    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // null: this object's rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    UiEvent<glm::vec2> onValueChanged;

    glm::vec2 velocity() const { return _velocity; }
    void SetVelocity(glm::vec2 v) { _velocity = v; }
    void StopMovement() { _velocity = glm::vec2(0.0f); }
    bool isDragging() const { return _dragging; }

    // 0 at the left (bottom), 1 at the right (top); 0 when the content fits the view.
    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 value);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);

    RectTransform* viewRect() const;

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        glm::vec2 min, max;
    };
    Bounds ContentBounds() const;
    Bounds ViewBounds() const;
    // How far content must move to be back inside its bounds, after moving it by `delta`.
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    glm::vec2 LocalPointer(glm::vec2 screen) const;
    void SetContentPosition(glm::vec2 anchored);
    void UpdateScrollbars();
    void HookScrollbars();

    glm::vec2 _velocity{0.0f};
    bool _dragging = false;
    glm::vec2 _pointerStart{0.0f};
    glm::vec2 _contentStart{0.0f};
    glm::vec2 _prevPosition{0.0f};
    // The content's and the view's sizes the scroll bars were last sized for.
    glm::vec2 _prevContentSize{-1.0f}, _prevViewSize{-1.0f};
    bool _moved = false;
    int _hListener = 0, _vListener = 0;
    Ref<Scrollbar> _hookedH, _hookedV;
};

}  // namespace Engine
