#pragma once
#include <chrono>

#include "engine/core/IClockSource.h"

namespace Engine {

// steady_clock for the real-time counter, system_clock for UTC.
class RealClockSource : public IClockSource {
public:
    RealClockSource();
    std::int64_t RealtimeNanoseconds() const override;
    std::chrono::system_clock::time_point UtcNow() const override;

private:
    std::chrono::steady_clock::time_point _start;
};

}  // namespace Engine
