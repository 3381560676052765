#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/EventInterfaces.h"

namespace Engine {

class TypeRegistry;
class Graphic;

// Base of the controls: interactable or not (a canvas group can refuse it too), a state
// from the pointer, and the colour tint of its target graphic for that state.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    static void RegisterType(TypeRegistry& registry);

    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
    struct ColorBlock {
        Color normalColor = Colors::White;
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
        Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
        Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    };

    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    bool interactable() const { return _interactable; }
    void SetInteractable(bool value);
    // The flag, an enabled component and every canvas group above allowing interaction.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;

    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void UpdateTint();

private:
    bool _interactable = true;
    bool _hovered = false;
    bool _pressed = false;
    bool _selected = false;
};

}  // namespace Engine
