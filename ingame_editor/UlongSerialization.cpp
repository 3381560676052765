/*
 * Enters the 64-bit unsigned number widget in the type registry as an addable component, with
 * BaseNumericsSerialization recorded as its base.
 */
#include "ingame_editor/UlongSerialization.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::IngameEditor {

void UlongSerialization::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<UlongSerialization>("Zarvex.IngameEditor.UlongSerialization")
        .Base<BaseNumericsSerialization>()
        .AddableComponent();
}

}  // namespace Zarvex::IngameEditor
