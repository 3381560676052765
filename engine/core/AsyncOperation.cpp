/*
 * Reports a load through one shared state, which Finish completes for every copy at once.
 */
#include "engine/core/AsyncOperation.h"

namespace Engine {

AsyncOperation::AsyncOperation() : _state(std::make_shared<State>()) {}
bool AsyncOperation::isDone() const {
    return _state->done;
}
float AsyncOperation::progress() const {
    return _state->progress;
}
Task<> AsyncOperation::GetTask() const {
    return _state->completion.GetTask();
}

void AsyncOperation::Finish() const {
    // Set before the completion, so code resumed by it already sees isDone() true and progress 1.
    _state->done = true;
    _state->progress = 1.0f;
    _state->completion.TrySetResult();
}

}  // namespace Engine
