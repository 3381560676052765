#pragma once
#include <cstdint>
#include <functional>

namespace Engine {

// Callbacks due at a time of the engine's real-time clock (nanoseconds since start) or at
// the next frame. The loop fires them at the start of each frame on the main thread; any
// thread may schedule or cancel.
class TimerQueue {
public:
    static std::int64_t Schedule(std::int64_t dueRealtimeNanoseconds, std::function<void()> callback);
    static std::int64_t ScheduleAfterMilliseconds(std::int64_t milliseconds, std::function<void()> callback);
    static void ScheduleNextFrame(std::function<void()> callback);
    static bool Cancel(std::int64_t id);
    // Fires what is due (and the next-frame callbacks queued before this call); returns how many ran.
    static int Process(std::int64_t nowRealtimeNanoseconds);
    // Drops every pending callback without running it (their captured sources cancel as they go).
    static void Clear();
    static int PendingCount();
};

}  // namespace Engine
