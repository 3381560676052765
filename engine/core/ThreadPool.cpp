#include "engine/core/ThreadPool.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Guarded.h"
#include "engine/core/Debug.h"

namespace Engine {
namespace {
struct Pool {
    std::mutex lock;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    std::vector<std::thread> workers;
    bool stopping = false;
};

// Never destroyed: workers may still be parked at process exit, and a destroyed mutex
// under them would be worse than leaving them to the exit.
Pool& ThePool() {
    static Pool* pool = new Pool();
    return *pool;
}

int DesiredWorkers() {
    unsigned hw = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(hw, 2u, 4u));
}

void WorkerLoop(Pool* pool) {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> guard(pool->lock);
            pool->wake.wait(guard, [&] { return pool->stopping || !pool->jobs.empty(); });
            if (pool->jobs.empty()) return;  // stopping, queue done
            job = std::move(pool->jobs.front());
            pool->jobs.pop_front();
        }
        Guarded("a worker job", [&] { job(); });
    }
}
}  // namespace

void ThreadPool::Enqueue(std::function<void()> job) {
    if (!job) return;
    Pool& pool = ThePool();
    {
        std::lock_guard<std::mutex> guard(pool.lock);
        if (pool.workers.empty()) {
            pool.stopping = false;
            for (int i = 0; i < DesiredWorkers(); ++i) pool.workers.emplace_back(WorkerLoop, &pool);
        }
        pool.jobs.push_back(std::move(job));
    }
    pool.wake.notify_one();
}

void ThreadPool::Shutdown() {
    Pool& pool = ThePool();
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> guard(pool.lock);
        pool.stopping = true;
        workers.swap(pool.workers);
    }
    pool.wake.notify_all();
    for (auto& w : workers) w.join();
}

int ThreadPool::WorkerCount() {
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> guard(pool.lock);
    return static_cast<int>(pool.workers.size());
}

}  // namespace Engine
