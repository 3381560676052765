#include "ingame_editor/BoolSerialization.h"

#include "engine/core/Debug.h"
#include "ingame_editor/ValueConversion.h"

namespace Zarvex::IngameEditor {

void BoolSerialization::DisplayValue(const std::any& value) {
    const bool* flag = std::any_cast<bool>(&value);
    if (!flag) {
        Engine::Debug::LogWarning("Unable to cast `" + ValueConversion::ToText(value) + "` to bool");
        return;
    }
    if (Engine::Toggle* t = toggle.Get()) t->SetIsOnWithoutNotify(*flag);
}

void BoolSerialization::SetReadOnly(bool readOnly) {
    Engine::Toggle* t = toggle.Get();
    ApplyReadOnly(t, t ? t->graphic.Get() : nullptr, readOnly);
}

}  // namespace Zarvex::IngameEditor
