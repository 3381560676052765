#pragma once
#include <cstdint>
#include <vector>

namespace Platform {

// The device's vibrator. The desktop has none, so this stand-in records what it is asked to
// play, in order, for tests to read. Safe from any thread.
class Vibrator {
public:
    struct Vibration {
        // One vibration of this length; 0 for a pattern.
        std::int64_t milliseconds = 0;
        // Off and on times in milliseconds, starting with an off time; empty for one vibration.
        std::vector<std::int64_t> pattern;
        // Index in the pattern to repeat from, -1 for once.
        int repeat = -1;
        bool operator==(const Vibration&) const = default;
    };

    static void Vibrate(std::int64_t milliseconds);
    static void Vibrate(std::vector<std::int64_t> pattern, int repeat);

    static std::vector<Vibration> Recorded();
    static void ClearRecorded();
};

}  // namespace Platform
