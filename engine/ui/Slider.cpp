/*
 * Clamps a number to a range and shows it by moving the anchors of a fill and a handle. A press or
 * drag becomes a fraction along the slider's rectangle, then a value, and goes through Set, which
 * clamps, rounds, redraws and notifies. Changes to the range take the same path without notifying.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Slider::SetMinValue(float v) {
    _min = v;
    Set(_value, false);
}
void Slider::SetMaxValue(float v) {
    _max = v;
    Set(_value, false);
}
void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

// The bounds are sorted because std::clamp needs lo <= hi, so a minimum above the maximum still
// works. The visuals refresh even for an unchanged value, since the range may have moved around
// it.
void Slider::Set(float v, bool notify) {
    float lo = std::min(_min, _max), hi = std::max(_min, _max);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    bool changed = v != _value;
    _value = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(_value);
}

// An empty range reads as 0 instead of dividing by zero.
float Slider::normalizedValue() const {
    return _max == _min ? 0.0f : std::clamp((_value - _min) / (_max - _min), 0.0f, 1.0f);
}
void Slider::SetNormalizedValue(float n) {
    SetValue(_min + (_max - _min) * std::clamp(n, 0.0f, 1.0f));
}

// Reversed directions mirror the fraction: at 0.3 from right to left the fill spans 0.7 to 1 and
// the handle sits at 0.7.
void Slider::UpdateVisuals() {
    int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    float n = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        glm::vec2 min(0.0f), max(1.0f);
        if (reversed)
            min[axis] = 1.0f - n;
        else
            max[axis] = n;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.Get()) {
        glm::vec2 min(0.0f), max(1.0f);
        min[axis] = max[axis] = reversed ? 1.0f - n : n;
        handle->SetAnchors(min, max);
    }
}

void Slider::ValueFromPointer(glm::vec2 screen) {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt) return;
    int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    glm::vec3 local = rt->InverseTransformPoint({screen.x, screen.y, 0.0f});
    Rect r = rt->rect();
    if (r.size()[axis] <= 0.0f) return;
    // On a bar from -50 to 50, a local position of 25 gives 75 / 100 = 0.75, or 0.25 when
    // reversed.
    float n = (local[axis] - r.min()[axis]) / r.size()[axis];
    SetNormalizedValue(reversed ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (data.button == 0 && IsInteractable()) ValueFromPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
    if (data.button == 0 && IsInteractable()) ValueFromPointer(data.position);
}

// Lets a drag begin without first travelling the pixel threshold.
void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    data.useDragThreshold = false;
}

void Slider::RegisterType(TypeRegistry& registry) {
    constexpr auto Hidden = MemberFlags::NonPublic | MemberFlags::Serialized;

    // These numbers must match the order of the values in Direction.
    registry.Enum<Direction>(
        "Engine.Slider+Direction",
        {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
    registry.Class<Slider>("Engine.Slider")
        .AddableComponent()
        .Base<Selectable>()
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::_min, Hidden)
        .Field("maxValue", &Slider::_max, Hidden)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::_value, Hidden)
        .Field("onValueChanged", &Slider::onValueChanged);
}

}  // namespace Engine
