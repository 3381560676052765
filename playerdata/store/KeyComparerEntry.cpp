/*
 * Registers the fields of a merge rule. Comparer is a shared pointer to a base class, so its
 * conversion to and from a record comes from the ValueTraits specialisation included above.
 */
#include "playerdata/store/KeyComparerEntry.h"

#include "engine/reflection/TypeBuilder.h"
#include "playerdata/store/KeyComparerValueTraits.h"

namespace Zarvex::DataCacheNS {

void KeyComparerEntry::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<KeyComparerEntry>("Zarvex.DataCacheNS.KeyComparerEntry")
        .Field("Key", &KeyComparerEntry::Key)
        .Field("AuthorityOverride", &KeyComparerEntry::AuthorityOverride)
        .Field("Comparer", &KeyComparerEntry::Comparer)
        .Field("IsReadOnly", &KeyComparerEntry::IsReadOnly);
}

}  // namespace Zarvex::DataCacheNS
