#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ingame_editor/BaseNumericsSerialization.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::IngameEditor {

// One non-generic target for a numeric template's controls: forwards to the widget on the same
// object and hands it the template's parts, which the widget then shares.
class NumericsSerializationBridge : public Engine::Component {
public:
    Engine::Ref<BaseNumericsSerialization> numericsSerialization;
    NumericsSerializationVars vars;

    void Awake() override { Setup(); }
    void Start() override { Setup(); }
    void OnDestroy() override;
    // Finds the widget, shares the parts with it and subscribes to the controls (once).
    void Setup();

    void SetupNumerics(const ParentEditableExposeAttribute& attribute) {
        if (auto* w = numericsSerialization.Get()) w->SetupNumerics(attribute);
    }
    void OnInputChanged(const std::string& text) {
        if (auto* w = numericsSerialization.Get()) w->OnInputChanged(text);
    }
    void OnSliderInputChanged(float value) {
        if (auto* w = numericsSerialization.Get()) w->OnSliderInputChanged(value);
    }
    void IncreaseShifter() {
        if (auto* w = numericsSerialization.Get()) w->IncreaseShifter();
    }
    void DecreaseShifter() {
        if (auto* w = numericsSerialization.Get()) w->DecreaseShifter();
    }

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    bool _hooked = false;
};

}  // namespace Zarvex::IngameEditor
