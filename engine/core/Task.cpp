/*
 * Completes a task once and passes that on to whoever waits. TryFinish moves a running state to
 * its final status under the state's lock, then runs or posts the queued continuations with the
 * lock released. OnCompleted queues on a running task, or dispatches the callback itself when the
 * state refuses it. A failure nobody looked at is reported when the state is destroyed.
 */
#include "engine/core/Task.h"

#include "engine/core/Debug.h"
#include "engine/core/Guarded.h"

namespace Engine {
namespace {
std::mutex g_handlerLock;
TaskBase::UnobservedHandler g_unobservedHandler;

void RunGuarded(std::function<void()>& fn) {
    Guarded("a task continuation", [&] { fn(); });
}
}  // namespace

namespace Detail {

TaskStateBase::~TaskStateBase() {
    if (_status.load() == TaskStatus::Faulted && !_observed.load()) TaskBase::ReportUnobserved(_exception);
}

// The status is checked under the lock TryFinish completes under, so a continuation is either
// queued before the completion takes the list or refused; on false the caller must run it.
bool TaskStateBase::AddContinuation(std::function<void()> fn, bool resumeOnMain) {
    std::lock_guard<std::mutex> guard(_lock);
    if (_status.load(std::memory_order_relaxed) != TaskStatus::Running) return false;
    _continuations.push_back(Continuation{std::move(fn), resumeOnMain});
    return true;
}

bool TaskStateBase::TrySetException(std::exception_ptr exception) {
    // ThrowIfNotSuccessful rethrows the stored pointer, and rethrowing a null one is undefined, so
    // a faulted state gets a real exception here.
    if (!exception)
        exception = std::make_exception_ptr(std::runtime_error("Task failed without an exception"));
    return TryFinish(TaskStatus::Faulted, std::move(exception), [] {});
}

bool TaskStateBase::TrySetCanceled() {
    return TryFinish(TaskStatus::Canceled, nullptr, [] {});
}

std::exception_ptr TaskStateBase::Exception() {
    MarkObserved();
    std::lock_guard<std::mutex> guard(_lock);
    return _exception;
}

void TaskStateBase::ThrowIfNotSuccessful() {
    switch (Status()) {
        case TaskStatus::RanToCompletion:
            return;
        case TaskStatus::Faulted:
            std::rethrow_exception(Exception());
        case TaskStatus::Canceled:
            throw TaskCanceledException();
        case TaskStatus::Running:
            throw std::logic_error("The task is still running");
    }
}

bool TaskStateBase::TryFinish(TaskStatus status, std::exception_ptr exception,
                              const std::function<void()>& store) {
    std::vector<Continuation> continuations;
    {
        std::lock_guard<std::mutex> guard(_lock);
        if (_status.load(std::memory_order_relaxed) != TaskStatus::Running) return false;
        store();
        _exception = std::move(exception);
        // Stored last, with release: a reader that sees the final status without the lock also
        // sees the value and exception written before it.
        _status.store(status, std::memory_order_release);
        // Taken out so they run unlocked; a continuation may call back into this same state, whose
        // mutex is not recursive.
        continuations.swap(_continuations);
    }
    const bool onMain = IsMainThread();
    for (auto& c : continuations) {
        if (c.resumeOnMain && !onMain) {
            PostToMainThread(std::move(c.fn));
        } else {
            RunGuarded(c.fn);
        }
    }
    return true;
}

}  // namespace Detail

void TaskBase::OnCompleted(std::function<void()> fn, bool onMainThread) const {
    if (!fn) return;
    // `fn` is passed as a copy because a refusal leaves it to be run below.
    if (_state && _state->AddContinuation(fn, onMainThread)) return;
    if (onMainThread && !IsMainThread()) {
        PostToMainThread(std::move(fn));
    } else {
        RunGuarded(fn);
    }
}

void TaskBase::SetUnobservedHandler(UnobservedHandler handler) {
    std::lock_guard<std::mutex> guard(g_handlerLock);
    g_unobservedHandler = std::move(handler);
}

void TaskBase::ReportUnobserved(std::exception_ptr exception) {
    UnobservedHandler handler;
    {
        std::lock_guard<std::mutex> guard(g_handlerLock);
        // Copied so the handler runs unlocked and may itself call SetUnobservedHandler.
        handler = g_unobservedHandler;
    }
    if (handler) {
        try {
            // The state's destructor calls this, and an exception leaving a destructor would end
            // the program.
            handler(exception);
        } catch (...) {
        }
        return;
    }
    Debug::LogException("Unobserved task exception: " + Describe(exception));
}

std::string TaskBase::Describe(std::exception_ptr exception) {
    return DescribeException(exception);
}

}  // namespace Engine
