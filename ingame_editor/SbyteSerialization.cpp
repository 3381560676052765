/*
 * Registers the signed 8-bit widget as an addable component, naming BaseNumericsSerialization as
 * its base rather than the NumericsSerialization template.
 */
#include "ingame_editor/SbyteSerialization.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::IngameEditor {

void SbyteSerialization::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<SbyteSerialization>("Zarvex.IngameEditor.SbyteSerialization")
        .Base<BaseNumericsSerialization>()
        .AddableComponent();
}

}  // namespace Zarvex::IngameEditor
