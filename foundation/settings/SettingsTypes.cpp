#include "foundation/settings/SettingsTypes.h"

#include "engine/reflection/TypeBuilder.h"
#include "foundation/settings/StringStringDictionary.h"

namespace Zarvex::Settings {

void RegisterSettingsTypes(Engine::TypeRegistry& registry) {
    if (registry.Of<StringStringDictionary>()) return;
    registry.Class<StringStringDictionary>("Zarvex.Settings.StringStringDictionary")
        .Field("m_keys", &StringStringDictionary::m_keys)
        .Field("m_values", &StringStringDictionary::m_values);
}

}  // namespace Zarvex::Settings
