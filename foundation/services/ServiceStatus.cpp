/*
 * Turns a status into its text for log lines and registers the same five names and numbers for
 * reflection.
 */
#include "foundation/services/ServiceStatus.h"
#include "engine/reflection/TypeBuilder.h"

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
    // Reached by a number outside the enumeration, such as a cast 7, which reads as UNKNOWN.
    return "UNKNOWN";
}

void RegisterServiceStatus(Engine::TypeRegistry& registry) {
    // These numbers repeat the enumerators' values, so both lists must change together.
    registry.Enum<ServiceStatus>(
        "Zarvex.Services.ServiceStatus",
        {{"SUCCESS", 0}, {"FAILURE", 1}, {"IN_PROGRESS", 2}, {"NOT_STARTED", 3}, {"UNKNOWN", 4}});
}

}  // namespace Zarvex::Services
