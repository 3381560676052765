/*
 * Registers the string dictionary type at most once for each registry.
 */
#include "foundation/settings/SettingsTypes.h"

#include "foundation/settings/StringStringDictionary.h"

namespace Zarvex::Settings {

void RegisterSettingsTypes(Engine::TypeRegistry& registry) {
    // A type already known to this registry ends the call, so repeated calls are harmless.
    if (registry.Of<StringStringDictionary>()) return;
    StringStringDictionary::RegisterType(registry);
}

}  // namespace Zarvex::Settings
