#include "engine/core/MainThread.h"

#include <exception>
#include <string>

#include "engine/core/Guarded.h"
#include "engine/core/Debug.h"

#include <deque>
#include <mutex>
#include <thread>

namespace Engine {
namespace {
std::mutex g_lock;
std::deque<std::function<void()>> g_queue;
std::thread::id g_mainId = std::this_thread::get_id();
}  // namespace

void MarkMainThread() { g_mainId = std::this_thread::get_id(); }

bool IsMainThread() { return std::this_thread::get_id() == g_mainId; }

void PostToMainThread(std::function<void()> action) {
    if (!action) return;
    std::lock_guard<std::mutex> guard(g_lock);
    g_queue.push_back(std::move(action));
}

int DrainMainThreadQueue() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> guard(g_lock);
        batch.swap(g_queue);
    }
    int ran = 0;
    for (auto& action : batch) {
        // One failing action must not drop the rest of the batch.
        Guarded("a main-thread action", [&] { action(); });
        ++ran;
    }
    return ran;
}

}  // namespace Engine
