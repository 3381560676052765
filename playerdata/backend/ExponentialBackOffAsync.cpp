/*
 * Replaces the base class's attempt with an asynchronous one and a time limit. The base's Start
 * and Failed call this RunAction, which races the attempt against a timer and hands the outcome
 * back to ContinueWith or Failed, so counting and waiting stay in the base.
 */
#include "playerdata/backend/ExponentialBackOffAsync.h"

#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Tasks.h"

namespace Zarvex::BackOff {

ExponentialBackOffAsync::ExponentialBackOffAsync(AsyncAction action, float initialTimeToWait,
                                                 float maximumTimeToWait, float multiplier,
                                                 int asyncTimeoutInMs, int maximumRepetition)
    : ExponentialBackOff(initialTimeToWait, maximumTimeToWait, multiplier, maximumRepetition),
      _actionToRepeat(std::move(action)),
      _asyncTimeoutInMs(asyncTimeoutInMs) {}

Engine::Task<bool> ExponentialBackOffAsync::RunAction() {
    std::weak_ptr<void> life = Life();
    Engine::Task<AsyncResult> attempt = _actionToRepeat(loopId, RepetitionIndex());
    std::string runId = loopId;
    Engine::CancellationTokenSource timerCancel;
    Engine::Task<> timer = Engine::Tasks::Delay(_asyncTimeoutInMs, timerCancel.Token());
    std::vector<Engine::TaskBase> racers;
    racers.push_back(attempt);
    racers.push_back(timer);
    Engine::TaskBase first = co_await Engine::Tasks::WhenAny(racers);
    // Ends the timer when the attempt won; after a time-out it has already finished.
    timerCancel.Cancel();
    // Lifetime is tested first, because loopId is a member and can't be read once the object is
    // gone.
    if (life.expired() || loopId != runId) co_return false;
    if (first == attempt) {
        // A faulted attempt rethrows here and ends the run with its error.
        AsyncResult result = attempt.Result();
        co_return co_await ContinueWith(result);
    }
    // The timer won, so the attempt's result is not read and the base decides whether to try
    // again.
    co_return co_await Failed();
}

}  // namespace Zarvex::BackOff
