#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Task.h"
#include "playerdata/backend/AsyncResult.h"

namespace Zarvex::BackOff {

// Runs an attempt; while it fails retryably, waits (first `initialTimeToWait` seconds, then each
// wait times `multiplier`, capped at `maximumTimeToWait`) and tries again, up to
// `maximumRepetition` attempts (-1: no limit). No jitter. Waits run on the engine's clock.
// A new Start during a run supersedes it: the old run ends without another attempt.
class ExponentialBackOff {
public:
    using Action = std::function<AsyncResult(const std::string& loopId, int repetitionIndex)>;

    ExponentialBackOff(Action action, float initialTimeToWait, float maximumTimeToWait, float multiplier,
                       int maximumRepetition);
    virtual ~ExponentialBackOff();
    ExponentialBackOff(const ExponentialBackOff&) = delete;
    ExponentialBackOff& operator=(const ExponentialBackOff&) = delete;

    // True when the run succeeded, false when it failed for good (or was superseded).
    Engine::Task<bool> Start();
    void Reset();

    Engine::Task<bool> Succeeded();
    Engine::Task<bool> Failed();
    Engine::Task<bool> FailedDefinitely();

    const std::string& LoopId() const { return loopId; }
    int RepetitionIndex() const { return _repetitionIndex; }
    bool HasFailed() const { return _hasFailed; }
    bool HasSucceeded() const { return _hasSucceeded; }
    float CurrentDelay() const { return _currentDelay; }

protected:
    // Default constructor for subclasses with an attempt of their own.
    ExponentialBackOff(float initialTimeToWait, float maximumTimeToWait, float multiplier,
                       int maximumRepetition);
    virtual Engine::Task<bool> RunAction();
    // Continues by the attempt's answer; std::out_of_range for a value outside AsyncResult.
    Engine::Task<bool> ContinueWith(AsyncResult result);

    // Expires with the object: runs check it after each wait.
    std::weak_ptr<void> Life() const { return _life; }

    std::string loopId;

private:
    Action _actionToRepeat;
    float _initialTimeToWait;
    float _maximumTimeToWait;
    float _multiplier;
    int _maximumRepetition;
    int _repetitionIndex = 0;
    bool _hasFailed = false;
    bool _hasSucceeded = true;
    float _currentDelay = 0;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace Zarvex::BackOff
