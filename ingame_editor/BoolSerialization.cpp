/*
 * Shows a bool as a toggle and passes the user's clicks back as value changes. OnHookControls
 * attaches the listener, and DisplayValue accepts only a std::any that holds exactly a bool.
 */
#include "ingame_editor/BoolSerialization.h"

#include "engine/core/Debug.h"
#include "engine/reflection/TypeBuilder.h"
#include "ingame_editor/ValueConversion.h"

namespace Zarvex::IngameEditor {

void BoolSerialization::DisplayValue(const std::any& value) {
    const bool* flag = std::any_cast<bool>(&value);
    if (!flag) {
        Engine::Debug::LogWarning("Unable to cast `" + ValueConversion::ToText(value) + "` to bool");
        return;
    }
    // Set without notifying, so that showing a value does not come back through the listener as a
    // user change.
    if (Engine::Toggle* t = toggle.Get()) t->SetIsOnWithoutNotify(*flag);
}

void BoolSerialization::SetReadOnly(bool readOnly) {
    Engine::Toggle* t = toggle.Get();
    ApplyReadOnly(t, t ? t->graphic.Get() : nullptr, readOnly);
}

void BoolSerialization::OnHookControls() {
    Engine::Toggle* t = toggle.Get();
    if (!t) return;
    // The listener looks the widget up again on each click and does nothing if it is gone.
    Engine::Ref<BoolSerialization> self(this);
    t->onValueChanged.AddListener([self](bool on) {
        if (auto* widget = self.Get()) widget->OnInputChanged(on);
    });
}

void BoolSerialization::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<BoolSerialization>("Zarvex.IngameEditor.BoolSerialization")
        .Base<TypeSerialization>()
        .AddableComponent()
        .Field("toggle", &BoolSerialization::toggle);
}

}  // namespace Zarvex::IngameEditor
