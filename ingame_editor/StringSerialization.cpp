#include "ingame_editor/StringSerialization.h"

#include "engine/ui/Text.h"
#include "ingame_editor/ValueConversion.h"

namespace Zarvex::IngameEditor {

void StringSerialization::DisplayValue(const std::any& value) {
    Engine::InputField* input = inputField.Get();
    if (!input) return;
    std::string text = ValueConversion::ToText(value);
    if (input->text() != text) input->SetText(text);
}

void StringSerialization::SetReadOnly(bool readOnly) {
    Engine::InputField* input = inputField.Get();
    ApplyReadOnly(input, input ? input->textComponent.Get() : nullptr, readOnly);
}

}  // namespace Zarvex::IngameEditor
