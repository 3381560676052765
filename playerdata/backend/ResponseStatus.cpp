/*
 * Gives the response status its text for messages and its entry in the type registry. The names
 * and numbers are written out by hand in both functions, so a new status has to be added to the
 * enum, the switch and the registration list together.
 */
#include "playerdata/backend/ResponseStatus.h"
#include "engine/reflection/TypeBuilder.h"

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
    // Reached by a number outside the enum, such as 9, which gives "9".
    return std::to_string(static_cast<int>(status));
}

void RegisterResponseStatus(Engine::TypeRegistry& registry) {
    // The numbers must equal those of the enum. Zero is RELOAD, not UNDEFINED, so a
    // zero-initialised status reads as RELOAD.
    registry.Enum<ResponseStatus>("Zarvex.Api.ResponseStatus", {{"UNDEFINED", -1},
                                                                {"RELOAD", 0},
                                                                {"SUCCESS", 1},
                                                                {"RETRY", 2},
                                                                {"CANCELLED", 3},
                                                                {"AUTH_REQUIRED", 4},
                                                                {"ID_REQUIRED", 5}});
}

}  // namespace Zarvex::Api
