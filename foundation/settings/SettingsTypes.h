#pragma once
#include "engine/reflection/TypeRegistry.h"

namespace Zarvex::Settings {

// Registers the serialisable dictionaries of the settings package.
void RegisterSettingsTypes(Engine::TypeRegistry& registry = Engine::TypeRegistry::Main());

}  // namespace Zarvex::Settings
