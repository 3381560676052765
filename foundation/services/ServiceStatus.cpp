#include "foundation/services/ServiceStatus.h"

namespace Zarvex::Services {

std::string_view ToString(ServiceStatus status) {
    switch (status) {
        case ServiceStatus::SUCCESS:
            return "SUCCESS";
        case ServiceStatus::FAILURE:
            return "FAILURE";
        case ServiceStatus::IN_PROGRESS:
            return "IN_PROGRESS";
        case ServiceStatus::NOT_STARTED:
            return "NOT_STARTED";
        case ServiceStatus::UNKNOWN:
            return "UNKNOWN";
    }
    return "UNKNOWN";
}

}  // namespace Zarvex::Services
