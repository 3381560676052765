#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class TypeRegistry;
// A control that runs its click event (code listeners and the named operations bound in
// content data) when tapped while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    static void RegisterType(TypeRegistry& registry);

    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& data) override;
    // As a tap would: only when active and interactable.
    void Press();
};

}  // namespace Engine
