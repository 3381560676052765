/*
 * Registers a stored value's key and text under the field names "data_key" and "data".
 */
#include "playerdata/store/DataType.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::DataCacheNS {

void DataType::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<DataType>("Zarvex.DataCacheNS.DataType")
        .Field("data_key", &DataType::data_key)
        .Field("data", &DataType::data);
}

}  // namespace Zarvex::DataCacheNS
