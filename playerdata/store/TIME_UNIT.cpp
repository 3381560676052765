/*
 * Turns lifetime units into text and registers them by name with their length in milliseconds. The
 * names and numbers are written out here apart from the enum, so a new or changed unit must be
 * carried into both functions.
 */
#include "playerdata/store/TIME_UNIT.h"
#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::DataCacheNS {

std::string ToString(TIME_UNIT unit) {
    switch (unit) {
        case TIME_UNIT::Milliseconds:
            return "Milliseconds";
        case TIME_UNIT::Seconds:
            return "Seconds";
        case TIME_UNIT::Minutes:
            return "Minutes";
        case TIME_UNIT::Hours:
            return "Hours";
        case TIME_UNIT::Days:
            return "Days";
        case TIME_UNIT::Months:
            return "Months";
    }
    // Reached when no case matches: a unit cast from 5000, for example, gives "5000".
    return std::to_string(static_cast<std::int64_t>(unit));
}

void RegisterTIME_UNIT(Engine::TypeRegistry& registry) {
    registry.Enum<TIME_UNIT>("Zarvex.DataCacheNS.TIME_UNIT", {{"Milliseconds", 1},
                                                              {"Seconds", 1000},
                                                              {"Minutes", 60000},
                                                              {"Hours", 3600000},
                                                              {"Days", 86400000},
                                                              {"Months", 2592000000}});
}

}  // namespace Zarvex::DataCacheNS
