/*
 * Registers the comparer under its qualified name and links it to AKeyComparer, the base it is
 * used through.
 */
#include "playerdata/store/ServerAuthorityKeyComparer.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::DataCacheNS {

void ServerAuthorityKeyComparer::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<ServerAuthorityKeyComparer>("Zarvex.DataCacheNS.ServerAuthorityKeyComparer")
        .Base<AKeyComparer>();
}

}  // namespace Zarvex::DataCacheNS
