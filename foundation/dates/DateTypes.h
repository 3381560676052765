#pragma once
#include "engine/reflection/TypeRegistry.h"

namespace Zarvex::Dates {

// Registers the date package's types: the online clock service, its settings asset and their
// enumerations. Call once after Zarvex::RegisterFoundationTypes; a second call does nothing.
void RegisterDateTypes(Engine::TypeRegistry& registry = Engine::TypeRegistry::Main());

}  // namespace Zarvex::Dates
