#pragma once
#include <cstdint>

namespace Game::Ports {

// The result of every ad display. Bit 0 set means success; SUCCESS on a rewarded display means
// the ad was shown but no reward was earned.
enum class AD_STATUS : std::int32_t {
    SUCCESS = 1,
    FAILURE_DEFINITE = 2,
    SUCCESS_REWARD = 5,
    FAILURE_RETRYABLE = 6
};

inline bool IsSuccess(AD_STATUS status) {
    return (static_cast<std::int32_t>(status) & 1) != 0;
}

}  // namespace Game::Ports
