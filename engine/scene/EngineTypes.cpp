#include "engine/scene/EngineTypes.h"

#include "engine/reflection/TypeBuilder.h"

namespace Engine {

void RegisterEngineTypes(TypeRegistry& registry) {
    // Engine types that scenes, content or the editor name join here, bases first.
    (void)registry;
}

}  // namespace Engine
