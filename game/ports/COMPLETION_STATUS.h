#pragma once
#include <cstdint>

namespace Game::Ports {

// How a race ended, as the end-game event reports it.
enum class COMPLETION_STATUS : std::int32_t { FAIL = 0, COMPLETE = 1 };

inline const char* ToString(COMPLETION_STATUS status) {
    return status == COMPLETION_STATUS::COMPLETE ? "COMPLETE" : "FAIL";
}

}  // namespace Game::Ports
