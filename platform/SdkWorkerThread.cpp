/*
 * Runs posted jobs one at a time on a thread that is started on demand. Posting and joining meet
 * the loop under one mutex: `_wake` tells the worker of jobs or a stop, `_done` tells waiters of
 * progress. Two running counts, posted and finished, let a waiter know when its own job is over.
 */
#include "platform/SdkWorkerThread.h"

namespace Platform {

SdkWorkerThread::~SdkWorkerThread() {
    Join();
}

void SdkWorkerThread::Post(std::function<void()> job) {
    std::lock_guard lock(_lock);
    _jobs.push_back(std::move(job));
    ++_posted;
    if (!_thread.joinable()) {
        _stopping = false;
        // Started with the lock held, so Loop blocks at its first line until the post is complete.
        _thread = std::thread([this] { Loop(); });
        _threadId = _thread.get_id();
    }
    _wake.notify_one();
}

void SdkWorkerThread::PostAndWait(std::function<void()> job) {
    std::unique_lock lock(_lock);
    _jobs.push_back(std::move(job));
    // Jobs finish in posting order, so a count is enough: the fifth job gets ticket 5 and is over
    // once `_finished` reaches 5.
    const std::int64_t ticket = ++_posted;
    if (!_thread.joinable()) {
        _stopping = false;
        _thread = std::thread([this] { Loop(); });
        _threadId = _thread.get_id();
    }
    _wake.notify_one();
    // On the worker itself a wait would never end, as the job can run only after the current one
    // returns.
    if (std::this_thread::get_id() == _threadId) return;
    _done.wait(lock, [&] { return _finished >= ticket; });
}

void SdkWorkerThread::Loop() {
    std::unique_lock lock(_lock);
    for (;;) {
        _wake.wait(lock, [&] { return _stopping || !_jobs.empty(); });
        // Checked before the queue, so a stop leaves the remaining jobs for Join to count and
        // drop.
        if (_stopping) return;
        std::function<void()> job = std::move(_jobs.front());
        _jobs.pop_front();
        ++_running;
        lock.unlock();
        job();
        // Destroys the job's captures outside the lock and before it counts as finished.
        job = nullptr;
        lock.lock();
        --_running;
        ++_finished;
        _done.notify_all();
    }
}

int SdkWorkerThread::Join() {
    std::thread thread;
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(_lock);
        if (!_thread.joinable() || std::this_thread::get_id() == _threadId) return 0;
        _stopping = true;
        thread = std::move(_thread);
    }
    _wake.notify_all();
    thread.join();
    {
        std::lock_guard lock(_lock);
        dropped.swap(_jobs);
        // Dropped jobs count as finished, which releases the PostAndWait callers holding their
        // tickets.
        _finished += static_cast<std::int64_t>(dropped.size());
        _stopping = false;
        _threadId = {};
    }
    _done.notify_all();
    // Outside the lock: a dropped job may own completions whose end posts elsewhere.
    int count = static_cast<int>(dropped.size());
    dropped.clear();
    return count;
}

bool SdkWorkerThread::IsCurrent() const {
    std::lock_guard lock(_lock);
    return _thread.joinable() && std::this_thread::get_id() == _threadId;
}

int SdkWorkerThread::Pending() const {
    std::lock_guard lock(_lock);
    return static_cast<int>(_jobs.size()) + _running;
}

}  // namespace Platform
