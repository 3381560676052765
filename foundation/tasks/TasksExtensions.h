#pragma once
#include <functional>

#include "engine/core/CancellationToken.h"
#include "engine/core/Task.h"
#include "foundation/tasks/RESPONSE_TYPE.h"

namespace Zarvex::Tasks {

class TasksExtensions {
public:
    // The fire-and-forget idiom: nothing is started or awaited; when the task fails, onError
    // (by default LogTaskException) runs on the thread that completed it. Completion and
    // cancellation run nothing. Callable from any thread.
    static void HandleBackgroundException(const Engine::TaskBase& task,
                                          std::function<void(const Engine::TaskBase&)> onError = {});
    template <class T>
    static void HandleBackgroundException(const Engine::Task<T>& task,
                                          std::function<void(const Engine::Task<T>&)> onError) {
        if (!onError) {
            HandleBackgroundException(static_cast<const Engine::TaskBase&>(task));
            return;
        }
        HandleBackgroundException(
            static_cast<const Engine::TaskBase&>(task),
            [onError = std::move(onError), task](const Engine::TaskBase&) { onError(task); });
    }

    // The task's failure on the exception channel; "Unknown background exception" without a task.
    static void LogTaskException(const Engine::TaskBase* task);

    // Polls the condition every `frequency` ms where it was started (the main thread): SUCCEED
    // once it holds (checked before the token), CANCELLED when the token was cancelled before a
    // check; a cancellation during a wait ends the task cancelled. A period of 0 or less polls
    // once per frame.
    static Engine::Task<RESPONSE_TYPE> WaitUntilConditionIsTrue(
        std::function<bool()> condition, int frequency, Engine::CancellationToken cancellationToken = {});
};

}  // namespace Zarvex::Tasks
