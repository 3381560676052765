#pragma once
#include <cstdint>
#include <string>

#include "playerdata/store/TIME_UNIT.h"

namespace Zarvex::DataCacheNS {

// The lifetime of an expiring value: a count of units.
struct Duration {
    std::int32_t value = 0;
    TIME_UNIT unitAsLong = TIME_UNIT::Milliseconds;

    Duration() = default;
    Duration(std::int32_t count, TIME_UNIT unit) : value(count), unitAsLong(unit) {}

    static const Duration Day;

    TIME_UNIT Unit() const { return unitAsLong; }
    // Multiplied as 64-bit integers (a 32-bit count of months always fits), then widened.
    double TotalMilliseconds() const {
        return static_cast<double>(static_cast<std::int64_t>(value) * static_cast<std::int64_t>(unitAsLong));
    }
    // "1 Days": the count, a blank and the unit's name.
    std::string ToString() const;
    // -1, 0 or 1 by total length.
    int CompareTo(const Duration& other) const;
};

}  // namespace Zarvex::DataCacheNS
