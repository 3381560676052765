/*
 * Sorts incoming work into four queues, three for the engine's frame and physics phases and one
 * for focus changes, which the component's engine callbacks drain. Routines and tasks are wrapped
 * in an action on the update queue, so they start no earlier than the next update drain.
 */
#include "foundation/executor/MainThreadExecutor.h"
#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Executor {

void MainThreadExecutor::ExecuteInUpdate(Action action) {
    _updateActionsExecutor.AddAction(std::move(action), false);
}

void MainThreadExecutor::ExecuteInLateUpdate(Action action) {
    _lateUpdateActionsExecutor.AddAction(std::move(action), false);
}

void MainThreadExecutor::ExecuteInFixedUpdate(Action action) {
    _fixedUpdateActionsExecutor.AddAction(std::move(action), false);
}

void MainThreadExecutor::ExecuteOnApplicationFocus(FocusAction action) {
    _focusActionsExecutor.AddAction(std::move(action), false);
}

void MainThreadExecutor::ExecuteOnEachApplicationFocus(FocusAction action) {
    _focusActionsExecutor.AddAction(std::move(action), true);
}

void MainThreadExecutor::ExecuteRoutine(Engine::Routine routine) {
    // Actions must be copyable; the routine is not.
    auto held = std::make_shared<Engine::Routine>(std::move(routine));
    // Moving out of the holder relies on this being a one-shot action: a second run would start a
    // moved-from routine.
    ExecuteInUpdate([this, held] { StartRoutine(std::move(*held)); });
}

Engine::Task<bool> MainThreadExecutor::RunTask(Engine::Task<> task) {
    Engine::TaskCompletionSource<> done;
    // Forward's own task is dropped here; the outcome travels through the completion source, and
    // Forward catches whatever awaiting `task` throws.
    ExecuteInUpdate([task, done] { Forward(task, done); });
    return AsTrue(done.GetTask());
}

Engine::Task<bool> MainThreadExecutor::AsTrue(Engine::Task<> task) {
    // A failure or cancellation of `task` ends this one the same way.
    co_await task;
    co_return true;
}

void MainThreadExecutor::ResetService() {
    _updateActionsExecutor.Reset();
    _lateUpdateActionsExecutor.Reset();
    _fixedUpdateActionsExecutor.Reset();
    _focusActionsExecutor.Reset();
}

void MainThreadExecutor::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<MainThreadExecutor>("Zarvex.Executor.MainThreadExecutor")
        .AddableComponent()
        .Implements<Services::IService>();
}

}  // namespace Zarvex::Executor
