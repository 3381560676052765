#pragma once
#include "engine/TypeRegistry.h"

namespace Zarvex {

// Registers the stand-ins of the analytics hub and the advertising-id service.
void RegisterAnalyticsStandInTypes(Engine::TypeRegistry& registry = Engine::TypeRegistry::Main());

}  // namespace Zarvex
