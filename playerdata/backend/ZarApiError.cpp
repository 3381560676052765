/*
 * Formats an envelope error as one line of text and registers its three fields, which
 * ZarApiResponse::Parse needs to fill an entry; otherwise the entry keeps its defaults.
 */
#include "playerdata/backend/ZarApiError.h"
#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Api {

std::string ZarApiError::ToString() const {
    return "[ZarApiError] code: " + std::to_string(code) + ", httpStatus: " + std::to_string(httpStatus) +
           ", message: " + message;
}

void ZarApiError::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<ZarApiError>("Zarvex.Api.ZarApiError")
        .Field("code", &ZarApiError::code)
        .Field("httpStatus", &ZarApiError::httpStatus)
        .Field("message", &ZarApiError::message);
}

}  // namespace Zarvex::Api
