/*
 * Declares the toggle widget for bool values: the toggle's listener calls OnInputChanged, which
 * hands the new state to the base class through ChangeValue.
 */
#pragma once
#include "engine/ui/Toggle.h"
#include "ingame_editor/TypeSerialization.h"

namespace Zarvex::IngameEditor {

class BoolSerialization : public TypeSerialization {
public:
    Engine::Ref<Engine::Toggle> toggle;

    void DisplayValue(const std::any& value) override;
    void SetReadOnly(bool readOnly) override;
    void OnInputChanged(bool value) { ChangeValue(value); }

    static void RegisterType(Engine::TypeRegistry& registry);

protected:
    void OnHookControls() override;
};

}  // namespace Zarvex::IngameEditor
