#pragma once
#include "engine/reflection/TypeRegistry.h"

namespace Game {

// Registers the race game's types (runners, track elements, skins, shared bases). Called once
// by the program after the lower folders' registrations, and by tests; a second call does nothing.
void RegisterGameTypes(Engine::TypeRegistry& registry = Engine::TypeRegistry::Main());

}  // namespace Game
