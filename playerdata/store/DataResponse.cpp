/*
 * Registers the reply type with StandardResponse as its base, so this file names just the field
 * added here.
 */
#include "playerdata/store/DataResponse.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::DataCacheNS {

void DataResponse::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<DataResponse>("Zarvex.DataCacheNS.DataResponse")
        .Base<StandardResponse>()
        .Field("userData", &DataResponse::userData);
}

}  // namespace Zarvex::DataCacheNS
