/*
 * Keeps a value from 0 to 1 and shows it by anchoring the handle within its parent. Pointer
 * presses and drags become a value in ValueFromPointer and go through SetValue, while code may use
 * SetValueWithoutNotify; both end in Set, which clamps, snaps, places the handle and decides
 * whether to fire onValueChanged.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Scrollbar::SetValue(float v) {
    Set(v, true);
}
void Scrollbar::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Scrollbar::Set(float v, bool notify) {
    v = std::clamp(v, 0.0f, 1.0f);
    // Five steps give multiples of 0.25, so 0.6 becomes 2.4, rounds to 2 and ends as 0.5. The
    // change test comes after this, so dragging within one step fires nothing.
    if (numberOfSteps > 1)
        v = std::round(v * static_cast<float>(numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
    bool changed = v != _value;
    _value = v;
    // Runs even for an unchanged value, since size may have changed.
    UpdateHandle();
    if (changed && notify) onValueChanged.Invoke(_value);
}

void Scrollbar::UpdateHandle() {
    RectTransform* h = handleRect.Get();
    if (!h) return;
    int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    float s = std::clamp(size, 0.0f, 1.0f);
    float v = reversed ? 1.0f - _value : _value;
    glm::vec2 min(0.0f), max(1.0f);
    // The handle travels over what its own size leaves free: size 0.2 at value 0.5 spans 0.4 to
    // 0.6.
    min[axis] = v * (1.0f - s);
    max[axis] = min[axis] + s;
    h->SetAnchors(min, max);
}

void Scrollbar::ValueFromPointer(glm::vec2 screen) {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt) return;
    int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    glm::vec3 local = rt->InverseTransformPoint({screen.x, screen.y, 0.0f});
    Rect r = rt->rect();
    float travel = r.size()[axis] * (1.0f - std::clamp(size, 0.0f, 1.0f));
    // A handle that fills the bar has nowhere to go, and the division below needs a positive
    // travel.
    if (travel <= 0.0f) return;
    // Half the handle is taken off so that its centre lands under the pointer. On a bar of 200
    // with size 0.2, travel is 160, and a press at 100 gives 80/160 = 0.5. Set clamps presses near
    // the ends.
    float v = (local[axis] - r.min()[axis] - r.size()[axis] * size * 0.5f) / travel;
    SetValue(reversed ? 1.0f - v : v);
}

void Scrollbar::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (data.button == 0 && IsInteractable()) ValueFromPointer(data.position);
}

void Scrollbar::OnDrag(PointerEventData& data) {
    if (data.button == 0 && IsInteractable()) ValueFromPointer(data.position);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& data) {
    // Lets the handle follow the pointer from its first movement.
    data.useDragThreshold = false;
}

void Scrollbar::RegisterType(TypeRegistry& registry) {
    registry.Enum<Direction>(
        "Engine.Scrollbar+Direction",
        {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
    registry.Class<Scrollbar>("Engine.Scrollbar")
        .AddableComponent()
        .Base<Selectable>()
        .Field("handleRect", &Scrollbar::handleRect)
        .Field("direction", &Scrollbar::direction)
        .Field("value", &Scrollbar::_value, MemberFlags::NonPublic | MemberFlags::Serialized)
        .Field("size", &Scrollbar::size)
        .Field("numberOfSteps", &Scrollbar::numberOfSteps)
        .Field("onValueChanged", &Scrollbar::onValueChanged);
}

}  // namespace Engine
