/*
 * Declares the text-field value widget, which plugs its display, read-only and input handling into
 * the hooks of TypeSerialization.
 */
#pragma once
#include <string>

#include "engine/ui/InputField.h"
#include "ingame_editor/TypeSerialization.h"

namespace Zarvex::IngameEditor {

class StringSerialization : public TypeSerialization {
public:
    Engine::Ref<Engine::InputField> inputField;

    // The value's text; none shows as empty.
    void DisplayValue(const std::any& value) override;
    void SetReadOnly(bool readOnly) override;
    // The text reaches ChangeValue as a std::any holding std::string; a subclass can override this
    // to convert it first.
    virtual void OnInputChanged(const std::string& text) { ChangeValue(text); }

    static void RegisterType(Engine::TypeRegistry& registry);

protected:
    void OnHookControls() override;
};

}  // namespace Zarvex::IngameEditor
