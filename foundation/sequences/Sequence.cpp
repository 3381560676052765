/*
 * Runs a list of steps in order as one coroutine on the main thread executor. The Add methods
 * append callables, and the Run variants lead to RunOn, which hands GlobalRoutine to the executor.
 * That routine calls each step, waits on what it returned, and repeats the list as asked. It holds
 * a shared pointer to its sequence, so the sequence must be owned by a shared_ptr, as Create
 * arranges. The running flag is set when the routine's body begins and makes further Run calls do
 * nothing until it clears.
 */
#include "foundation/sequences/Sequence.h"

#include <exception>

#include "engine/core/Task.h"
#include "foundation/executor/MainThreadExecutor.h"
#include "foundation/logging/ZarLog.h"
#include "foundation/services/ServicesManager.h"

namespace Zarvex::Sequences {

using Executor::MainThreadExecutor;
using Logging::ZarLog;

// The executor is looked up once, here. Without a services manager the reference stays empty, and
// a later Run logs an error instead of starting.
Sequence::Sequence(Passkey) {
    auto* registry = Services::ServicesManager::Instance();
    if (registry) {
        _mainThreadExecutor = registry->GetService<MainThreadExecutor>();
    }
}

std::shared_ptr<Sequence> Sequence::Create() {
    return std::make_shared<Sequence>(Passkey{});
}

std::shared_ptr<Sequence> Sequence::Create(Step firstStep, float initialDelay, float repeatRate,
                                           int numberOfRepeat) {
    auto sequence = Create();
    // An empty first step gives a sequence that is neither filled nor started.
    if (firstStep) {
        sequence->_registeredRoutines.push_back(std::move(firstStep));
        sequence->RunOn(sequence->_mainThreadExecutor.Get(), initialDelay, repeatRate, numberOfRepeat);
    }
    return sequence;
}

Sequence::Step Sequence::ActionStep(Action action) {
    return [action = std::move(action)]() -> Engine::Routine {
        if (action) action();
        // The empty routine tells GlobalRoutine to go on at the next frame, so two actions in a
        // row run a frame apart.
        return {};
    };
}

Sequence& Sequence::AddAction(Action action) {
    _registeredRoutines.push_back(ActionStep(std::move(action)));
    return *this;
}

Sequence& Sequence::AddDelay(float time) {
    // The callable makes a fresh routine on each call, because a finished one could not serve the
    // next pass.
    _registeredRoutines.push_back([time] { return RoutineDelay(time); });
    return *this;
}

Sequence& Sequence::AddRealTimeDelay(float time) {
    _registeredRoutines.push_back([time] { return RoutineRealTimeDelay(time); });
    return *this;
}

Sequence& Sequence::AddFrameDelay(int frameCount) {
    _registeredRoutines.push_back([frameCount] { return RoutineFrameDelay(frameCount); });
    return *this;
}

void Sequence::Run(float delay) {
    if (_isRunning) return;
    RunOn(_mainThreadExecutor.Get(), delay, 0.0f, 1);
}

void Sequence::RunRepeat(int numberOfRepeat, float initialDelay, float repeatRate) {
    if (_isRunning) return;
    RunOn(_mainThreadExecutor.Get(), initialDelay, repeatRate, numberOfRepeat);
}

std::shared_ptr<Sequence> Sequence::Run(Action action, float delay) {
    // The repeat rate of -1 is never waited on, since a single pass ends before that point.
    return Create(ActionStep(std::move(action)), delay, -1.0f, 1);
}

void Sequence::RunOn(MainThreadExecutor* executor, float initialDelay, float repeatRate, int numberOfRepeat) {
    if (_isRunning) return;
    if (!executor) {
        ZarLog::Error(LogEmitterId(),
                      "No started MainThreadExecutor to run the sequence on; it does not run.");
        return;
    }
    executor->StartRoutine(GlobalRoutine(shared_from_this(), initialDelay, repeatRate, numberOfRepeat));
}

Engine::Routine Sequence::GlobalRoutine(std::shared_ptr<Sequence> self, float initialDelay, float repeatRate,
                                        int numberOfRepeat) {
    // Clears IsRunning however the routine ends: last pass, a failing step, or a stop.
    struct RunningFlag {
        // The reference stays valid in the destructor because `self`, a parameter of the
        // coroutine, outlives its local variables.
        Sequence& sequence;
        ~RunningFlag() { sequence._isRunning = false; }
    } flag{*self};
    int remaining = numberOfRepeat;
    self->_isRunning = true;
    if (initialDelay > 0) co_await Engine::WaitForSeconds{initialDelay};
    while (true) {
        // By index: a step may add steps, which then run in this pass.
        for (std::size_t i = 0; i < self->_registeredRoutines.size(); ++i) {
            // The step is copied because it may add steps while it runs, and the growing vector
            // could then move or destroy the callable being executed.
            Step step = self->_registeredRoutines[i];
            Engine::Routine wait;
            // Only the step's immediate work is inside the try; the routine it returns is awaited
            // after it.
            try {
                wait = step();
            } catch (...) {
                ZarLog::Error(self->LogEmitterId(), "A step failed, the sequence stops: " +
                                                        Engine::TaskBase::Describe(std::current_exception()));
                co_return;
            }
            if (wait.IsValid()) {
                co_await std::move(wait);
            } else {
                co_await Engine::WaitForNextFrame{};
            }
        }
        // For 3, `remaining` goes 2, 1, 0 and the loop ends after the third pass. For 0 it becomes
        // -1, which ends after one pass; -1 as the request skips the countdown.
        const bool repeat = numberOfRepeat == -1 || --remaining > 0;
        if (!repeat) break;
        if (repeatRate > 0) co_await Engine::WaitForSeconds{repeatRate};
    }
}

Engine::Routine Sequence::RoutineDelay(float time) {
    co_await Engine::WaitForSeconds{time};
}

Engine::Routine Sequence::RoutineRealTimeDelay(float time) {
    co_await Engine::WaitForSecondsRealtime{time};
}

Engine::Routine Sequence::RoutineFrameDelay(int frameCount) {
    // A count of zero or less ends at once without waiting a frame.
    for (int i = 0; i < frameCount; ++i) co_await Engine::WaitForNextFrame{};
}

}  // namespace Zarvex::Sequences
