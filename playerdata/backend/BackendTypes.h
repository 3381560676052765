#pragma once
#include "engine/reflection/TypeRegistry.h"

namespace Zarvex {

// Registers the backend clients' records, the settings assets and the login service. Called
// once by the program after RegisterFoundationTypes, and by tests on their registry.
void RegisterBackendTypes(Engine::TypeRegistry& registry = Engine::TypeRegistry::Main());

}  // namespace Zarvex
