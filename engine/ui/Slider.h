#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class TypeRegistry;
class RectTransform;

// A value between a minimum and a maximum set by pressing or dragging along the bar. A user
// change fires onValueChanged; SetValueWithoutNotify does not.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    static void RegisterType(TypeRegistry& registry);

    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    bool wholeNumbers = false;
    UiEvent<float> onValueChanged;

    float minValue() const { return _min; }
    float maxValue() const { return _max; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    float value() const { return _value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0..1 between min and max.
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;

private:
    void Set(float v, bool notify);
    void ValueFromPointer(glm::vec2 screen);
    void UpdateVisuals();

    float _min = 0.0f;
    float _max = 1.0f;
    float _value = 0.0f;
};

}  // namespace Engine
