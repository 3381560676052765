/*
 * Registers callbacks in the state shared with the source, or runs them directly when it is
 * already cancelled.
 */
#include "engine/core/CancellationToken.h"

#include "engine/core/OperationCanceledException.h"

namespace Engine {

void CancellationRegistration::Dispose() {
    if (auto state = _state.lock()) {
        std::lock_guard<std::mutex> guard(state->lock);
        // Erases nothing once cancellation has taken the callbacks out of the map, so a callback
        // may still run after that point.
        state->callbacks.erase(_id);
    }
    _state.reset();
}

bool CancellationToken::IsCancellationRequested() const {
    if (!_state) return false;
    std::lock_guard<std::mutex> guard(_state->lock);
    return _state->canceled;
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledException();
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!_state || !callback) return {};
    {
        std::lock_guard<std::mutex> guard(_state->lock);
        if (!_state->canceled) {
            std::int64_t id = _state->nextId++;
            _state->callbacks.emplace(id, std::move(callback));
            return CancellationRegistration(_state, id);
        }
    }
    // Called after the lock is released, because the callback may use this token again and the
    // mutex is not recursive.
    callback();
    return {};
}

}  // namespace Engine
