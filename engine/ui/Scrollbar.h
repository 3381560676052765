#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class TypeRegistry;
class RectTransform;

// A bar with a handle: value 0..1 along its direction, the handle's share of the bar as size.
// Dragging or pressing the bar moves the value and fires onValueChanged; code can set it
// without notifying.
class Scrollbar : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    static void RegisterType(TypeRegistry& registry);

    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float size = 0.2f;      // 0..1
    int numberOfSteps = 0;  // 0 or 1: continuous
    UiEvent<float> onValueChanged;

    float value() const { return _value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;

private:
    void Set(float value, bool notify);
    void ValueFromPointer(glm::vec2 screen);
    void UpdateHandle();

    float _value = 0.0f;
};

}  // namespace Engine
