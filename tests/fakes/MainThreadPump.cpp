/*
 * Runs the main-thread queue from a test, pausing a millisecond between rounds, until a condition
 * holds or time runs out.
 */
#include "tests/fakes/MainThreadPump.h"

#include <thread>

#include "engine/core/MainThread.h"

namespace Fakes {

bool MainThreadPump::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        Engine::DrainMainThreadQueue();
        // Tested after a drain and before the deadline, so even a zero limit gives one drain and
        // one test.
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void MainThreadPump::RunFor(std::chrono::milliseconds span) {
    auto deadline = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < deadline) {
        Engine::DrainMainThreadQueue();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Picks up work queued during the last sleep.
    Engine::DrainMainThreadQueue();
}

}  // namespace Fakes
