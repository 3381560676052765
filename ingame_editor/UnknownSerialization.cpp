/*
 * Enters the read-only text widget in the type registry as an addable component, with
 * StringSerialization as its base.
 */
#include "ingame_editor/UnknownSerialization.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::IngameEditor {

void UnknownSerialization::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<UnknownSerialization>("Zarvex.IngameEditor.UnknownSerialization")
        .Base<StringSerialization>()
        .AddableComponent();
}

}  // namespace Zarvex::IngameEditor
