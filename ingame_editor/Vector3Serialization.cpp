/*
 * Edits a three-component float vector through one text input per axis. Values flow from the row
 * to the inputs in DisplayValue, and back through the listeners of OnHookControls to
 * OnComponentChanged, which replaces a single component of the row's current vector and submits
 * the whole through ChangeValue.
 */
#include "ingame_editor/Vector3Serialization.h"

#include "engine/core/Debug.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "foundation/extensions/StringExtensions.h"
#include "ingame_editor/InGameEditorCell.h"
#include "ingame_editor/ValueConversion.h"

namespace Zarvex::IngameEditor {

// The loops below run over axes 0 to 2 and rely on this mapping to X, Y and Z; another axis gives
// null.
Engine::InputField* Vector3Serialization::Input(int axis) const {
    switch (axis) {
        case 0:
            return inputFieldX.Get();
        case 1:
            return inputFieldY.Get();
        case 2:
            return inputFieldZ.Get();
        default:
            return nullptr;
    }
}

void Vector3Serialization::DisplayValue(const std::any& value) {
    const glm::vec3* vector = std::any_cast<glm::vec3>(&value);
    // A value of another type leaves the inputs as they were and only logs a warning.
    if (!vector) {
        Engine::Debug::LogWarning("Unable to cast `" + ValueConversion::ToText(value) + "` to Vector3");
        return;
    }
    for (int axis = 0; axis < 3; ++axis) {
        Engine::InputField* input = Input(axis);
        if (!input) continue;
        // The component is passed as a float, so it appears in its shortest form: 0.1f is shown as
        // "0.1".
        std::string text = ValueConversion::ToText((*vector)[axis]);
        if (input->text() != text) input->SetText(text);
    }
}

void Vector3Serialization::SetReadOnly(bool readOnly) {
    for (int axis = 0; axis < 3; ++axis) {
        Engine::InputField* input = Input(axis);
        ApplyReadOnly(input, input ? input->textComponent.Get() : nullptr, readOnly);
    }
}

void Vector3Serialization::OnComponentChanged(int axis, const std::string& text) {
    InGameEditorCell* row = cell.Get();
    if (!row) return;
    std::any current = row->Value();
    const glm::vec3* vector = std::any_cast<glm::vec3>(&current);
    float component = 0.0f;
    // Half-typed text such as "-" ends here, and the row keeps its last value.
    if (!vector || !Extensions::StringExtensions::TryParse<float>(text, component)) return;
    glm::vec3 changed = *vector;
    // Starting from the row's vector keeps the other two axes: (1, 2, 3) with "7" typed for axis 2
    // becomes (1, 2, 7).
    changed[axis] = component;
    ChangeValue(changed);
}

void Vector3Serialization::OnHookControls() {
    Engine::Ref<Vector3Serialization> self(this);
    for (int axis = 0; axis < 3; ++axis) {
        Engine::InputField* input = Input(axis);
        if (!input) continue;
        // `axis` is captured by value because the loop variable has changed or gone by the time
        // the event fires.
        input->onValueChanged.AddListener([self, axis](std::string text) {
            if (auto* widget = self.Get()) widget->OnComponentChanged(axis, text);
        });
    }
}

void Vector3Serialization::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<Vector3Serialization>("Zarvex.IngameEditor.Vector3Serialization")
        .Base<TypeSerialization>()
        .AddableComponent()
        .Field("inputFieldX", &Vector3Serialization::inputFieldX)
        .Field("inputFieldY", &Vector3Serialization::inputFieldY)
        .Field("inputFieldZ", &Vector3Serialization::inputFieldZ);
}

}  // namespace Zarvex::IngameEditor
