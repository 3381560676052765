/*
 * Tracks hover, press and selection as separate flags and shows the strongest state as a tint on
 * the target graphic. The event handlers change a flag and then call UpdateTint, which asks
 * currentSelectionState for the state and copies the matching colour. Without a target graphic the
 * flags are still kept.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {

void Selectable::SetInteractable(bool value) {
    _interactable = value;
    UpdateTint();
}

bool Selectable::IsInteractable() const {
    return _interactable && enabled() && CanvasGroup::AllowsInteraction(gameObject());
}

// The order of the tests is the priority. The flags are independent, so a control released under
// the pointer falls back from Pressed to Highlighted, and to Selected once the pointer leaves if
// it is selected.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pressed) return SelectionState::Pressed;
    if (_hovered) return SelectionState::Highlighted;
    if (_selected) return SelectionState::Selected;
    return SelectionState::Normal;
}

// Nothing here polls the state, so code that changes one of its inputs has to call this
// afterwards.
void Selectable::UpdateTint() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    switch (currentSelectionState()) {
        case SelectionState::Normal:
            g->stateTint = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            g->stateTint = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            g->stateTint = colors.pressedColor;
            break;
        case SelectionState::Selected:
            g->stateTint = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            g->stateTint = colors.disabledColor;
            break;
    }
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _hovered = true;
    UpdateTint();
}
void Selectable::OnPointerExit(PointerEventData&) {
    _hovered = false;
    UpdateTint();
}
void Selectable::OnPointerDown(PointerEventData& data) {
    // Only button 0 presses, and OnPointerUp has the same test, so releasing another button does
    // not end the press.
    if (data.button != 0) return;
    _pressed = true;
    UpdateTint();
}
void Selectable::OnPointerUp(PointerEventData& data) {
    if (data.button != 0) return;
    _pressed = false;
    UpdateTint();
}
void Selectable::OnSelect() {
    _selected = true;
    UpdateTint();
}
void Selectable::OnDeselect() {
    _selected = false;
    UpdateTint();
}
void Selectable::OnEnable() {
    // A graphic that was assigned is kept; the search only fills an empty reference.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    UpdateTint();
}
void Selectable::OnDisable() {
    // Cleared so that a control enabled again later does not start out hovered, pressed or
    // selected from before.
    _hovered = _pressed = _selected = false;
    UpdateTint();
}

void Selectable::RegisterType(TypeRegistry& registry) {
    registry.Class<ColorBlock>("Engine.Selectable+ColorBlock")
        .Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("selectedColor", &ColorBlock::selectedColor)
        .Field("disabledColor", &ColorBlock::disabledColor);
    registry.Class<Selectable>("Engine.Selectable")
        .AddableComponent()
        .Field("interactable", &Selectable::_interactable, MemberFlags::NonPublic | MemberFlags::Serialized)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("colors", &Selectable::colors);
}

}  // namespace Engine
