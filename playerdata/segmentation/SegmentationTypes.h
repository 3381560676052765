#pragma once
#include "engine/reflection/TypeRegistry.h"

namespace Zarvex {

// Registers the A/B test and geolocation types. Call after RegisterFoundationTypes,
// RegisterPlayerDataStoreTypes and RegisterAnalyticsTypes; a second call does nothing.
void RegisterSegmentationTypes(Engine::TypeRegistry& registry = Engine::TypeRegistry::Main());

}  // namespace Zarvex
