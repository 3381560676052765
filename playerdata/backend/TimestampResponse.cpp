/*
 * Registers the record's single field under a Zarvex.Login name, which keeps it apart from the
 * registration of TimestampData.
 */
#include "playerdata/backend/TimestampResponse.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Login {

void TimestampResponse::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<TimestampResponse>("Zarvex.Login.ZarLoginAPIClient+TimestampResponse")
        .Field("timestamp", &TimestampResponse::timestamp);
}

}  // namespace Zarvex::Login
