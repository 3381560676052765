/*
 * Runs queued jobs on a few worker threads that start with the first job. Enqueue pushes under the
 * pool's lock and wakes a worker, which takes jobs from the front and runs them unlocked. Shutdown
 * lets the workers drain the queue and joins them; a later Enqueue starts new ones until the exit
 * hook has closed the pool.
 */
#include "engine/core/ThreadPool.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Guarded.h"

namespace Engine {
namespace {
struct Pool {
    std::mutex lock;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::function<void()>> jobs;
    std::vector<std::thread> workers;
    // Jobs taken from the queue but not yet finished; an empty queue alone does not mean idle.
    int running = 0;
    bool stopping = false;
    bool exiting = false;
    bool exitHookInstalled = false;
};

// Never destroyed, so a job queued during the exit still finds its lock.
Pool& ThePool() {
    static Pool* pool = new Pool();
    return *pool;
}

int DesiredWorkers() {
    unsigned hw = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when unknown, which becomes 2; 3 stays 3 and 16 becomes 4.
    return static_cast<int>(std::clamp(hw, 2u, 4u));
}

void WorkerLoop(Pool* pool) {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> guard(pool->lock);
            // The predicate covers spurious wake-ups and a notify sent while this worker was busy.
            pool->wake.wait(guard, [&] { return pool->stopping || !pool->jobs.empty(); });
            if (pool->jobs.empty()) return;  // stopping, queue done
            job = std::move(pool->jobs.front());
            pool->jobs.pop_front();
            ++pool->running;
        }
        Guarded("a worker job", [&] { job(); });
        job = nullptr;  // what it held goes before the pool counts it done
        {
            std::lock_guard<std::mutex> guard(pool->lock);
            --pool->running;
            if (pool->running == 0 && pool->jobs.empty()) pool->idle.notify_all();
        }
    }
}

void JoinAtExit() {
    ThreadPool::Shutdown();
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> guard(pool.lock);
    // Set after the join, so from here on Enqueue drops jobs instead of starting threads during
    // the exit.
    pool.exiting = true;
}
}  // namespace

void ThreadPool::Enqueue(std::function<void()> job) {
    if (!job) return;
    Pool& pool = ThePool();
    {
        std::lock_guard<std::mutex> guard(pool.lock);
        if (pool.exiting) return;
        if (pool.workers.empty()) {
            // Registered once the pool first runs, so it runs before the statics made earlier die.
            if (!pool.exitHookInstalled) pool.exitHookInstalled = std::atexit(JoinAtExit) == 0;
            // Still true after an earlier Shutdown; left so, new workers would quit once the queue
            // was empty.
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
        // Swapped out so the joins happen unlocked: workers need the lock to finish. Must not be
        // called from a job, as a thread cannot join itself.
        workers.swap(pool.workers);
    }
    pool.wake.notify_all();
    for (auto& w : workers) w.join();
}

void ThreadPool::WaitIdle() {
    Pool& pool = ThePool();
    std::unique_lock<std::mutex> guard(pool.lock);
    // Without workers there is nothing to wait for, so a pool never started returns at once. A job
    // must not call this: it counts in `running` and would wait for itself.
    pool.idle.wait(guard, [&] { return pool.workers.empty() || (pool.running == 0 && pool.jobs.empty()); });
}

int ThreadPool::WorkerCount() {
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> guard(pool.lock);
    return static_cast<int>(pool.workers.size());
}

}  // namespace Engine
