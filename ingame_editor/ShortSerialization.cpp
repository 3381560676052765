/*
 * Registers ShortSerialization as an addable component with BaseNumericsSerialization as its base;
 * it registers no fields of its own.
 */
#include "ingame_editor/ShortSerialization.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::IngameEditor {

void ShortSerialization::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<ShortSerialization>("Zarvex.IngameEditor.ShortSerialization")
        .Base<BaseNumericsSerialization>()
        .AddableComponent();
}

}  // namespace Zarvex::IngameEditor
