#include "engine/core/MainThread.h"

#include <atomic>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/core/Guarded.h"

namespace Engine {
namespace {
struct Queue {
    std::mutex lock;
    std::deque<std::function<void()>> actions;
    bool closed = false;
};

// Never destroyed: a worker may still post while the statics of the program are destroyed.
Queue& TheQueue() {
    static Queue* queue = new Queue();
    return *queue;
}

std::atomic<std::thread::id> g_mainId{std::this_thread::get_id()};
}  // namespace

void MarkMainThread() {
    g_mainId.store(std::this_thread::get_id());
}

bool IsMainThread() {
    return std::this_thread::get_id() == g_mainId.load();
}

void PostToMainThread(std::function<void()> action) {
    if (!action) return;
    Queue& queue = TheQueue();
    {
        std::lock_guard<std::mutex> guard(queue.lock);
        if (!queue.closed) {
            queue.actions.push_back(std::move(action));
            return;
        }
    }
    // Dropped outside the lock: what the action holds may post in its destructor.
    action = nullptr;
}

int DrainMainThreadQueue() {
    Queue& queue = TheQueue();
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> guard(queue.lock);
        batch.swap(queue.actions);
    }
    int ran = 0;
    for (auto& action : batch) {
        // One failing action must not drop the rest of the batch.
        Guarded("a main-thread action", [&] { action(); });
        ++ran;
    }
    return ran;
}

void CloseMainThreadQueue() {
    Queue& queue = TheQueue();
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> guard(queue.lock);
        queue.closed = true;
        dropped.swap(queue.actions);
    }
}

bool IsMainThreadQueueClosed() {
    Queue& queue = TheQueue();
    std::lock_guard<std::mutex> guard(queue.lock);
    return queue.closed;
}

}  // namespace Engine
