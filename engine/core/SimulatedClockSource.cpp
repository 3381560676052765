/*
 * Serves a made-up time from two values, a real-time counter in nanoseconds and a UTC time, which
 * move only when told to. BeginFrame and Advance move both by the same amount, while the UTC
 * setters leave the counter alone. One mutex guards the values and the step.
 */
#include "engine/core/SimulatedClockSource.h"

#include <cmath>

namespace Engine {

SimulatedClockSource::SimulatedClockSource(std::int64_t frameStepNanoseconds)
    : SimulatedClockSource(frameStepNanoseconds, std::chrono::system_clock::now()) {}

// A negative step becomes 0, so BeginFrame can stand still but not go back.
SimulatedClockSource::SimulatedClockSource(std::int64_t frameStepNanoseconds,
                                           std::chrono::system_clock::time_point utcStart)
    : _step(frameStepNanoseconds < 0 ? 0 : frameStepNanoseconds), _utc(utcStart) {}

std::int64_t SimulatedClockSource::RealtimeNanoseconds() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _realtime;
}

std::chrono::system_clock::time_point SimulatedClockSource::UtcNow() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _utc;
}

void SimulatedClockSource::BeginFrame() {
    std::lock_guard<std::mutex> guard(_lock);
    _realtime += _step;
    // Where system_clock ticks more coarsely than nanoseconds, the cast cuts off the rest: with
    // microsecond ticks, 16,666,667 ns adds 16,666.
    _utc += std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::nanoseconds(_step));
}

void SimulatedClockSource::SetFrameStepNanoseconds(std::int64_t step) {
    std::lock_guard<std::mutex> guard(_lock);
    _step = step < 0 ? 0 : step;
}

std::int64_t SimulatedClockSource::FrameStepNanoseconds() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _step;
}

void SimulatedClockSource::SetFrameStepSeconds(double seconds) {
    // Rounded, so 1.0 / 60 gives 16,666,667 and not one less. No lock is taken here, because the
    // setter locks the same non-recursive mutex.
    SetFrameStepNanoseconds(static_cast<std::int64_t>(std::llround(seconds * 1e9)));
}

void SimulatedClockSource::Advance(std::chrono::nanoseconds amount) {
    if (amount.count() < 0) return;  // the real-time counter never runs backwards
    std::lock_guard<std::mutex> guard(_lock);
    _realtime += amount.count();
    _utc += std::chrono::duration_cast<std::chrono::system_clock::duration>(amount);
}

void SimulatedClockSource::AdvanceSeconds(double seconds) {
    Advance(std::chrono::nanoseconds(static_cast<std::int64_t>(std::llround(seconds * 1e9))));
}

void SimulatedClockSource::SetUtcNow(std::chrono::system_clock::time_point utc) {
    std::lock_guard<std::mutex> guard(_lock);
    _utc = utc;
}

void SimulatedClockSource::ShiftUtc(std::chrono::nanoseconds amount) {
    std::lock_guard<std::mutex> guard(_lock);
    // Unlike in Advance, a negative amount is accepted and moves UTC back.
    _utc += std::chrono::duration_cast<std::chrono::system_clock::duration>(amount);
}

}  // namespace Engine
