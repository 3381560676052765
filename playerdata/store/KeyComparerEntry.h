#pragma once
#include <memory>
#include <string>

#include "playerdata/store/AKeyComparer.h"
#include "playerdata/store/OverrideAuthorityType.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::DataCacheNS {

// One merge rule: the comparer that decides for a key. In a settings file the comparer is
// named by its registered type ("Zarvex.DataCacheNS.ServerAuthorityKeyComparer"); a name that
// is not a comparer reads as no comparer, with a warning.
class KeyComparerEntry {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    KeyComparerEntry() = default;
    KeyComparerEntry(std::string key, OverrideAuthorityType authorityType,
                     std::shared_ptr<AKeyComparer> comparer, bool isReadOnly)
        : Key(std::move(key)),
          AuthorityOverride(authorityType),
          Comparer(std::move(comparer)),
          IsReadOnly(isReadOnly) {}

    std::string Key;
    OverrideAuthorityType AuthorityOverride = OverrideAuthorityType::ClientAuthority;
    std::shared_ptr<AKeyComparer> Comparer;
    bool IsReadOnly = false;
};

}  // namespace Zarvex::DataCacheNS
