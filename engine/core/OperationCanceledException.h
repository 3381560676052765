#pragma once
#include <stdexcept>
#include <string>

namespace Engine {

// Thrown by awaiting a cancelled task and by CancellationToken::ThrowIfCancellationRequested.
// Thrown inside a task coroutine, it ends that task cancelled rather than faulted.
class OperationCanceledException : public std::runtime_error {
public:
    OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
    explicit OperationCanceledException(const std::string& message) : std::runtime_error(message) {}
};

class TaskCanceledException : public OperationCanceledException {
public:
    TaskCanceledException() : OperationCanceledException("A task was canceled.") {}
};

}  // namespace Engine
