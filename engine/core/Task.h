#pragma once
#include <atomic>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/core/OperationCanceledException.h"

namespace Engine {

enum class TaskStatus { Running = 0, RanToCompletion = 1, Faulted = 2, Canceled = 3 };

namespace Detail {

// The shared state behind every Task handle; completed once, from any thread.
class TaskStateBase {
public:
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    virtual ~TaskStateBase();

    TaskStatus Status() const { return _status.load(std::memory_order_acquire); }
    bool IsCompleted() const { return Status() != TaskStatus::Running; }

    // Queues `fn` for the completion. resumeOnMain: run it on the main thread (at once
    // when completed there, posted when completed elsewhere); otherwise on the completing
    // thread. Returns false (and queues nothing) when already completed.
    bool AddContinuation(std::function<void()> fn, bool resumeOnMain);

    bool TrySetException(std::exception_ptr exception);
    bool TrySetCanceled();
    std::exception_ptr Exception();  // marks the failure observed; null unless faulted
    void MarkObserved() { _observed.store(true, std::memory_order_relaxed); }
    // Rethrows the failure or a TaskCanceledException; marks the failure observed.
    void ThrowIfNotSuccessful();

protected:
    // Completes under the lock (storing the value through `store`), then runs the continuations.
    bool TryFinish(TaskStatus status, std::exception_ptr exception, const std::function<void()>& store);

private:
    struct Continuation {
        std::function<void()> fn;
        bool resumeOnMain;
    };
    mutable std::mutex _lock;
    std::atomic<TaskStatus> _status{TaskStatus::Running};
    std::exception_ptr _exception;
    std::atomic<bool> _observed{false};
    std::vector<Continuation> _continuations;
};

template <class T>
class TaskState : public TaskStateBase {
public:
    bool TrySetResult(T value) {
        return TryFinish(TaskStatus::RanToCompletion, nullptr, [&] { _value.emplace(std::move(value)); });
    }
    const T& Value() {
        ThrowIfNotSuccessful();
        return *_value;
    }

private:
    std::optional<T> _value;
};

template <>
class TaskState<void> : public TaskStateBase {
public:
    bool TrySetResult() {
        return TryFinish(TaskStatus::RanToCompletion, nullptr, [] {});
    }
    void Value() { ThrowIfNotSuccessful(); }
};

template <class T>
struct TaskPromise;

}  // namespace Detail

// A handle to a task of any result type: status, failure, continuations.
class TaskBase {
public:
    using UnobservedHandler = std::function<void(std::exception_ptr)>;

    TaskBase() = default;
    bool IsValid() const { return _state != nullptr; }
    TaskStatus Status() const { return _state ? _state->Status() : TaskStatus::Faulted; }
    // Finished in any way (result, failure or cancellation).
    bool IsCompleted() const { return !_state || _state->IsCompleted(); }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::RanToCompletion; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    // The failure of a faulted task (marks it observed); null otherwise.
    std::exception_ptr Exception() const { return _state ? _state->Exception() : nullptr; }

    // Runs `fn` when the task finishes (at once when it has). onMainThread: on the main
    // thread, as awaits do; otherwise on whichever thread completes the task.
    void OnCompleted(std::function<void()> fn, bool onMainThread = true) const;

    bool operator==(const TaskBase& other) const { return _state == other._state; }

    // Called when a faulted task's state goes away without anyone having looked at its
    // failure (awaited it, read Result or Exception). It may run on any thread. The default
    // writes the failure on the engine's exception channel; null restores the default.
    static void SetUnobservedHandler(UnobservedHandler handler);
    static void ReportUnobserved(std::exception_ptr exception);
    // "what()" of an exception, or a plain description for other thrown values.
    static std::string Describe(std::exception_ptr exception);

protected:
    explicit TaskBase(std::shared_ptr<Detail::TaskStateBase> state) : _state(std::move(state)) {}
    std::shared_ptr<Detail::TaskStateBase> _state;
};

// An eager, shareable task: the coroutine runs at once up to its first wait on something
// unfinished. Awaiting a finished task goes on without suspending. A completion on the main
// thread resumes the main-thread awaiters there and then, in the order they began waiting;
// a completion on another thread posts them to the main thread. Every awaiter sees the same
// result or failure; awaiting a cancelled task throws TaskCanceledException.
template <class T = void>
class Task : public TaskBase {
public:
    using promise_type = Detail::TaskPromise<T>;
    using ValueType = T;

    Task() = default;
    explicit Task(std::shared_ptr<Detail::TaskState<T>> state) : TaskBase(state) {}

    // The result; throws the failure (or TaskCanceledException) when not successful,
    // std::logic_error when still running.
    decltype(auto) Result() const {
        if (!_state) throw std::logic_error("Result of an empty task");
        if (!_state->IsCompleted()) throw std::logic_error("Result of a task that is still running");
        return State()->Value();
    }

    auto operator co_await() const {
        struct Awaiter {
            std::shared_ptr<Detail::TaskState<T>> state;
            bool await_ready() const { return !state || state->IsCompleted(); }
            bool await_suspend(std::coroutine_handle<> handle) {
                return state->AddContinuation([handle] { handle.resume(); }, IsMainThread());
            }
            T await_resume() {
                if (!state) throw std::logic_error("Awaiting an empty task");
                if constexpr (std::is_void_v<T>) {
                    state->Value();
                } else {
                    return state->Value();
                }
            }
        };
        return Awaiter{State()};
    }

    std::shared_ptr<Detail::TaskState<T>> State() const {
        return std::static_pointer_cast<Detail::TaskState<T>>(_state);
    }
};

namespace Detail {

template <class T>
struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

    Task<T> get_return_object() { return Task<T>(state); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() {
        try {
            throw;
        } catch (const OperationCanceledException&) {
            state->TrySetCanceled();
        } catch (...) {
            state->TrySetException(std::current_exception());
        }
    }
};

template <class T>
struct TaskPromise : TaskPromiseBase<T> {
    template <class U>
    void return_value(U&& value) {
        this->state->TrySetResult(T(std::forward<U>(value)));
    }
};

template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
    void return_void() { state->TrySetResult(); }
};

}  // namespace Detail

}  // namespace Engine
