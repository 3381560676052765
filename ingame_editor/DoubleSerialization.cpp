/*
 * Registers the double widget with the engine's type registry under its full name, as an addable
 * component with a numeric base.
 */
#include "ingame_editor/DoubleSerialization.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::IngameEditor {

void DoubleSerialization::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<DoubleSerialization>("Zarvex.IngameEditor.DoubleSerialization")
        .Base<BaseNumericsSerialization>()
        .AddableComponent();
}

}  // namespace Zarvex::IngameEditor
