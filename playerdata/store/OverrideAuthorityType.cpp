/*
 * Registers three authority names; the first two carry the same numbers as in
 * OnlineDataAuthorityType, and CustomAuthority adds 2.
 */
#include "playerdata/store/OverrideAuthorityType.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::DataCacheNS {

void RegisterOverrideAuthorityType(Engine::TypeRegistry& registry) {
    registry.Enum<OverrideAuthorityType>(
        "Zarvex.DataCacheNS.OverrideAuthorityType",
        {{"ClientAuthority", 0}, {"ServerAuthority", 1}, {"CustomAuthority", 2}});
}

}  // namespace Zarvex::DataCacheNS
