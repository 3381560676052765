/*
 * Registers the 32-bit integer widget as an addable component, naming BaseNumericsSerialization as
 * its base and leaving out the template between them.
 */
#include "ingame_editor/IntSerialization.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::IngameEditor {

void IntSerialization::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<IntSerialization>("Zarvex.IngameEditor.IntSerialization")
        .Base<BaseNumericsSerialization>()
        .AddableComponent();
}

}  // namespace Zarvex::IngameEditor
