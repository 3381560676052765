#pragma once
#include "foundation/batching/QueueManager.h"

namespace Zarvex::Batching {

// A queue that can be locked: locked, items wait; unlocking processes them; locking again
// ends the pass after the current item. Without an action it is always locked.
template <typename T>
class TriggeredQueueManager final : public QueueManager<T> {
public:
    using typename QueueManager<T>::ProcessItemFunction;

    explicit TriggeredQueueManager(ProcessItemFunction processItemFunction = nullptr, bool startLocked = true)
        : QueueManager<T>(std::move(processItemFunction)),
          _isLocked(startLocked || !this->_processItemFunction) {}

    bool CanProcessQueue() const override { return this->_processItemFunction && !_isLocked; }
    void SetProcessItemFunction(ProcessItemFunction function) override {
        if (!function) _isLocked = true;
        QueueManager<T>::SetProcessItemFunction(std::move(function));
    }

    // False without an action; otherwise unlocks and starts a pass.
    bool TryUnlockQueue() {
        if (!this->_processItemFunction) return false;
        _isLocked = false;
        this->StartPass([this] { return QueueManager<T>::ProcessQueue(); });
        return true;
    }
    void ReLockQueue() { _isLocked = true; }
    bool IsLocked() const { return _isLocked; }

protected:
    Engine::Task<> ProcessQueue() override {
        if (_isLocked) co_return;
        co_await QueueManager<T>::ProcessQueue();
    }
    Engine::Task<> ProcessFirstQueueItem() override {
        if (_isLocked) {
            this->_processingQueue = false;
            co_return;
        }
        co_await QueueManager<T>::ProcessFirstQueueItem();
    }

private:
    std::atomic<bool> _isLocked;
};

}  // namespace Zarvex::Batching
