/*
 * Enters the 16-bit unsigned number widget in the type registry as an addable component, with
 * BaseNumericsSerialization recorded as its base.
 */
#include "ingame_editor/UshortSerialization.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::IngameEditor {

void UshortSerialization::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<UshortSerialization>("Zarvex.IngameEditor.UshortSerialization")
        .Base<BaseNumericsSerialization>()
        .AddableComponent();
}

}  // namespace Zarvex::IngameEditor
