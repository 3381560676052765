#include "ingame_editor/NumericsSerializationBridge.h"

#include "engine/core/GameObject.h"

namespace Zarvex::IngameEditor {

void NumericsSerializationBridge::Setup() {
    if (!numericsSerialization) numericsSerialization = GetComponent<BaseNumericsSerialization>();
    if (auto* widget = numericsSerialization.Get()) widget->vars = vars;
}

}  // namespace Zarvex::IngameEditor
