/*
 * Connects a template's input field and slider to the numeric widget found on the same object.
 * Setup lends the widget the address of this component's vars and subscribes to the controls; each
 * control event then passes through the forwarding methods to that widget. OnDestroy takes the
 * loan back while vars still exists.
 */
#include "ingame_editor/NumericsSerializationBridge.h"

#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::IngameEditor {

void NumericsSerializationBridge::Setup() {
    if (!numericsSerialization) numericsSerialization = GetComponent<BaseNumericsSerialization>();
    if (auto* widget = numericsSerialization.Get()) widget->UseVars(&vars);
    // Awake and Start both call Setup, so the lookup and UseVars may run twice, but a second pass
    // must stop here or each edit would be forwarded twice.
    if (_hooked) return;
    _hooked = true;
    Engine::Ref<NumericsSerializationBridge> self(this);
    if (Engine::InputField* input = vars.inputField.Get())
        input->onValueChanged.AddListener([self](std::string text) {
            if (auto* bridge = self.Get()) bridge->OnInputChanged(text);
        });
    if (Engine::Slider* slider = vars.slider.Get())
        slider->onValueChanged.AddListener([self](float value) {
            if (auto* bridge = self.Get()) bridge->OnSliderInputChanged(value);
        });
}

void NumericsSerializationBridge::OnDestroy() {
    // The widget may outlive this component by a moment: it goes back to its own record.
    if (auto* widget = numericsSerialization.Get())
        if (widget->vars == &vars) widget->UseVars(nullptr);
}

void NumericsSerializationBridge::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<NumericsSerializationBridge>("Zarvex.IngameEditor.NumericsSerializationBridge")
        .AddableComponent()
        .Field("numericsSerialization", &NumericsSerializationBridge::numericsSerialization)
        .Field("vars", &NumericsSerializationBridge::vars)
        .Method("IncreaseShifter", &NumericsSerializationBridge::IncreaseShifter)
        .Method("DecreaseShifter", &NumericsSerializationBridge::DecreaseShifter);
}

}  // namespace Zarvex::IngameEditor
