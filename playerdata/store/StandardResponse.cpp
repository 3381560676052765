/*
 * Registers the reply's id and token under their lowercase member names, which are the names
 * reflection sees.
 */
#include "playerdata/store/StandardResponse.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::DataCacheNS {

void StandardResponse::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<StandardResponse>("Zarvex.DataCacheNS.StandardResponse")
        .Field("id", &StandardResponse::id)
        .Field("token", &StandardResponse::token);
}

}  // namespace Zarvex::DataCacheNS
