#pragma once
#include <chrono>
#include <cstdint>

namespace Engine {

// The one source of every engine clock: the monotonic real-time counter that frame times,
// delays and routines run on, and the system (UTC wall) clock.
class IClockSource {
public:
    virtual ~IClockSource() = default;
    // Monotonic, since the source was made; keeps counting while the app is in the background.
    virtual std::int64_t RealtimeNanoseconds() const = 0;
    // The system clock; may jump (the user sets the device clock).
    virtual std::chrono::system_clock::time_point UtcNow() const = 0;
    // Called by the loop at the start of every frame (a simulated clock steps here).
    virtual void BeginFrame() {}
    // Simulated clocks run frames as fast as they can; real ones are paced.
    virtual bool IsSimulated() const { return false; }
};

}  // namespace Engine
