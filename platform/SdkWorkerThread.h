#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Platform {

// One background thread of a simulated SDK, as a device SDK has for its completions: jobs run
// in the order posted. Started at the first post; Join ends it (dropping what had not run) and
// the next post starts it again. Safe from any thread.
class SdkWorkerThread {
public:
    SdkWorkerThread() = default;
    ~SdkWorkerThread();
    SdkWorkerThread(const SdkWorkerThread&) = delete;
    SdkWorkerThread& operator=(const SdkWorkerThread&) = delete;

    void Post(std::function<void()> job);
    // Posts and waits until the job has run (or was dropped by Join). On a simulated clock the
    // caller's thread would otherwise race ahead of the worker, which a device's clock does not.
    void PostAndWait(std::function<void()> job);
    // Waits for the job in hand, drops the rest and joins; answers how many jobs were dropped.
    // A call from the worker itself does nothing.
    int Join();
    bool IsCurrent() const;
    // Jobs posted and not yet finished.
    int Pending() const;

private:
    void Loop();

    mutable std::mutex _lock;
    std::condition_variable _wake;
    std::condition_variable _done;
    std::deque<std::function<void()>> _jobs;
    std::thread _thread;
    std::thread::id _threadId;
    bool _stopping = false;
    int _running = 0;
    std::int64_t _posted = 0;
    std::int64_t _finished = 0;
};

}  // namespace Platform
