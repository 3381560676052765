/*
 * Registers the 64-bit integer widget as an addable component, naming BaseNumericsSerialization as
 * its base and leaving out the template between them.
 */
#include "ingame_editor/LongSerialization.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::IngameEditor {

void LongSerialization::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<LongSerialization>("Zarvex.IngameEditor.LongSerialization")
        .Base<BaseNumericsSerialization>()
        .AddableComponent();
}

}  // namespace Zarvex::IngameEditor
