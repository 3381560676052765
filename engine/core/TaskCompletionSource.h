#pragma once
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/core/Task.h"

namespace Engine {

// The producer side of a Task. Copies share one task. May be completed from any thread.
// When the last copy goes away with the task still running, the task is cancelled, so no
// awaiter waits for ever.
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : _owner(std::make_shared<Owner>()) {}

    Task<T> GetTask() const { return Task<T>(_owner->state); }

    template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>>
    bool TrySetResult(U value) const {
        return _owner->state->TrySetResult(std::move(value));
    }
    template <class U = T, class = std::enable_if_t<std::is_void_v<U>>>
    bool TrySetResult() const {
        return _owner->state->TrySetResult();
    }
    template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>>
    void SetResult(U value) const {
        if (!TrySetResult(std::move(value))) ThrowAlreadyCompleted();
    }
    template <class U = T, class = std::enable_if_t<std::is_void_v<U>>>
    void SetResult() const {
        if (!TrySetResult()) ThrowAlreadyCompleted();
    }
    bool TrySetException(std::exception_ptr exception) const {
        return _owner->state->TrySetException(std::move(exception));
    }
    void SetException(std::exception_ptr exception) const {
        if (!TrySetException(std::move(exception))) ThrowAlreadyCompleted();
    }
    bool TrySetCanceled() const { return _owner->state->TrySetCanceled(); }
    void SetCanceled() const {
        if (!TrySetCanceled()) ThrowAlreadyCompleted();
    }

private:
    struct Owner {
        std::shared_ptr<Detail::TaskState<T>> state = std::make_shared<Detail::TaskState<T>>();
        ~Owner() { state->TrySetCanceled(); }
    };
    [[noreturn]] static void ThrowAlreadyCompleted() {
        throw std::logic_error("The task has already been completed.");
    }
    std::shared_ptr<Owner> _owner;
};

}  // namespace Engine
