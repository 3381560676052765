/*
 * Registers the two authority names with their numbers, which are literals and must be kept equal
 * to the enumerators' values.
 */
#include "playerdata/store/OnlineDataAuthorityType.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::DataCacheNS {

void RegisterOnlineDataAuthorityType(Engine::TypeRegistry& registry) {
    registry.Enum<OnlineDataAuthorityType>("Zarvex.DataCacheNS.OnlineDataAuthorityType",
                                           {{"ClientAuthority", 0}, {"ServerAuthority", 1}});
}

}  // namespace Zarvex::DataCacheNS
