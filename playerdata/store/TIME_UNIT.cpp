#include "playerdata/store/TIME_UNIT.h"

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
    return std::to_string(static_cast<std::int64_t>(unit));
}

}  // namespace Zarvex::DataCacheNS
