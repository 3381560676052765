#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Task.h"

namespace Engine {

class Component;

// What a routine can wait on (co_await inside a Routine). Every wait but WaitForEndOfFrame
// is checked from the next frame on, in the routine phase after Update.
struct WaitForSeconds {  // scaled game time: held while the time scale is 0
    float seconds;
};
struct WaitForSecondsRealtime {  // the real-time clock, whatever the time scale
    float seconds;
};
struct WaitForFrames {  // resumes `frames` frames later (1: the next frame)
    int frames = 1;
};
struct WaitForNextFrame {};
struct WaitForEndOfFrame {};  // this frame's end, after LateUpdate
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

namespace Detail {

enum class RoutineWaitKind { None, ScaledTime, RealTime, Frames, EndOfFrame, Until };

struct RoutineState {
    std::coroutine_handle<> root;
    std::coroutine_handle<> leaf;  // the innermost coroutine, suspended on the wait
    Component* owner = nullptr;
    RoutineWaitKind wait = RoutineWaitKind::None;
    double target = 0.0;         // seconds (scaled or real) or frame number
    std::int64_t waitFrame = 0;  // frame in which the wait began
    std::function<bool()> until;
    bool running = false;  // inside a resume
    bool finished = false;
    bool stopped = false;
    ~RoutineState();
};

}  // namespace Detail

// A step routine: a coroutine driven by the frame loop. Lazy: it starts when handed to
// Component::StartRoutine (or awaited by another routine, which then waits for it to end).
// An exception inside a routine ends it and is written on the engine's exception channel.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        Detail::RoutineState* state = nullptr;
        std::coroutine_handle<> parent;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct FinalAwaiter {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(Handle self) noexcept {
                    auto& p = self.promise();
                    if (p.parent && p.state && !p.state->finished) return p.parent;
                    if (p.state) p.state->finished = true;
                    return std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return FinalAwaiter{};
        }
        void return_void() {}
        void unhandled_exception();

        auto await_transform(WaitForSeconds w) {
            return Wait(Detail::RoutineWaitKind::ScaledTime, w.seconds, {});
        }
        auto await_transform(WaitForSecondsRealtime w) {
            return Wait(Detail::RoutineWaitKind::RealTime, w.seconds, {});
        }
        auto await_transform(WaitForFrames w) {
            return Wait(Detail::RoutineWaitKind::Frames, w.frames < 1 ? 1 : w.frames, {});
        }
        auto await_transform(WaitForNextFrame) { return Wait(Detail::RoutineWaitKind::Frames, 1, {}); }
        auto await_transform(WaitForEndOfFrame) { return Wait(Detail::RoutineWaitKind::EndOfFrame, 0, {}); }
        auto await_transform(WaitUntil w) {
            return Wait(Detail::RoutineWaitKind::Until, 0, std::move(w.predicate));
        }
        auto await_transform(WaitWhile w) {
            auto p = std::move(w.predicate);
            return Wait(Detail::RoutineWaitKind::Until, 0, [p] { return !p(); });
        }
        // Waits for a nested routine to end.
        auto await_transform(Routine child);
        // Waits (polled once per frame) for a task, then yields its result or throws its failure.
        template <class T>
        auto await_transform(Task<T> task);

        struct WaitAwaiter {
            promise_type* promise;
            Detail::RoutineWaitKind kind;
            double amount;
            std::function<bool()> until;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<> self);
            void await_resume() const noexcept {}
        };
        WaitAwaiter Wait(Detail::RoutineWaitKind kind, double amount, std::function<bool()> until) {
            return WaitAwaiter{this, kind, amount, std::move(until)};
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool IsValid() const { return static_cast<bool>(_handle); }
    Handle RawHandle() const { return _handle; }
    Handle ReleaseHandle() { return std::exchange(_handle, {}); }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

inline auto Routine::promise_type::await_transform(Routine child) {
    struct ChildAwaiter {
        promise_type* parentPromise;
        Routine child;
        bool await_ready() const noexcept { return !child.IsValid(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) {
            auto& p = child.RawHandle().promise();
            p.state = parentPromise->state;
            p.parent = parent;
            return child.RawHandle();
        }
        void await_resume() const noexcept {}
    };
    return ChildAwaiter{this, std::move(child)};
}

template <class T>
auto Routine::promise_type::await_transform(Task<T> task) {
    struct TaskAwaiter {
        WaitAwaiter wait;
        Task<T> task;
        bool await_ready() const noexcept { return task.IsCompleted(); }
        void await_suspend(std::coroutine_handle<> self) { wait.await_suspend(self); }
        T await_resume() { return task.Result(); }
    };
    Task<T> copy = task;
    return TaskAwaiter{Wait(Detail::RoutineWaitKind::Until, 0, [copy] { return copy.IsCompleted(); }),
                       std::move(task)};
}

// Identifies one started routine; reads as not running once it ended or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<Detail::RoutineState> state) : _state(std::move(state)) {}
    bool IsRunning() const;
    const std::weak_ptr<Detail::RoutineState>& State() const { return _state; }

private:
    std::weak_ptr<Detail::RoutineState> _state;
};

}  // namespace Engine
