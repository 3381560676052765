#pragma once
#include "ingame_editor/StringSerialization.h"

namespace Zarvex::IngameEditor {

// Any value without a widget of its own: its text, never editable (parameter rows included).
class UnknownSerialization : public StringSerialization {
public:
    void Setup() override { SetReadOnly(true); }
    void SetReadOnly(bool) override {
        if (Engine::InputField* input = inputField.Get()) input->SetInteractable(false);
    }
    void OnInputChanged(const std::string&) override {}

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex::IngameEditor
