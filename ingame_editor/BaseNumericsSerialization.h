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
    std::shared_ptr<NumericsSerializationVars> vars = std::make_shared<NumericsSerializationVars>();

    virtual void SetupNumerics(const ParentEditableExposeAttribute& attribute) = 0;
    virtual void OnSliderInputChanged(float value) = 0;
    virtual void OnInputChanged(const std::string& text) = 0;
    virtual void IncreaseShifter() = 0;
    virtual void DecreaseShifter() = 0;
};

}  // namespace Zarvex::IngameEditor
