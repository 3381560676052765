/*
 * Drives cancellation of the state that tokens share. Cancel, an expired timer and a linked token
 * all end in CancelState, which marks the state once, drops its timer and runs the callbacks. The
 * state's mutex covers only the bookkeeping; timer calls and callbacks happen outside it.
 */
#include "engine/core/CancellationTokenSource.h"

#include "engine/core/Debug.h"
#include "engine/core/Guarded.h"
#include "engine/core/TimerQueue.h"

namespace Engine {
namespace {
void CancelState(const std::shared_ptr<Detail::CancellationState>& state) {
    std::map<std::int64_t, std::function<void()>> callbacks;
    std::int64_t timer = 0;
    {
        std::lock_guard<std::mutex> guard(state->lock);
        // The first caller wins; later ones return here, so the callbacks run once.
        if (state->canceled) return;
        state->canceled = true;
        // Taken out under the lock and run after it, so a callback can register or dispose without
        // deadlock.
        callbacks.swap(state->callbacks);
        timer = state->timerId;
        state->timerId = 0;
    }
    if (timer) TimerQueue::Cancel(timer);
    for (auto& entry : callbacks) {
        auto& callback = entry.second;  // a plain reference: clang 14 lambdas cannot capture bindings
        Guarded("a cancellation callback", [&] { callback(); });
    }
}
}  // namespace

CancellationTokenSource::CancellationTokenSource() : _state(std::make_shared<Detail::CancellationState>()) {}

CancellationTokenSource::CancellationTokenSource(int delayMilliseconds) : CancellationTokenSource() {
    CancelAfter(delayMilliseconds);
}

bool CancellationTokenSource::IsCancellationRequested() const {
    return Token().IsCancellationRequested();
}

void CancellationTokenSource::Cancel() const {
    CancelState(_state);
}

void CancellationTokenSource::CancelAfter(int delayMilliseconds) const {
    if (delayMilliseconds < 0) return;
    if (delayMilliseconds == 0) {
        Cancel();
        return;
    }
    // Weak, so a pending timer does not keep an abandoned state alive.
    std::weak_ptr<Detail::CancellationState> weak = _state;
    std::int64_t id = TimerQueue::ScheduleAfterMilliseconds(delayMilliseconds, [weak] {
        if (auto state = weak.lock()) CancelState(state);
    });
    std::int64_t old = 0;
    {
        std::lock_guard<std::mutex> guard(_state->lock);
        if (_state->canceled) {
            // Cancelled while the timer was being scheduled: the new timer is the one to drop.
            old = id;
        } else {
            // CancelAfter(5000) followed by CancelAfter(100) stores the 100 ms timer and cancels
            // the 5000 ms one below.
            old = _state->timerId;
            _state->timerId = id;
        }
    }
    if (old) TimerQueue::Cancel(old);
}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(const CancellationToken& a,
                                                                         const CancellationToken& b) {
    CancellationTokenSource linked;
    std::weak_ptr<Detail::CancellationState> weak = linked._state;
    auto cancel = [weak] {
        if (auto state = weak.lock()) CancelState(state);
    };
    // If a is already cancelled, this runs at once and linked is returned cancelled; a second
    // trigger from b has no effect.
    a.Register(cancel);
    b.Register(cancel);
    return linked;
}

}  // namespace Engine
