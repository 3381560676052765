/*
 * Shows a row's value as text in an input field and sends typed text back. DisplayValue converts
 * the value and fills the field, while a change event from the field goes through OnInputChanged
 * to ChangeValue.
 */
#include "ingame_editor/StringSerialization.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "ingame_editor/ValueConversion.h"

namespace Zarvex::IngameEditor {

void StringSerialization::DisplayValue(const std::any& value) {
    Engine::InputField* input = inputField.Get();
    if (!input) return;
    std::string text = ValueConversion::ToText(value);
    // Writes only when the text differs, so a timed refresh that brings the same value leaves the
    // field alone.
    if (input->text() != text) input->SetText(text);
}

void StringSerialization::SetReadOnly(bool readOnly) {
    Engine::InputField* input = inputField.Get();
    ApplyReadOnly(input, input ? input->textComponent.Get() : nullptr, readOnly);
}

void StringSerialization::OnHookControls() {
    Engine::InputField* input = inputField.Get();
    if (!input) return;
    Engine::Ref<StringSerialization> self(this);
    input->onValueChanged.AddListener([self](std::string text) {
        // The Ref is resolved at each event, and an event that finds no widget is dropped.
        if (auto* widget = self.Get()) widget->OnInputChanged(text);
    });
}

void StringSerialization::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<StringSerialization>("Zarvex.IngameEditor.StringSerialization")
        .Base<TypeSerialization>()
        .AddableComponent()
        .Field("inputField", &StringSerialization::inputField);
}

}  // namespace Zarvex::IngameEditor
