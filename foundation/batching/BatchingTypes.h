#pragma once
#include "engine/reflection/TypeRegistry.h"

namespace Zarvex {

// Registers the batching types (the processing answer). Called once by the program after
// RegisterFoundationTypes, and by tests on their registry.
void RegisterBatchingTypes(Engine::TypeRegistry& registry = Engine::TypeRegistry::Main());

}  // namespace Zarvex
