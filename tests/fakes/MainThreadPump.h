#pragma once
#include <chrono>
#include <functional>

namespace Fakes {

// Drives the main-thread queue the way the frame loop does, for tests that
// wait on work finished elsewhere (HTTP replies).
class MainThreadPump {
public:
    // Drains the queue until `done` is true or `limit` of real time has passed;
    // answers `done`'s last value.
    static bool RunUntil(const std::function<bool()>& done,
                         std::chrono::milliseconds limit = std::chrono::milliseconds(10000));
    // Drains for a short real-time span, so late completions get the chance to show up.
    static void RunFor(std::chrono::milliseconds span);
};

}  // namespace Fakes
