#include "engine/ui/Button.h"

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

}  // namespace Engine
