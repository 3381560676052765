/*
 * Exposes the two parallel arrays to reflection instead of the live entries, which the base class
 * copies out before storing and rebuilds after loading.
 */
#include "foundation/settings/StringStringDictionary.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Settings {

void StringStringDictionary::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<StringStringDictionary>("Zarvex.Settings.StringStringDictionary")
        .Field("m_keys", &StringStringDictionary::m_keys)
        .Field("m_values", &StringStringDictionary::m_values);
}

}  // namespace Zarvex::Settings
