#pragma once
#include <chrono>
#include <cstdint>
#include <mutex>

#include "engine/core/IClockSource.h"

namespace Engine {

// A clock for tests and --sim-clock: every frame advances it by a fixed step (default
// 1/60 s), so the loop runs as fast as it can and every run is the same. Advance moves
// real time and UTC together; SetUtcNow/ShiftUtc move the system clock alone (as a user
// changing the device clock does). Thread-safe.
class SimulatedClockSource : public IClockSource {
public:
    static constexpr std::int64_t DefaultFrameStepNanoseconds = 16'666'667;

    explicit SimulatedClockSource(std::int64_t frameStepNanoseconds = DefaultFrameStepNanoseconds);
    SimulatedClockSource(std::int64_t frameStepNanoseconds, std::chrono::system_clock::time_point utcStart);

    std::int64_t RealtimeNanoseconds() const override;
    std::chrono::system_clock::time_point UtcNow() const override;
    void BeginFrame() override;
    bool IsSimulated() const override { return true; }

    void SetFrameStepNanoseconds(std::int64_t step);
    std::int64_t FrameStepNanoseconds() const;
    void SetFrameStepSeconds(double seconds);
    void Advance(std::chrono::nanoseconds amount);
    void AdvanceSeconds(double seconds);
    void SetUtcNow(std::chrono::system_clock::time_point utc);
    void ShiftUtc(std::chrono::nanoseconds amount);

private:
    mutable std::mutex _lock;
    std::int64_t _step;
    std::int64_t _realtime = 0;
    std::chrono::system_clock::time_point _utc;
};

}  // namespace Engine
