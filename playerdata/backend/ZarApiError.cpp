#include "playerdata/backend/ZarApiError.h"

namespace Zarvex::Api {

std::string ZarApiError::ToString() const {
    return "[ZarApiError] code: " + std::to_string(code) + ", httpStatus: " + std::to_string(httpStatus) +
           ", message: " + message;
}

}  // namespace Zarvex::Api
