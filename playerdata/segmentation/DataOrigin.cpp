/*
 * Turns data origins into text and registers the enumeration with the type registry. Both
 * functions list the names by hand, so a new enumerator needs a case in ToString and an entry in
 * RegisterDataOrigin.
 */
#include "playerdata/segmentation/DataOrigin.h"
#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::GeoLocation {

// The returned views point to string literals, so they stay valid after the call.
std::string_view ToString(DataOrigin origin) {
    switch (origin) {
        case DataOrigin::NONE:
            return "NONE";
        case DataOrigin::DEFAULT_VALUES:
            return "DEFAULT_VALUES";
        case DataOrigin::TEMPORARY_CACHE:
            return "TEMPORARY_CACHE";
        case DataOrigin::EXPIRED_CACHE:
            return "EXPIRED_CACHE";
        case DataOrigin::INTERNET:
            return "INTERNET";
        case DataOrigin::INTERNET_RETRY:
            return "INTERNET_RETRY";
    }
    // Reached when a number cast to DataOrigin matches no enumerator, such as 6.
    return "UNKNOWN";
}

void RegisterDataOrigin(Engine::TypeRegistry& registry) {
    registry.Enum<DataOrigin>("Zarvex.GeoLocation.DataOrigin", {{"NONE", 0},
                                                                {"DEFAULT_VALUES", 1},
                                                                {"TEMPORARY_CACHE", 2},
                                                                {"EXPIRED_CACHE", 3},
                                                                {"INTERNET", 4},
                                                                {"INTERNET_RETRY", 5}});
}

}  // namespace Zarvex::GeoLocation
