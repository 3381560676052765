/*
 * Builds tasks out of completion sources: finished ones, ones ended by a timer or a token, and
 * ones that follow other tasks. Callbacks hold copies of the source, which keeps the task from
 * being cancelled while one of them can still complete it. Where several callbacks compete, the
 * first TrySet call wins and the later ones do nothing.
 */
#include "engine/core/Tasks.h"

#include <stdexcept>

#include "engine/core/TimerQueue.h"

namespace Engine {

Task<> Tasks::CompletedTask() {
    TaskCompletionSource<> source;
    source.TrySetResult();
    return source.GetTask();
}

Task<> Tasks::FromException(std::exception_ptr exception) {
    TaskCompletionSource<> source;
    source.TrySetException(std::move(exception));
    return source.GetTask();
}

Task<> Tasks::FromCanceled() {
    TaskCompletionSource<> source;
    source.TrySetCanceled();
    return source.GetTask();
}

Task<> Tasks::Delay(int milliseconds, CancellationToken token) {
    // Checked before the zero case, so a cancelled token gives a cancelled task even for a delay
    // of 0.
    if (token.IsCancellationRequested()) return FromCanceled();
    if (milliseconds == 0) return CompletedTask();
    // A negative delay with a token that can never fire could never finish: end it cancelled.
    if (milliseconds < 0 && !token.CanBeCanceled()) return FromCanceled();
    TaskCompletionSource<> source;
    // Shared with the token's callback; it stays 0 when the delay is negative and no timer was
    // scheduled, and the callback then has nothing to cancel.
    auto timerId = std::make_shared<std::atomic<std::int64_t>>(0);
    // The timer's callback is made before the registration exists, so both share this holder,
    // filled in below.
    auto registration = std::make_shared<CancellationRegistration>();
    if (milliseconds > 0) {
        *timerId = TimerQueue::ScheduleAfterMilliseconds(milliseconds, [source, registration] {
            source.TrySetResult();
            registration->Dispose();
        });
    }
    if (token.CanBeCanceled()) {
        *registration = token.Register([source, timerId] {
            if (std::int64_t id = timerId->load()) TimerQueue::Cancel(id);
            source.TrySetCanceled();
        });
    }
    return source.GetTask();
}

Task<> Tasks::Yield() {
    TaskCompletionSource<> source;
    TimerQueue::ScheduleNextFrame([source] { source.TrySetResult(); });
    return source.GetTask();
}

namespace {
struct AllState {
    std::atomic<size_t> remaining;
    std::vector<TaskBase> tasks;
    TaskCompletionSource<> source;
};

void FinishAll(const std::shared_ptr<AllState>& all) {
    std::exception_ptr first;
    bool canceled = false;
    // Goes through the whole list even after a failure, so the later ones are marked observed too.
    // A list that ends successful, cancelled, faulted gives a faulted task.
    for (auto& t : all->tasks) {
        if (t.IsFaulted()) {
            auto e = t.Exception();  // every failure counts as seen: the combined task carries the first
            if (!first)
                first = e ? e : std::make_exception_ptr(std::logic_error("WhenAll over an empty task"));
        } else if (t.IsCanceled()) {
            canceled = true;
        }
    }
    if (first) {
        all->source.TrySetException(first);
    } else if (canceled) {
        all->source.TrySetCanceled();
    } else {
        all->source.TrySetResult();
    }
    all->tasks.clear();
}
}  // namespace

Task<> Tasks::WhenAll(const std::vector<TaskBase>& tasks) {
    if (tasks.empty()) return CompletedTask();
    auto all = std::make_shared<AllState>();
    // Set to the full count before the first callback is attached, since a finished task runs its
    // callback inside OnCompleted. With three tasks fetch_sub returns 3, 2, 1, and the caller that
    // gets 1 finishes. A task listed twice counts twice.
    all->remaining = tasks.size();
    all->tasks = tasks;
    Task<> result = all->source.GetTask();
    for (const auto& t : tasks) {
        t.OnCompleted(
            [all] {
                if (all->remaining.fetch_sub(1) == 1) FinishAll(all);
            },
            false);
    }
    return result;
}

Task<TaskBase> Tasks::WhenAny(const std::vector<TaskBase>& tasks) {
    if (tasks.empty())
        return FromException<TaskBase>(
            std::make_exception_ptr(std::invalid_argument("WhenAny needs at least one task")));
    TaskCompletionSource<TaskBase> source;
    // Callbacks are attached in list order, so among tasks already finished the earliest in the
    // list wins.
    for (const auto& t : tasks) t.OnCompleted([source, t] { source.TrySetResult(t); }, false);
    return source.GetTask();
}

}  // namespace Engine
