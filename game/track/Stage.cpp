/*
 * Registers the stage definition and its pattern index list for reflection, once per registry.
 */
#include "game/track/Stage.h"

#include "engine/reflection/TypeBuilder.h"

namespace Game {

void Stage::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<Stage>()) return;
    registry.Class<Stage>("Stage").Field("PatternIndex", &Stage::PatternIndex);
}

}  // namespace Game
