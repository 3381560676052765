#pragma once
#include "engine/reflection/TypeRegistry.h"

namespace Zarvex {

// Registers the meta-game's types (the shop) and installs its ports into the race game.
void RegisterMetaTypes(Engine::TypeRegistry& registry = Engine::TypeRegistry::Main());

}  // namespace Zarvex
