#pragma once
#include <cstdint>
#include <string>

namespace Platform {

// Why a load or a show failed, with the mediation waterfall that was tried.
struct MediationErrorInfo {
    int code = 0;
    std::string codeName;
    std::string message;
    std::string waterfallName;
    std::string waterfallTestName;
    std::int64_t latencyMillis = 0;
};

}  // namespace Platform
