#pragma once
#include "engine/reflection/TypeRegistry.h"

namespace Zarvex {

// Registers the foundation's types (service contract, registry, logging, console, tasks), each
// through its own class, bases first. Called once by the program after
// Engine::RegisterEngineTypes, and by tests on their registry.
void RegisterFoundationTypes(Engine::TypeRegistry& registry = Engine::TypeRegistry::Main());

}  // namespace Zarvex
