#pragma once
#include "engine/reflection/TypeRegistry.h"

namespace Zarvex {

// Registers the local store and identity types (services and the lifetime unit). Called once
// by the program after RegisterFoundationTypes, and by tests on their registry.
void RegisterPlayerDataStoreTypes(Engine::TypeRegistry& registry = Engine::TypeRegistry::Main());

}  // namespace Zarvex
