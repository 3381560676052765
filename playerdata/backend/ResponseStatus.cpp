#include "playerdata/backend/ResponseStatus.h"

namespace Zarvex::Api {

std::string ToString(ResponseStatus status) {
    switch (status) {
        case ResponseStatus::UNDEFINED:
            return "UNDEFINED";
        case ResponseStatus::RELOAD:
            return "RELOAD";
        case ResponseStatus::SUCCESS:
            return "SUCCESS";
        case ResponseStatus::RETRY:
            return "RETRY";
        case ResponseStatus::CANCELLED:
            return "CANCELLED";
        case ResponseStatus::AUTH_REQUIRED:
            return "AUTH_REQUIRED";
        case ResponseStatus::ID_REQUIRED:
            return "ID_REQUIRED";
    }
    return std::to_string(static_cast<int>(status));
}

}  // namespace Zarvex::Api
