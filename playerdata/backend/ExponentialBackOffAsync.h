#pragma once
#include <functional>
#include <string>

#include "playerdata/backend/ExponentialBackOff.h"

namespace Zarvex::BackOff {

// The back-off over an asynchronous attempt, each one raced against `asyncTimeoutInMs`: a late
// attempt counts as a retryable failure, keeps running, and its answer is ignored.
class ExponentialBackOffAsync : public ExponentialBackOff {
public:
    using AsyncAction =
        std::function<Engine::Task<AsyncResult>(const std::string& loopId, int repetitionIndex)>;

    ExponentialBackOffAsync(AsyncAction action, float initialTimeToWait, float maximumTimeToWait,
                            float multiplier, int asyncTimeoutInMs, int maximumRepetition);

protected:
    Engine::Task<bool> RunAction() override;

private:
    AsyncAction _actionToRepeat;
    int _asyncTimeoutInMs;
};

}  // namespace Zarvex::BackOff
