#pragma once
#include <cstdint>

namespace Zarvex::Api {

// Which request analytics a backend client sends.
enum class AnalyticsLevels : std::int32_t { None = 0, Sending = 1, Success = 2, Failure = 4, All = 7 };

inline bool HasFlagNonAlloc(AnalyticsLevels levels, AnalyticsLevels flag) {
    auto bits = static_cast<std::int32_t>(flag);
    return (static_cast<std::int32_t>(levels) & bits) == bits;
}

}  // namespace Zarvex::Api
