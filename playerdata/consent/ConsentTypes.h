#pragma once
#include "engine/reflection/TypeRegistry.h"

namespace Zarvex {

// Registers the consent services, the consent settings assets and their records. Called once
// by the program after RegisterBackendTypes, and by tests on their registry.
void RegisterConsentTypes(Engine::TypeRegistry& registry = Engine::TypeRegistry::Main());

}  // namespace Zarvex
