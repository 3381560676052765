#pragma once
#include <memory>

#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"

namespace Engine {

// Progress of a scene load; copies share one state.
class AsyncOperation {
public:
    AsyncOperation();
    bool isDone() const;
    float progress() const;
    // Completes on the main thread when the load is done (cancelled if the load is dropped).
    Task<> GetTask() const;

private:
    friend class SceneManager;
    void Finish() const;
    struct State {
        bool done = false;
        float progress = 0.0f;
        TaskCompletionSource<> completion;
    };
    std::shared_ptr<State> _state;
};

}  // namespace Engine
