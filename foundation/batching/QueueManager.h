#pragma once
#include <atomic>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Guarded.h"
#include "engine/core/MainThread.h"
#include "engine/core/Task.h"
#include "engine/core/Tasks.h"
#include "foundation/tasks/TasksExtensions.h"

namespace Zarvex::Batching {

// Hands queued items, in order, to one action: one item, then a yield to the next frame, so a
// burst spreads over frames (the first item runs inside the call that started the pass).
// Items may be added from any thread; passes run on the main thread. An action that throws
// loses its item and is logged; the pass goes on with the next one.
template <typename T>
class QueueManager {
public:
    using ProcessItemFunction = std::function<void(T)>;

    explicit QueueManager(ProcessItemFunction processItemFunction = nullptr)
        : _processItemFunction(std::move(processItemFunction)) {}
    virtual ~QueueManager() = default;
    QueueManager(const QueueManager&) = delete;
    QueueManager& operator=(const QueueManager&) = delete;

    void AddToQueue(T item) {
        {
            std::lock_guard<std::mutex> guard(_lock);
            _queue.push_back(std::move(item));
        }
        StartPass([this] { return ProcessQueue(); });
    }

    virtual bool CanProcessQueue() const { return static_cast<bool>(_processItemFunction); }
    virtual void SetProcessItemFunction(ProcessItemFunction function) {
        _processItemFunction = std::move(function);
    }

    size_t Count() const {
        std::lock_guard<std::mutex> guard(_lock);
        return _queue.size();
    }
    bool IsProcessing() const { return _processingQueue; }

protected:
    // One pass: items until the queue is empty or the pass is ended.
    virtual Engine::Task<> ProcessQueue() {
        if (_processingQueue || Count() == 0) co_return;
        _processingQueue = true;
        std::weak_ptr<bool> alive = _alive;
        try {
            while (Count() > 0 && _processingQueue) {
                co_await ProcessFirstQueueItem();
                if (alive.expired()) co_return;
            }
        } catch (...) {
            if (!alive.expired()) _processingQueue = false;
            throw;
        }
        _processingQueue = false;
    }

    virtual Engine::Task<> ProcessFirstQueueItem() {
        if (!_processItemFunction) co_return;
        std::optional<T> item = TryDequeue();
        if (!item) {
            Engine::Debug::LogWarning("Could not dequeue from the queue");
        } else {
            Engine::GuardedCall(
                [&] { _processItemFunction(std::move(*item)); },
                [] { return "QueueManager: the action failed on an item, which is dropped"; });
        }
        co_await Engine::Tasks::Yield();
    }

    // Starts a pass without awaiting it; from another thread, on the main thread.
    template <typename F>
    void StartPass(F pass) {
        if (Engine::IsMainThread()) {
            Tasks::TasksExtensions::HandleBackgroundException(pass());
            return;
        }
        std::weak_ptr<bool> alive = _alive;
        Engine::PostToMainThread([alive, pass = std::move(pass)] {
            if (!alive.expired()) Tasks::TasksExtensions::HandleBackgroundException(pass());
        });
    }

    std::optional<T> TryDequeue() {
        std::lock_guard<std::mutex> guard(_lock);
        if (_queue.empty()) return std::nullopt;
        T item = std::move(_queue.front());
        _queue.pop_front();
        return item;
    }

    mutable std::mutex _lock;
    std::deque<T> _queue;
    ProcessItemFunction _processItemFunction;
    std::atomic<bool> _processingQueue{false};
    // Expires with the queue, for passes and posts that outlive it.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Zarvex::Batching
