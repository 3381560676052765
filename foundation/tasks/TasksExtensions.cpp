/*
 * Reports failures of tasks nobody awaits, and offers a polling wait built as a coroutine.
 * HandleBackgroundException hangs a callback on the task and falls back to LogTaskException when
 * the caller gives no handler.
 */
#include "foundation/tasks/TasksExtensions.h"

#include "engine/core/Debug.h"
#include "engine/core/Tasks.h"

namespace Zarvex::Tasks {

void TasksExtensions::HandleBackgroundException(const Engine::TaskBase& task,
                                                std::function<void(const Engine::TaskBase&)> onError) {
    if (!task.IsValid()) {
        LogTaskException(nullptr);
        return;
    }
    if (!onError) onError = [](const Engine::TaskBase& failed) { LogTaskException(&failed); };
    // The callback holds its own copy of the task, so it can still read the failure after the
    // caller's handle is gone.
    task.OnCompleted(
        [task, onError = std::move(onError)] {
            if (task.IsFaulted()) onError(task);
        },
        false);
}

void TasksExtensions::LogTaskException(const Engine::TaskBase* task) {
    if (!task || !task->IsValid()) {
        Engine::Debug::LogException("Unknown background exception");
        return;
    }
    Engine::Debug::LogException(Engine::TaskBase::Describe(task->Exception()));
}

Engine::Task<RESPONSE_TYPE> TasksExtensions::WaitUntilConditionIsTrue(
    std::function<bool()> condition, int frequency, Engine::CancellationToken cancellationToken) {
    while (true) {
        // A condition that already holds returns without a single wait, even with a cancelled
        // token.
        if (condition()) co_return RESPONSE_TYPE::SUCCEED;
        if (cancellationToken.IsCancellationRequested()) co_return RESPONSE_TYPE::CANCELLED;
        // A zero delay is already finished, so it would spin without letting a frame pass.
        if (frequency > 0) {
            co_await Engine::Tasks::Delay(frequency, cancellationToken);
        } else {
            co_await Engine::Tasks::Yield();
            // Yield takes no token, so the check is made here; otherwise the next round would
            // return CANCELLED, while the Delay branch ends the task as cancelled.
            cancellationToken.ThrowIfCancellationRequested();
        }
    }
}

}  // namespace Zarvex::Tasks
