#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/logging/ILogEmitter.h"

namespace Zarvex::Executor {
class MainThreadExecutor;
}

namespace Zarvex::Sequences {

// A chain of small timed steps (actions, scaled and real-time delays, frame delays) run as one
// routine on the MainThreadExecutor's component, once or repeatedly:
//
//   Sequence::Create()->AddAction(a).AddFrameDelay(2).AddAction(b).Run(0);
//
// A running sequence keeps itself alive; the caller need not hold it. IsRunning is false again
// once the last pass ends, a step throws, or the routine is stopped.
class Sequence : public Logging::ILogEmitter, public std::enable_shared_from_this<Sequence> {
    struct Passkey {};

public:
    // Does its immediate work and returns the routine to wait on, or an empty Routine for
    // "go on at the next frame".
    using Step = std::function<Engine::Routine()>;
    using Action = std::function<void()>;

    // Use Create and the static Run/RunRepeat.
    explicit Sequence(Passkey);

    static std::shared_ptr<Sequence> Create();
    // With a first step: adds it and starts at once.
    static std::shared_ptr<Sequence> Create(Step firstStep, float initialDelay, float repeatRate,
                                            int numberOfRepeat);

    // Each returns this sequence.
    Sequence& AddAction(Action action);      // runs the action (when present), then waits one frame
    Sequence& AddDelay(float time);          // scaled game time: held while the time scale is 0
    Sequence& AddRealTimeDelay(float time);  // real time, whatever the time scale
    Sequence& AddFrameDelay(int frameCount);

    // Ignored while running. One pass after `delay` scaled seconds.
    void Run(float delay);
    // Ignored while running. `numberOfRepeat` passes (-1: for ever; 0 and other negatives: one),
    // the first after `initialDelay`, the next ones `repeatRate` scaled seconds apart.
    void RunRepeat(int numberOfRepeat, float initialDelay, float repeatRate);
    // Starts the routine on the executor's component at once; without an executor, an error
    // line and nothing runs.
    void RunOn(Executor::MainThreadExecutor* executor, float initialDelay, float repeatRate,
               int numberOfRepeat);

    // A new sequence running the action once after `delay` scaled seconds.
    static std::shared_ptr<Sequence> Run(Action action, float delay);
    // A new sequence of one action step (or one step), started at once with these values.
    template <class F>
    requires std::is_void_v<std::invoke_result_t<F&>>
    static std::shared_ptr<Sequence> RunRepeat(F action, int numberOfRepeat, float initialDelay,
                                               float repeatRate) {
        return Create(ActionStep(Action(std::move(action))), initialDelay, repeatRate, numberOfRepeat);
    }
    template <class F>
    requires std::is_same_v<std::invoke_result_t<F&>, Engine::Routine>
    static std::shared_ptr<Sequence> RunRepeat(F step, int numberOfRepeat, float initialDelay,
                                               float repeatRate) {
        return Create(Step(std::move(step)), initialDelay, repeatRate, numberOfRepeat);
    }

    bool IsRunning() const { return _isRunning; }
    std::string LogEmitterId() const override { return "Sequence"; }

    static Engine::Routine RoutineDelay(float time);
    static Engine::Routine RoutineRealTimeDelay(float time);
    static Engine::Routine RoutineFrameDelay(int frameCount);

private:
    static Step ActionStep(Action action);
    static Engine::Routine GlobalRoutine(std::shared_ptr<Sequence> self, float initialDelay, float repeatRate,
                                         int numberOfRepeat);

    std::vector<Step> _registeredRoutines;
    Engine::Ref<Executor::MainThreadExecutor> _mainThreadExecutor;
    bool _isRunning = false;
};

}  // namespace Zarvex::Sequences
