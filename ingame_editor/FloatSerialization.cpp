/*
 * Registers the float widget as an addable component with BaseNumericsSerialization as its base
 * and no fields of its own.
 */
#include "ingame_editor/FloatSerialization.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::IngameEditor {

void FloatSerialization::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<FloatSerialization>("Zarvex.IngameEditor.FloatSerialization")
        .Base<BaseNumericsSerialization>()
        .AddableComponent();
}

}  // namespace Zarvex::IngameEditor
