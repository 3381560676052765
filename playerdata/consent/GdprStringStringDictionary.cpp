/*
 * Registers the two lists as separate fields, so data must keep a key and its value at the same
 * index.
 */
#include "playerdata/consent/GdprStringStringDictionary.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::GDPR {

void StringStringDictionary::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<StringStringDictionary>("Zarvex.GDPR.StringStringDictionary")
        .Field("keys", &StringStringDictionary::keys)
        .Field("values", &StringStringDictionary::values);
}

}  // namespace Zarvex::GDPR
