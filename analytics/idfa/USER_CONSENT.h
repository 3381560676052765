#pragma once
#include <cstdint>
#include <string>

namespace Zarvex::IDFA {

// The player's tracking consent as the native component reports it.
enum class USER_CONSENT : std::int32_t {
    NativeError = -3,
    EngineError = -2,
    NotSubmitted = -1,
    NotDetermined = 0,
    Restricted = 1,
    Denied = 2,
    Authorized = 3,
};

// The value's name, as the analytics reports use it.
std::string ToString(USER_CONSENT consent);

}  // namespace Zarvex::IDFA
