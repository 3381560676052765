/*
 * Ties numeric widgets to the bridge component on the same object: when the controls are hooked,
 * the bridge's Setup runs if there is one, and otherwise nothing happens.
 */
#include "ingame_editor/BaseNumericsSerialization.h"

#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "ingame_editor/NumericsSerializationBridge.h"

namespace Zarvex::IngameEditor {

void BaseNumericsSerialization::OnHookControls() {
    if (auto* bridge = GetComponent<NumericsSerializationBridge>()) bridge->Setup();
}

void BaseNumericsSerialization::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<BaseNumericsSerialization>("Zarvex.IngameEditor.BaseNumericsSerialization")
        .Base<TypeSerialization>()
        .Component();
}

}  // namespace Zarvex::IngameEditor
