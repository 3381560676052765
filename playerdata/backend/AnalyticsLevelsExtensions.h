#pragma once
#include <cstdint>

#include "playerdata/backend/AnalyticsLevels.h"

namespace Zarvex::Api {

struct AnalyticsLevelsExtensions {
    // True when every bit of `flag` is set in `levels`.
    static bool HasFlagNonAlloc(AnalyticsLevels levels, AnalyticsLevels flag) {
        auto bits = static_cast<std::int32_t>(flag);
        return (static_cast<std::int32_t>(levels) & bits) == bits;
    }
};

}  // namespace Zarvex::Api
