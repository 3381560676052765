#pragma once
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Task.h"
#include "foundation/executor/ArgumentNullException.h"

namespace Zarvex::Executor {

// One queue of actions drained on the main thread. One-shot actions may be added from any
// thread; they leave the queue in one swap under the lock and run outside it, so an action
// may queue more work (it runs at the next drain). Persistent actions run at every drain
// until a reset. An idle queue costs one flag read per drain.
template <class... Args>
class ActionsQueue {
public:
    using Action = std::function<void(Args...)>;

    ActionsQueue() = default;
    ActionsQueue(const ActionsQueue&) = delete;
    ActionsQueue& operator=(const ActionsQueue&) = delete;

    // Throws ArgumentNullException("action") for an empty action; nothing is queued then.
    void AddAction(Action action, bool isPersistent) {
        if (!action) throw ArgumentNullException("action");
        std::lock_guard<std::mutex> guard(_lock);
        if (isPersistent) {
            persistentActionsQueue.push_back(std::move(action));
        } else {
            actionsQueue.push_back(std::move(action));
        }
        _isDirty.store(true, std::memory_order_seq_cst);
    }

    // Runs what was queued before this call, one-shot actions first, each in the order
    // it was added. An action that throws is written on the exception channel and the
    // drain goes on with the next one.
    // A drain started from inside one of its own actions does nothing: that work waits for the
    // next drain.
    void Process(Args... args) {
        if (!_isDirty.load(std::memory_order_seq_cst) || _draining) return;
        struct Draining {
            bool& flag;
            explicit Draining(bool& f) : flag(f) { flag = true; }
            ~Draining() { flag = false; }
        } draining(_draining);
        actionsQueueCopy.clear();
        {
            std::lock_guard<std::mutex> guard(_lock);
            actionsQueueCopy.swap(actionsQueue);
            actionsQueueCopy.insert(actionsQueueCopy.end(), persistentActionsQueue.begin(),
                                    persistentActionsQueue.end());
            _isDirty.store(!persistentActionsQueue.empty(), std::memory_order_seq_cst);
        }
        // By index, re-reading the size: an action may reset this queue, which empties the copy.
        for (std::size_t i = 0; i < actionsQueueCopy.size(); ++i) {
            Action action = std::move(actionsQueueCopy[i]);
            try {
                action(args...);
            } catch (...) {
                Engine::Debug::LogException("[MainThreadExecutor] An action failed: " +
                                            Engine::TaskBase::Describe(std::current_exception()));
            }
        }
        actionsQueueCopy.clear();
    }

    // Drops every action, persistent ones included. Main thread.
    void Reset() {
        std::vector<Action> dropped;
        {
            std::lock_guard<std::mutex> guard(_lock);
            dropped.swap(actionsQueue);
            persistentActionsQueue.clear();
            _isDirty.store(false, std::memory_order_seq_cst);
        }
        actionsQueueCopy.clear();
        // `dropped` goes outside the lock: destroying an action may complete a task whose
        // continuations queue work here.
    }

    bool IsDirty() const { return _isDirty.load(std::memory_order_seq_cst); }

private:
    std::vector<Action> actionsQueue;
    std::vector<Action> persistentActionsQueue;
    std::vector<Action> actionsQueueCopy;
    std::mutex _lock;
    std::atomic<bool> _isDirty{false};
    bool _draining = false;  // main thread only
};

}  // namespace Zarvex::Executor
