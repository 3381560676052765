/*
 * Handles how a routine waits, fails and is cleaned up: a wait stores the suspended coroutine and
 * its condition in the shared state, and an escaping exception is logged and marks the routine
 * finished.
 */
#include "engine/core/Routine.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace Engine {

namespace Detail {
RoutineState::~RoutineState() {
    if (root) {
        // Cleared first, so code run by the frame's destructors finds no handle to destroy twice.
        auto handle = root;
        root = {};
        handle.destroy();
    }
}
}  // namespace Detail

void Routine::promise_type::unhandled_exception() {
    Debug::LogException("Exception in a routine: " + TaskBase::Describe(std::current_exception()));
    if (state) state->finished = true;
}

void Routine::promise_type::WaitAwaiter::await_suspend(std::coroutine_handle<> self) {
    Detail::RoutineState* s = promise->state;
    if (!s) return;
    s->leaf = self;
    s->wait = kind;
    s->waitFrame = Time::frameCount();
    s->until = std::move(until);
    // Amounts become absolute targets: waiting 3 frames from frame 100 stores 103.
    switch (kind) {
        case Detail::RoutineWaitKind::ScaledTime:
            s->target = Time::timeAsDouble() + amount;
            break;
        case Detail::RoutineWaitKind::RealTime:
            s->target = Time::realtimeSinceStartup() + amount;
            break;
        case Detail::RoutineWaitKind::Frames:
            s->target = static_cast<double>(Time::frameCount()) + amount;
            break;
        default:
            s->target = 0.0;
            break;
    }
}

bool RoutineHandle::IsRunning() const {
    // A state that has already been freed counts as not running.
    auto s = _state.lock();
    return s && !s->finished && !s->stopped;
}

}  // namespace Engine
