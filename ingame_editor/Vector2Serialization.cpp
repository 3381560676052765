/*
 * Shows a two-component float vector in one text input per axis and writes edits back one axis at
 * a time. DisplayValue fills the inputs; OnHookControls listens to them and sends each edit to
 * OnComponentChanged, which rebuilds the whole vector from the row's value and passes it to
 * ChangeValue.
 */
#include "ingame_editor/Vector2Serialization.h"

#include "engine/core/Debug.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "foundation/extensions/StringExtensions.h"
#include "ingame_editor/InGameEditorCell.h"
#include "ingame_editor/ValueConversion.h"

namespace Zarvex::IngameEditor {

// Gives null for an axis outside 0 and 1, and callers also expect null for an input that is not
// set.
Engine::InputField* Vector2Serialization::Input(int axis) const {
    switch (axis) {
        case 0:
            return inputFieldX.Get();
        case 1:
            return inputFieldY.Get();

        default:
            return nullptr;
    }
}

void Vector2Serialization::DisplayValue(const std::any& value) {
    const glm::vec2* vector = std::any_cast<glm::vec2>(&value);
    if (!vector) {
        Engine::Debug::LogWarning("Unable to cast `" + ValueConversion::ToText(value) + "` to Vector2");
        return;
    }
    for (int axis = 0; axis < 2; ++axis) {
        Engine::InputField* input = Input(axis);
        if (!input) continue;
        std::string text = ValueConversion::ToText((*vector)[axis]);
        // An input that already reads the same is left untouched.
        if (input->text() != text) input->SetText(text);
    }
}

void Vector2Serialization::SetReadOnly(bool readOnly) {
    for (int axis = 0; axis < 2; ++axis) {
        Engine::InputField* input = Input(axis);
        // A missing input is still passed on, with null for its text component, so the condition
        // only guards the dereference.
        ApplyReadOnly(input, input ? input->textComponent.Get() : nullptr, readOnly);
    }
}

void Vector2Serialization::OnComponentChanged(int axis, const std::string& text) {
    InGameEditorCell* row = cell.Get();
    if (!row) return;
    std::any current = row->Value();
    // The pointer refers into `current`, so that local copy has to live until the vector is copied
    // below.
    const glm::vec2* vector = std::any_cast<glm::vec2>(&current);
    float component = 0.0f;
    if (!vector || !Extensions::StringExtensions::TryParse<float>(text, component)) return;
    glm::vec2 changed = *vector;
    // The other axis keeps the row's value: (1, 2) with "5" typed for axis 1 becomes (1, 5).
    changed[axis] = component;
    ChangeValue(changed);
}

void Vector2Serialization::OnHookControls() {
    // The listener holds a Ref instead of `this` and looks the widget up on each call, so an event
    // after the widget is gone does nothing.
    Engine::Ref<Vector2Serialization> self(this);
    for (int axis = 0; axis < 2; ++axis) {
        Engine::InputField* input = Input(axis);
        if (!input) continue;
        input->onValueChanged.AddListener([self, axis](std::string text) {
            if (auto* widget = self.Get()) widget->OnComponentChanged(axis, text);
        });
    }
}

void Vector2Serialization::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<Vector2Serialization>("Zarvex.IngameEditor.Vector2Serialization")
        .Base<TypeSerialization>()
        .AddableComponent()
        .Field("inputFieldX", &Vector2Serialization::inputFieldX)
        .Field("inputFieldY", &Vector2Serialization::inputFieldY);
}

}  // namespace Zarvex::IngameEditor
