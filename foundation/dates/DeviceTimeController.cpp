/*
 * Keeps a local and a UTC date, both set from the system clock at creation and at each focus gain
 * and moved in between by the engine's real-time counter. Now and UtcNow go through Advance, which
 * adds the time since that track's last reading and stores the result, so reading changes state.
 * The cheat offset is part of the counter, so raising it looks like elapsed time.
 */
#include "foundation/dates/DeviceTimeController.h"

#include <limits>

#include "engine/core/Application.h"
#include "engine/core/Time.h"

namespace Zarvex::Dates {

namespace {

constexpr std::int64_t NanosecondsPerTick = 100;

std::int64_t SaturatingNanoseconds(TimeSpan span) {
    // A quarter of the range leaves room to add the engine's counter and to subtract two readings
    // without overflow.
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / 4 / NanosecondsPerTick;
    std::int64_t ticks = span.Ticks() > limit ? limit : span.Ticks() < -limit ? -limit : span.Ticks();
    return ticks * NanosecondsPerTick;
}

}  // namespace

DeviceTimeController::DeviceTimeController() {
    UpdateRealTime();
    _focusListener = Engine::Application::AddFocusListener([this](bool hasFocus) {
        if (hasFocus) UpdateRealTime();
    });
}

DeviceTimeController::~DeviceTimeController() {
    Dispose();
}

void DeviceTimeController::Dispose() {
    if (_focusListener) Engine::Application::RemoveListener(_focusListener);
    _focusListener = 0;
}

std::int64_t DeviceTimeController::CounterNanoseconds() const {
    return Engine::Time::realtimeSinceStartupNanoseconds() + SaturatingNanoseconds(_cheatTimeOffset);
}

void DeviceTimeController::UpdateRealTime() {
    std::int64_t counter = CounterNanoseconds();
    DateTime systemUtc = DateTime::FromSystemClock(Engine::Time::UtcNow());
    _local = Track{systemUtc.ToLocalTime() + _cheatTimeOffset, counter, 0};
    _utc = Track{systemUtc + _cheatTimeOffset, counter, 0};
    _onTimeUpdated.Raise(*this);
}

DateTime DeviceTimeController::Advance(Track& track) {
    std::int64_t counter = CounterNanoseconds();
    std::int64_t elapsed = counter - track.lastNanoseconds;
    if (elapsed <= 0) return track.lastDate;
    // The exact difference: whole ticks now, the rest carried to the next advance.
    std::int64_t nanoseconds = elapsed + track.carriedNanoseconds;
    // With nothing carried, 250 ns add 2 ticks and carry 50; a further 60 ns make 110, so 1 tick
    // and 10 carried.
    track.lastDate = track.lastDate + TimeSpan(nanoseconds / NanosecondsPerTick);
    track.carriedNanoseconds = nanoseconds % NanosecondsPerTick;
    track.lastNanoseconds = counter;
    return track.lastDate;
}

DateTime DeviceTimeController::Now() {
    return Advance(_local);
}

DateTime DeviceTimeController::UtcNow() {
    return Advance(_utc);
}

}  // namespace Zarvex::Dates
