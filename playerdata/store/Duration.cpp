/*
 * Formats durations and orders them by total milliseconds, so two with different counts and units
 * compare as equal when their lengths match.
 */
#include "playerdata/store/Duration.h"

namespace Zarvex::DataCacheNS {

const Duration Duration::Day{1, TIME_UNIT::Days};

std::string Duration::ToString() const {
    return std::to_string(value) + " " + DataCacheNS::ToString(unitAsLong);
}

int Duration::CompareTo(const Duration& other) const {
    double mine = TotalMilliseconds();
    double theirs = other.TotalMilliseconds();
    return mine < theirs ? -1 : (mine > theirs ? 1 : 0);
}

}  // namespace Zarvex::DataCacheNS
