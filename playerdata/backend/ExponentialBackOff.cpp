/*
 * Drives a retry loop as a chain of calls: Start resets the state and calls RunAction,
 * ContinueWith turns the answer into an outcome, and Failed waits and calls RunAction again.
 * RunAction is virtual, so a subclass can replace the attempt and keep the waiting and counting.
 * The loop id ties a waiting run to the Start or Reset that began it.
 */
#include "playerdata/backend/ExponentialBackOff.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Tasks.h"
#include "playerdata/backend/Uuid.h"

namespace Zarvex::BackOff {

ExponentialBackOff::ExponentialBackOff(Action action, float initialTimeToWait, float maximumTimeToWait,
                                       float multiplier, int maximumRepetition)
    : _actionToRepeat(std::move(action)),
      _initialTimeToWait(initialTimeToWait),
      _maximumTimeToWait(maximumTimeToWait),
      _multiplier(multiplier),
      _maximumRepetition(maximumRepetition) {
    Reset();
}

ExponentialBackOff::ExponentialBackOff(float initialTimeToWait, float maximumTimeToWait, float multiplier,
                                       int maximumRepetition)
    : ExponentialBackOff(Action{}, initialTimeToWait, maximumTimeToWait, multiplier, maximumRepetition) {}

ExponentialBackOff::~ExponentialBackOff() = default;

void ExponentialBackOff::Reset() {
    _repetitionIndex = 0;
    _hasFailed = false;
    _hasSucceeded = true;
    _currentDelay = _initialTimeToWait;
    // The new id is what makes a run still waiting in Failed stop when it wakes.
    loopId = Api::Uuid::NewHex();
}

Engine::Task<bool> ExponentialBackOff::Start() {
    Reset();
    // Reset leaves the success flag true, so it is cleared for the time the run is in progress.
    _hasSucceeded = false;
    return RunAction();
}

Engine::Task<bool> ExponentialBackOff::RunAction() {
    if (!_actionToRepeat) throw std::logic_error("ExponentialBackOff has no attempt to run");
    return ContinueWith(_actionToRepeat(loopId, _repetitionIndex));
}

Engine::Task<bool> ExponentialBackOff::ContinueWith(AsyncResult result) {
    switch (result) {
        case AsyncResult::SUCCEEDED:
            return Succeeded();
        case AsyncResult::FAILED_RETRYABLE:
            return Failed();
        case AsyncResult::FAILED_DEFINITE:
            return FailedDefinitely();
    }
    // Reached only by a number cast to AsyncResult that matches none of the cases.
    throw std::out_of_range("result: " + std::to_string(static_cast<int>(result)) + " is not an AsyncResult");
}

Engine::Task<bool> ExponentialBackOff::Succeeded() {
    _hasFailed = false;
    _hasSucceeded = true;
    return Engine::Tasks::FromResult(true);
}

Engine::Task<bool> ExponentialBackOff::FailedDefinitely() {
    _hasFailed = true;
    _hasSucceeded = false;
    return Engine::Tasks::FromResult(false);
}

Engine::Task<bool> ExponentialBackOff::Failed() {
    _hasSucceeded = false;
    ++_repetitionIndex;
    // The index now equals the attempts made. With a maximum of 3, attempts 0, 1 and 2 run with
    // two waits between them; a maximum of 1 gives a single attempt.
    if (_repetitionIndex < _maximumRepetition || _maximumRepetition == -1) {
        std::weak_ptr<void> life = Life();
        std::string runId = loopId;
        co_await Engine::Tasks::Delay(std::max(0, static_cast<int>(_currentDelay * 1000.0f)));
        // The object may be gone after the wait, so this local is checked before any member is
        // read.
        if (life.expired()) co_return false;
        if (loopId != runId) co_return _hasSucceeded;
        // Raised only after the wait: 1 s, multiplier 2 and a cap of 5 s give waits of 1, 2, 4, 5
        // and 5 s.
        _currentDelay = std::min(_currentDelay * _multiplier, _maximumTimeToWait);
        co_return co_await RunAction();
    }
    co_return co_await FailedDefinitely();
}

}  // namespace Zarvex::BackOff
