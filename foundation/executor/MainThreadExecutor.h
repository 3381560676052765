#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/OperationCanceledException.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "foundation/executor/ActionsExecutor.h"
#include "foundation/executor/BoolActionsExecutor.h"
#include "foundation/services/IService.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Executor {

// Runs work on the main thread at an engine phase of its component (per-frame update, late
// update, physics step) or at the next change of application focus. One-shot actions may be
// queued from any thread; persistent focus actions from the main thread. A service of the
// registry and a scene component, so it lives as long as the registry.
//
// The queues are not how tasks resume: awaits go back to the main thread through the engine,
// so a reset of the executor never strands an await that has already begun.
class MainThreadExecutor : public Engine::Component, public virtual Services::IService {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    using Action = ActionsExecutor::Action;
    using FocusAction = BoolActionsExecutor::Action;

    // Each throws ArgumentNullException("action") for an empty action.
    void ExecuteInUpdate(Action action);
    void ExecuteInLateUpdate(Action action);
    void ExecuteInFixedUpdate(Action action);
    void ExecuteOnApplicationFocus(FocusAction action);
    void ExecuteOnEachApplicationFocus(FocusAction action);

    // Starts the routine on this component at the next update drain.
    void ExecuteRoutine(Engine::Routine routine);
    // Component::StopAllRoutines stops every routine running here (sequences included).

    // A task that ends as `task` does (true for the task without result), awaited from the
    // next update drain, so its awaiters go on on the main thread. A failure or cancellation
    // of `task` ends the returned task the same way and is written on the exception channel.
    // Dropped by a reset before its drain, the returned task ends cancelled.
    Engine::Task<bool> RunTask(Engine::Task<> task);
    template <class T>
    requires(!std::is_void_v<T>) Engine::Task<T> RunTask(Engine::Task<T> task) {
        Engine::TaskCompletionSource<T> source;
        ExecuteInUpdate([source, task] { Forward(task, source); });
        return source.GetTask();
    }

    Services::ServiceStatus Init() override { return Services::ServiceStatus::SUCCESS; }
    void ResetService() override;

    void Update() override { _updateActionsExecutor.Process(); }
    void LateUpdate() override { _lateUpdateActionsExecutor.Process(); }
    void FixedUpdate() override { _fixedUpdateActionsExecutor.Process(); }
    void OnApplicationFocus(bool hasFocus) override { _focusActionsExecutor.Process(hasFocus); }

private:
    static Engine::Task<bool> AsTrue(Engine::Task<> task);
    template <class T>
    static Engine::Task<> Forward(Engine::Task<T> task, Engine::TaskCompletionSource<T> source) {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await task;
                source.TrySetResult();
            } else {
                source.TrySetResult(co_await task);
            }
        } catch (const Engine::OperationCanceledException&) {
            Engine::Debug::LogException("[MainThreadExecutor] The awaited task was cancelled.");
            source.TrySetCanceled();
        } catch (...) {
            auto failure = std::current_exception();
            Engine::Debug::LogException("[MainThreadExecutor] The awaited task failed: " +
                                        Engine::TaskBase::Describe(failure));
            source.TrySetException(failure);
        }
    }

    ActionsExecutor _updateActionsExecutor;
    ActionsExecutor _lateUpdateActionsExecutor;
    ActionsExecutor _fixedUpdateActionsExecutor;
    BoolActionsExecutor _focusActionsExecutor;
};

}  // namespace Zarvex::Executor
