#pragma once
#include <memory>
#include <string>

#include "ingame_editor/NumericsSerializationVars.h"
#include "ingame_editor/ParentEditableExposeAttribute.h"
#include "ingame_editor/TypeSerialization.h"

namespace Zarvex::IngameEditor {

// The numeric widgets' common face: a text input, an optional slider and optional step buttons.
class BaseNumericsSerialization : public TypeSerialization {
public:
    // The parts and limits: the bridge's record once the bridge has set the widget up.
    NumericsSerializationVars* vars = &_ownVars;
    void UseVars(NumericsSerializationVars* shared) { vars = shared ? shared : &_ownVars; }

    virtual void SetupNumerics(const ParentEditableExposeAttribute& attribute) = 0;
    virtual void OnSliderInputChanged(float value) = 0;
    virtual void OnInputChanged(const std::string& text) = 0;
    virtual void IncreaseShifter() = 0;
    virtual void DecreaseShifter() = 0;

    static void RegisterType(Engine::TypeRegistry& registry);

protected:
    // The bridge on the same object hands over its parts first.
    void OnHookControls() override;

private:
    NumericsSerializationVars _ownVars;
};

}  // namespace Zarvex::IngameEditor
