#pragma once
#include "engine/reflection/TypeRegistry.h"

namespace Zarvex {

// Registers the analytics services (hub, session tracker, conversion events, attribution), installs
// the arcade event builder and the hub's per-run hooks. Call after RegisterFoundationTypes and
// RegisterPlayerDataStoreTypes; a second call does nothing.
void RegisterAnalyticsTypes(Engine::TypeRegistry& registry = Engine::TypeRegistry::Main());

}  // namespace Zarvex
