#pragma once
#include <glm/vec2.hpp>
#include <string>

#include "engine/ui/InputField.h"
#include "ingame_editor/TypeSerialization.h"

namespace Zarvex::IngameEditor {

// A 2-component float vector, one text input per component.
class Vector2Serialization : public TypeSerialization {
public:
    Engine::Ref<Engine::InputField> inputFieldX, inputFieldY;

    void DisplayValue(const std::any& value) override;
    void SetReadOnly(bool readOnly) override;
    void OnInputXChanged(const std::string& text) { OnComponentChanged(0, text); }
    void OnInputYChanged(const std::string& text) { OnComponentChanged(1, text); }

    static void RegisterType(Engine::TypeRegistry& registry);

protected:
    void OnHookControls() override;

private:
    Engine::InputField* Input(int axis) const;
    // Text that does not read as a float changes nothing.
    void OnComponentChanged(int axis, const std::string& text);
};

}  // namespace Zarvex::IngameEditor
