/*
 * Registers this comparer with AKeyComparer as its base, so that reflection knows it as one of
 * them.
 */
#include "playerdata/store/ClientAuthorityKeyComparer.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::DataCacheNS {

void ClientAuthorityKeyComparer::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<ClientAuthorityKeyComparer>("Zarvex.DataCacheNS.ClientAuthorityKeyComparer")
        .Base<AKeyComparer>();
}

}  // namespace Zarvex::DataCacheNS
