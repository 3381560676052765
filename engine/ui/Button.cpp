/*
 * Turns a click with pointer button 0 into the same press that code can trigger, so both paths
 * check active and interactable before onClick runs.
 */
#include "engine/ui/Button.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != 0) return;
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::RegisterType(TypeRegistry& registry) {
    registry.Class<Button>("Engine.Button")
        .AddableComponent()
        .Base<Selectable>()
        .Field("onClick", &Button::onClick);
}

}  // namespace Engine
