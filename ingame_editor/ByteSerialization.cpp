/*
 * Registers the byte widget as an addable component on top of the numeric base, adding no fields.
 */
#include "ingame_editor/ByteSerialization.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::IngameEditor {

void ByteSerialization::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<ByteSerialization>("Zarvex.IngameEditor.ByteSerialization")
        .Base<BaseNumericsSerialization>()
        .AddableComponent();
}

}  // namespace Zarvex::IngameEditor
