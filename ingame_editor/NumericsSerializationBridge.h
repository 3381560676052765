#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ingame_editor/BaseNumericsSerialization.h"

namespace Zarvex::IngameEditor {

// One non-generic target for a numeric template's controls: forwards to the widget on the same
// object and hands it the template's parts.
class NumericsSerializationBridge : public Engine::Component {
public:
    Engine::Ref<BaseNumericsSerialization> numericsSerialization;
    std::shared_ptr<NumericsSerializationVars> vars = std::make_shared<NumericsSerializationVars>();

    void Awake() override { Setup(); }
    void Start() override { Setup(); }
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
};

}  // namespace Zarvex::IngameEditor
