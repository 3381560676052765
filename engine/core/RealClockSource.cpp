/*
 * Counts real time from construction on the steady clock, so a change of the device's clock
 * affects only UtcNow.
 */
#include "engine/core/RealClockSource.h"

namespace Engine {

RealClockSource::RealClockSource() : _start(std::chrono::steady_clock::now()) {}

std::int64_t RealClockSource::RealtimeNanoseconds() const {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - _start)
        .count();
}

std::chrono::system_clock::time_point RealClockSource::UtcNow() const {
    return std::chrono::system_clock::now();
}

}  // namespace Engine
