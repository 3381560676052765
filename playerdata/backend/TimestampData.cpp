/*
 * Registers the timestamp record's field, because ZarApiResponse::Parse fills data only for types
 * the registry knows.
 */
#include "playerdata/backend/TimestampData.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Api {

void TimestampData::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<TimestampData>("Zarvex.Api.TimestampData").Field("timestamp", &TimestampData::timestamp);
}

}  // namespace Zarvex::Api
