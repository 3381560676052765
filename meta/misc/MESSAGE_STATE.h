#pragma once
#include <cstdint>

namespace Zarvex {

// The answers of the native dialogs; the rate-us prompt produces RATED, REMIND, DECLINED and
// NOT_SHOWN.
enum class MESSAGE_STATE : std::int32_t {
    OK = 0,
    YES = 1,
    NO = 2,
    RATED = 3,
    REMIND = 4,
    DECLINED = 5,
    CLOSED = 6,
    NOT_SHOWN = 7
};

}  // namespace Zarvex
