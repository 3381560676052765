#pragma once
#include "engine/reflection/TypeRegistry.h"

namespace Zarvex {

// Registers the advertising-id service.
void RegisterAnalyticsStandInTypes(Engine::TypeRegistry& registry = Engine::TypeRegistry::Main());

}  // namespace Zarvex
