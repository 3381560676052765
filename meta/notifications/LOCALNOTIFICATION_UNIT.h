#pragma once
#include <cstdint>

namespace Zarvex::Notifications {

// The unit of a relative notification's delay.
enum class LOCALNOTIFICATION_UNIT : std::int32_t {
    Seconds = 0,
    Minutes = 1,
    Hours = 2,
    Days = 3,
    Months = 4,
    Years = 5
};

}  // namespace Zarvex::Notifications
