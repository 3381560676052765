#include "playerdata/store/DataResponse.h"

#include "engine/reflection/TypeBuilder.h"
#include "foundation/reflection/OptionalValueTraits.h"

namespace Zarvex::DataCacheNS {

void DataResponse::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<DataResponse>("Zarvex.DataCacheNS.DataResponse")
        .Base<StandardResponse>()
        .Field("userData", &DataResponse::userData);
}

}  // namespace Zarvex::DataCacheNS
