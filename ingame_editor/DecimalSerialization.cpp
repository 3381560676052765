/*
 * Registers the decimal widget with the engine's type registry under its full name, as an addable
 * component with a numeric base.
 */
#include "ingame_editor/DecimalSerialization.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::IngameEditor {

void DecimalSerialization::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<DecimalSerialization>("Zarvex.IngameEditor.DecimalSerialization")
        .Base<BaseNumericsSerialization>()
        .AddableComponent();
}

}  // namespace Zarvex::IngameEditor
