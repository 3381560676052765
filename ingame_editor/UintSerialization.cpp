/*
 * Enters the 32-bit unsigned number widget in the type registry as an addable component, with
 * BaseNumericsSerialization recorded as its base.
 */
#include "ingame_editor/UintSerialization.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::IngameEditor {

void UintSerialization::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<UintSerialization>("Zarvex.IngameEditor.UintSerialization")
        .Base<BaseNumericsSerialization>()
        .AddableComponent();
}

}  // namespace Zarvex::IngameEditor
