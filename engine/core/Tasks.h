#pragma once
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/CancellationToken.h"
#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/core/ThreadPool.h"

namespace Engine {

// Task helpers: ready-made tasks, delays on the engine clock, the worker pool, combinators.
class Tasks {
public:
    static Task<> CompletedTask();
    template <class T>
    static Task<T> FromResult(T value) {
        TaskCompletionSource<T> source;
        source.TrySetResult(std::move(value));
        return source.GetTask();
    }
    static Task<> FromException(std::exception_ptr exception);
    template <class T>
    static Task<T> FromException(std::exception_ptr exception) {
        TaskCompletionSource<T> source;
        source.TrySetException(std::move(exception));
        return source.GetTask();
    }
    static Task<> FromCanceled();

    // Finishes after `milliseconds` of the engine's real-time clock (unscaled, so a time scale
    // of 0 does not hold it), checked once per frame on the main thread. 0 is already finished;
    // negative waits only for the token. A cancelled token ends it cancelled.
    static Task<> Delay(int milliseconds, CancellationToken token = {});
    // Finishes at the start of the next frame.
    static Task<> Yield();

    // Runs `fn` on a worker of the small thread pool; its result or failure completes the task
    // there, so main-thread awaiters resume on the main thread. `fn` must not touch scene objects.
    template <class F>
    static auto Run(F fn) -> Task<std::invoke_result_t<F>> {
        using R = std::invoke_result_t<F>;
        TaskCompletionSource<R> source;
        ThreadPool::Enqueue([source, fn = std::move(fn)]() mutable {
            try {
                if constexpr (std::is_void_v<R>) {
                    fn();
                    source.TrySetResult();
                } else {
                    source.TrySetResult(fn());
                }
            } catch (const OperationCanceledException&) {
                source.TrySetCanceled();
            } catch (...) {
                source.TrySetException(std::current_exception());
            }
        });
        return source.GetTask();
    }

    // Finishes when every task has: faulted with the first failure (in list order) when any
    // failed, else cancelled when any was cancelled, else successful.
    static Task<> WhenAll(const std::vector<TaskBase>& tasks);
    template <class T>
    static Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
        std::vector<TaskBase> bases(tasks.begin(), tasks.end());
        co_await WhenAll(bases);
        std::vector<T> results;
        results.reserve(tasks.size());
        for (auto& t : tasks) results.push_back(t.Result());
        co_return results;
    }
    static Task<> WhenAll(const std::vector<Task<>>& tasks) {
        return WhenAll(std::vector<TaskBase>(tasks.begin(), tasks.end()));
    }
    template <class... Ts>
    static Task<> WhenAll(const Task<Ts>&... tasks) {
        return WhenAll(std::vector<TaskBase>{tasks...});
    }

    // Finishes with the first task to finish (in whatever way); the others run on.
    // An empty list gives a faulted task.
    static Task<TaskBase> WhenAny(const std::vector<TaskBase>& tasks);
    template <class T>
    static Task<Task<T>> WhenAny(std::vector<Task<T>> tasks) {
        TaskBase first = co_await WhenAny(std::vector<TaskBase>(tasks.begin(), tasks.end()));
        for (auto& t : tasks)
            if (t == first) co_return t;
        co_return tasks.front();
    }
    template <class A, class B, class... Ts>
    static Task<TaskBase> WhenAny(const Task<A>& a, const Task<B>& b, const Task<Ts>&... rest) {
        return WhenAny(std::vector<TaskBase>{a, b, rest...});
    }
};

}  // namespace Engine
