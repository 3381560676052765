#pragma once
#include "engine/reflection/TypeRegistry.h"

namespace Zarvex {

// Registers the analytics types built so far (the hub and session stand-ins). Call after
// RegisterFoundationTypes and RegisterPlayerDataStoreTypes; a second call does nothing.
void RegisterAnalyticsTypes(Engine::TypeRegistry& registry = Engine::TypeRegistry::Main());

}  // namespace Zarvex
